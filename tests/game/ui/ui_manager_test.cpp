// UIManager on the real game scene: wiring, the loading screen, what scene start hides and
// colours, the fight level's one-load flag, the win and fail sequences with the chest room and
// the way through the popup to the claim or the retry, the revive panel, the late no-thanks reveal, the switches, the
// money position and the console commands.
#include "core/settings_keys.h"
#include "tests/game/ui/ui_fixture.h"

#include "ads_analytics/ads_controller.h"
#include "art/skins.h"
#include "core/level_data/shop_items.h"
#include "level_objects/props/collectable_shop_item.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/render/projection.h"
#include "engine/render/texture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Kavrin::Testing {
namespace {

namespace Keys = Core::Keys;
using Core::CORE;
using Core::GameStates;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Drives the real scene through whole player journeys and checks the UI manager by its results:
// active objects, scales, labels, stored values, captured events and the number of scene loads.
// Stored and remote settings that shape scene start are set before the load. Time passes only
// through stepped frames, so a pair of waits around a moment pins down when a panel opens or
// closes. The parameterised tests run one sequence with different settings, outcomes or advert
// answers. StoreWrites filters the captured store events by key, which lets a test prove that a
// setting was not written.
std::vector<engine::Json> StoreWrites(const engine::EventCapture& capture, std::string_view key) {
  std::vector<engine::Json> out;
  for (const engine::Json& e : capture.OfType("store"))
    if (e.value("key", "") == key) out.push_back(e);
  return out;
}

// --- wiring ---

TEST_F(UIFlowFixture, GameSceneWiresEveryReferenceAndKeepsTheRunLongObjects) {
  // In place before the first load and kept through the reload, so the two checks on it cover both
  // scene starts.
  engine::LogCapture log;
  Load();
  EXPECT_FALSE(log.Has("UI_REFERENCES_MISSING"));
  EXPECT_NE(CORE::Data, nullptr);
  EXPECT_NE(CORE::SFX, nullptr);
  EXPECT_NE(CORE::Haptics, nullptr);
  EXPECT_NE(CORE::SDK, nullptr);
  EXPECT_NE(CORE::Debug, nullptr);
  EXPECT_EQ(ui().startOfferIcons.size(), 3u);
  EXPECT_EQ(ui().moneyPackMoneys.size(), 10u);
  // The level manager started first: its caption is there, and the level is built.
  EXPECT_EQ(ui().levelText->text, "Level 1");
  EXPECT_GT(levels().LevelEditor->levelObjects->transform().childCount(), 0);

  // Kept to compare after the reload: the controller must be the same object, and the search,
  // which includes inactive objects, must find just one. A reload may neither replace it nor leave
  // a second one behind.
  const Core::AdsController* adsController = Core::AdsController::instance;
  world.RequestReload();
  Step();
  FinishReload();
  EXPECT_EQ(Core::AdsController::instance, adsController);
  EXPECT_EQ(world.scene.FindObjectsOfType<Core::AdsController>(true).size(), 1u);
  EXPECT_FALSE(log.Has("UI_REFERENCES_MISSING"));
}

// Every item the shop can hand a collectable shows its look: the scene fills the game data's
// trail textures, skin materials and pet models for every item the shop counts.
TEST_F(UIFlowFixture, GameSceneGivesCollectablesEveryTrailSkinAndPet) {
  Load();
  // Created after the load, so the checks at the end concern only what the collectables below log.
  engine::LogCapture log;
  using ItemType = CollectableShopItem::ItemType;
  // The ids come from the shop's own counts, so an item added to the shop is tried here without a
  // change to the test.
  const auto shop = Tools::LevelEditor::Independent::CurrentShopItemCounts();
  const Core::GameData& data = *CORE::Data;
  EXPECT_EQ(static_cast<int>(data.allCharacterSets.size()), shop.skins);
  // Makes a new collectable on each call, so no look carries over from the item tried before. The
  // reference return type is needed: without it the lambda would return a copy of the component.
  const auto show = [&](ItemType type, int id) -> CollectableShopItem& {
    engine::GameObject* object = world.scene.Instantiate("CollectableItem");
    auto* item = object->GetComponent<CollectableShopItem>();
    item->SetCollectableItemData(id, type);
    return *item;
  };
  // Trails and skins are tried from id 1, pets from id 0: a count of 5 means ids 1 to 4 here and 0
  // to 4 for the pets.
  for (int id = 1; id < shop.trails; ++id) {
    const std::string& texture = show(ItemType::Trail, id).trailTR.get()->mainTexture.name;
    EXPECT_NE(engine::Textures().Find(texture), nullptr) << "trail " << id << ": '" << texture << "'";
  }
  for (int id = 1; id < shop.skins; ++id) {
    const auto* renderer = show(ItemType::Skin, id).skinObject.get()->GetComponent<engine::MeshRenderer>();
    // This has to stop the test on a wrong size, because the next line reads element 0.
    ASSERT_EQ(renderer->sharedMaterials.size(), 1u);
    EXPECT_EQ(renderer->sharedMaterials[0]->name, art::SkinMaterialPrefix(id) + "Digit0");
  }
  // Exactly one child is expected: none would mean that the id has no model, two that a model was
  // added beside another.
  for (int id = 0; id < shop.pets; ++id)
    EXPECT_EQ(show(ItemType::Pet, id).petObject.get()->transform().childCount(), 1) << "pet " << id;
  EXPECT_FALSE(log.Has("COLLECTABLE_ITEM_UNKNOWN"));
  EXPECT_FALSE(log.Has("COLLECTABLE_SKIN_MATERIAL_UNKNOWN"));
}

// --- loading screen ---

TEST_F(UIFlowFixture, LoadingScreenFillsClosesAndShowsOncePerRun) {
  store.SetInt(Keys::LastLevel, 1);  // level 2 would get the start offer
  Load();
  EXPECT_TRUE(ui().GetLoadingPanelStatus());
  // Points into the first scene, so it must not be used after the reload further down.
  const engine::Image* bar = Object("loadingProgressImage").GetComponent<engine::Image>();
  Seconds(2.0);  // ease-in-circ at half time: 1 - sqrt(3/4)
  // The curve is 1 - sqrt(1 - t * t). The bar takes 4 s, so 2 s give t = 0.5 and a fill of about
  // 0.134. At this point of the curve the tolerance is worth about eight frames.
  EXPECT_NEAR(bar->fillAmount, 1.f - std::sqrt(0.75f), 0.02f);
  Seconds(2.0);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.f);
  // The checks bracket the closing at 4.5 s: 2 + 2 + 0.4 = 4.4 s is before it, 4.6 s after.
  Seconds(0.4);
  EXPECT_TRUE(ui().GetLoadingPanelStatus());
  Seconds(0.2);
  EXPECT_FALSE(ui().GetLoadingPanelStatus());
  // The offer was due while the loading screen showed: none.
  EXPECT_THAT(capture.OfType("offer"), IsEmpty());

  world.RequestReload();
  Step();
  FinishReload();
  EXPECT_FALSE(ui().GetLoadingPanelStatus());
  Seconds(1.2);
  ASSERT_EQ(capture.OfType("offer").size(), 1u);
  EXPECT_EQ(capture.OfType("offer")[0].value("name", ""), "ShowStartOffer");

  // Clears what the UI manager remembers from one scene to the next, so the following load counts
  // as the first of a run. A reload alone does not do that, as the block above shows.
  Core::UIManager::OnApplicationQuit();  // a new run of the application
  world.RequestReload();
  Step();
  FinishReload();
  EXPECT_TRUE(ui().GetLoadingPanelStatus());
}

// --- scene start ---

struct StartCase {
  // One less than the number of the level to play: 0 leads to level 1, 3 to level 4.
  int lastLevel;
  int fightLevelEnable;
  bool petStatus;
  bool metaShown;  // upgrades, shop, bonus and wheel
  bool petShopShown;
};

class UISceneStartButtons : public UIFlowFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(UISceneStartButtons, FirstLevelAndFightLevelHideTheMetaGame) {
  const StartCase& c = GetParam();
  store.SetInt(Keys::LastLevel, c.lastLevel);
  store.SetInt(Keys::FightLevelEnable, c.fightLevelEnable);
  // The flag is sent as the text false, not as a JSON boolean. The other cases send nothing and so
  // rely on the default, which keeps pets on.
  if (!c.petStatus) SetRemote(R"({"Collectable_Pet_Status": "false"})");
  Load();
  for (const char* name : {"panelUpgradeContainer", "buttonShop", "bonusLevelButton", "buttonSpinner"})
    EXPECT_EQ(Shown(name), c.metaShown) << name;
  EXPECT_EQ(Shown("buttonPetShop"), c.petShopShown);
  EXPECT_TRUE(Shown("panelMain"));
  EXPECT_TRUE(Shown("buttonPlay"));
}

// The second case is the normal state, and the third and fourth each change one value of it. The
// fight flag hides everything listed, while the remote flag takes away only the pet shop, which is
// why that button has an expected value of its own.
INSTANTIATE_TEST_SUITE_P(UIManager, UISceneStartButtons,
                         ::testing::Values(StartCase{0, 0, true, false, false}, StartCase{3, 0, true, true, true},
                                           StartCase{3, 1, true, false, false}, StartCase{3, 0, false, true, false}));

TEST_F(UIFlowFixture, FightLevelIsPlayedForOneLoadAndItsFlagClearsASecondIn) {
  store.SetInt(Keys::LastLevel, 4);
  store.SetInt(Keys::FightLevelEnable, 1);
  Load();
  EXPECT_TRUE(levels().isFightLevel);
  EXPECT_TRUE(Shown("fightCam"));
  EXPECT_EQ(ui().levelText->text, "Boss Level");
  // The checks at 0.9 s and 1.1 s bracket the clearing. It depends on time alone: the fight is
  // neither started nor finished here, yet the reload below leads to a normal level.
  Seconds(0.9);
  EXPECT_EQ(store.GetInt(Keys::FightLevelEnable), 1);
  Seconds(0.2);
  EXPECT_EQ(store.GetInt(Keys::FightLevelEnable), 0);
  EXPECT_THAT(capture.OfType("offer"), IsEmpty());

  world.RequestReload();
  Step();
  FinishReload();
  EXPECT_FALSE(levels().isFightLevel);
  // The fight was not won, so LastLevel is still 4 and the caption shows 4 + 1.
  EXPECT_EQ(ui().levelText->text, "Level 5");
}

struct KeyStripCase {
  int storedKeys;
  std::array<bool, 3> white;  // children 1, 2, 3
  bool logged;
};

class UIKeyStrip : public UIFlowFixture, public ::testing::WithParamInterface<KeyStripCase> {};

TEST_P(UIKeyStrip, KeysAlreadyHeldTurnWhite) {
  store.SetInt(Keys::ChestKeyCounter, GetParam().storedKeys);
  engine::LogCapture log;
  Load();
  const engine::Transform& strip = Object("chestKeyPanel").transform();
  const glm::vec4 plate = strip.GetChild(0)->gameObject().GetComponent<engine::Image>()->color;
  EXPECT_NE(plate, glm::vec4(1.f)) << "child 0 is not a key";
  for (int i = 1; i <= 3; ++i) {
    const glm::vec4 colour = strip.GetChild(i)->gameObject().GetComponent<engine::Image>()->color;
    // Keys count from 1, because child 0 is the plate, and the array counts from 0: key 3 is
    // compared with white[2].
    EXPECT_EQ(colour == glm::vec4(1.f), GetParam().white[static_cast<std::size_t>(i - 1)]) << "key " << i;
  }
  EXPECT_EQ(log.Has("CHEST_KEY_COUNT_BAD"), GetParam().logged);
}

// A stored 7 is more than the strip can show. It whitens the same three keys as a stored 3, and
// the bad count is logged.
INSTANTIATE_TEST_SUITE_P(UIManager, UIKeyStrip,
                         ::testing::Values(KeyStripCase{0, {false, false, false}, false},
                                           KeyStripCase{2, {true, true, false}, false},
                                           KeyStripCase{3, {true, true, true}, false},
                                           KeyStripCase{7, {true, true, true}, true}));

TEST_F(UIFlowFixture, SwitchesShowTheStoredSettingsAndSaveTapsPrivacyOpensItsView) {
  // With sound stored as off, FPS as on and vibration not stored, the switches cover a stored off,
  // a stored on and a default.
  store.SetInt(Keys::Sound, 0);
  store.SetInt(Keys::FPS, 1);
  LoadPastLoadingScreen();
  // A switch keeps its word in an object named after it: soundToggle is read from
  // soundToggleState.
  auto state = [this](const std::string& toggle) {
    return Object(toggle + "State").GetComponent<engine::Label>()->text;
  };
  EXPECT_FALSE(Object("soundToggle").GetComponent<engine::Toggle>()->isOn());
  EXPECT_EQ(state("soundToggle"), "Off");
  EXPECT_EQ(state("vibrationToggle"), "On");
  EXPECT_EQ(state("fpsToggle"), "On");
  EXPECT_TRUE(Shown("fpsPanel"));
  // Showing the settings writes none of them back.
  EXPECT_THAT(StoreWrites(capture, Keys::Sound), IsEmpty());
  EXPECT_THAT(StoreWrites(capture, Keys::Vibration), IsEmpty());

  // No frame runs between a tap and its checks, so the switch must store the value, change its
  // word and hide the panel within the tap itself.
  ASSERT_TRUE(Tap("fpsToggle"));
  EXPECT_EQ(store.GetInt(Keys::FPS), 0);
  EXPECT_FALSE(Shown("fpsPanel"));
  EXPECT_EQ(state("fpsToggle"), "Off");
  ASSERT_TRUE(Tap("soundToggle"));
  EXPECT_EQ(store.GetInt(Keys::Sound), 1);
  EXPECT_EQ(state("soundToggle"), "On");
  ASSERT_TRUE(Tap("buttonPrivacy"));
  EXPECT_EQ(Analytics("privacy_settings").size(), 1u);
}

// --- win and fail ---

TEST_F(UIFlowFixture, WinShowsConfettiThenThePopupWhoseContinueLeadsToTheClaim) {
  store.SetInt(Keys::LastLevel, 3);
  store.SetInt(Keys::Money, 100);
  LoadPastLoadingScreen();
  StartLevel();
  EXPECT_FALSE(Shown("panelMain"));
  EXPECT_TRUE(Shown("panelGame"));

  // The win is measured against this count, so sounds played earlier do not matter.
  const int plays = audio.playCount();
  levels().FinishGame();
  EXPECT_TRUE(Shown("confettiCamera"));
  EXPECT_TRUE(Shown("confettiObject"));
  EXPECT_EQ(audio.playCount(), plays + 1);
  // 1.9 s and 2.1 s bracket the two seconds of confetti, during which the run's own panel stays
  // up.
  Seconds(1.9);
  EXPECT_TRUE(Shown("panelGame"));
  EXPECT_FALSE(Shown("panelLevelEndPopup"));
  Seconds(0.2);
  EXPECT_FALSE(Shown("panelGame"));
  EXPECT_TRUE(Shown("panelLevelEndPopup"));
  EXPECT_FALSE(Shown("panelFail"));
  EXPECT_TRUE(Shown("levelEndPopupNoThanks"));
  EXPECT_FALSE(Shown("levelFailTryAgain"));
  // The button is active but cannot be tapped yet. Code that taps it has to wait for the growth;
  // Shown is not enough.
  EXPECT_FALSE(Tap("levelEndPopupNoThanks")) << "still waiting to pop in";

  Seconds(2.3);
  ASSERT_TRUE(Tap("levelEndPopupNoThanks"));
  // The popup pays nothing itself: the success panel grows in, then the claim panel opens.
  EXPECT_THAT(Analytics("transaction"), IsEmpty());
  EXPECT_FALSE(world.reloadPending());
  // The claim panel opens 0.75 s after the tap: 0.6 s is still too early, and the next 0.15 s
  // reaches it.
  Seconds(0.6);
  EXPECT_TRUE(Shown("panelSuccess"));
  EXPECT_FALSE(Shown("panelDynamicClaim"));
  Seconds(0.15);
  EXPECT_TRUE(Shown("panelDynamicClaim"));
  Seconds(2.3);
  ASSERT_TRUE(Tap("buttonLevelEarnGet"));
  const std::vector<engine::Json> claims = Analytics("transaction");
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].value("source", ""), "claim_x1");
  EXPECT_EQ(claims[0].value("level", 0), 5);  // LastLevel is already 4
  Seconds(1.75);
  // The first load and the one reload after the claim make two. The money is the stored 100 plus
  // the base earnings of 75.
  EXPECT_EQ(world.sceneLoads(), 2);
  EXPECT_EQ(data().Money(), 175);
  EXPECT_TRUE(Shown("panelMain"));
  EXPECT_FALSE(Shown("panelLevelEndPopup"));
}

struct ChestCase {
  bool won;
  const char* popupButton;
  const char* payButton;  // the plain claim, or the fail panel's retry
  // After a win this is 3.05 s: 0.75 s until the claim panel opens and 2.3 s until its plain
  // button has grown in. After a fail the retry can be tapped after 0.75 s.
  double payButtonWait;   // from the popup's button to the pay button
  // The win sequence plays its sound each time it starts. Going through the chest room starts it
  // twice, so a win counts 2 and a fail 0.
  int soundsAfterClose;   // win sounds played in all
};

class UIChestRoomReturn : public UIFlowFixture, public ::testing::WithParamInterface<ChestCase> {};

// The stored flag turns the end sequence aside into the chest room. Closing the room starts the
// sequence from the beginning, now with the flag cleared, so the second time it reaches the popup.
// A win and a fail share this path and differ only in the buttons, the sounds and the event.
TEST_P(UIChestRoomReturn, AWaitingChestOpensFirstThenTheSequenceRunsAgain) {
  const ChestCase& c = GetParam();
  store.SetInt(Keys::LastLevel, 3);
  store.SetInt(Keys::Money, 40);
  store.SetInt(Keys::IsChestAvailable, 1);
  LoadPastLoadingScreen();
  StartLevel();
  const int plays = audio.playCount();
  if (c.won)
    levels().FinishGame();
  else
    levels().GameOver();
  Seconds(2.05);
  EXPECT_TRUE(Shown("chestRoomPanel"));
  EXPECT_FALSE(Shown("panelLevelEndPopup"));
  EXPECT_FALSE(Shown("panelGame"));
  EXPECT_EQ(store.GetInt(Keys::IsChestAvailable), 0);

  // The room grows in, its three keys open three chests, and no thanks comes late.
  Seconds(0.35);
  for (const char* chest : {"chestButton0", "chestButton1", "chestButton2"}) ASSERT_TRUE(Tap(chest));
  // Read back as the base for the final sum, so that check holds whatever the chests paid. Here
  // only a lower bound is tested: 40 + 2 * 20 = 80.
  const int afterChests = data().Money();
  EXPECT_GE(afterChests, 40 + 2 * 20) << "two chests pay money, the second one the best prize";
  Seconds(2.3);
  ASSERT_TRUE(Tap("noThanksButton"));
  Seconds(0.35);
  EXPECT_FALSE(Shown("chestRoomPanel"));
  EXPECT_EQ(audio.playCount(), plays + c.soundsAfterClose);
  // The popup waits its two seconds anew once the room closes: 0.35 + 1.9 = 2.25 s after the tap
  // it is still away, and at 2.45 s it is up.
  Seconds(1.9);
  EXPECT_FALSE(Shown("panelLevelEndPopup"));
  Seconds(0.2);
  EXPECT_TRUE(Shown("panelLevelEndPopup"));
  EXPECT_EQ(Shown("panelFail"), !c.won);
  // After a fail the fail panel is the card: the popup's own image is off.
  EXPECT_EQ(Object("panelLevelEndPopup").GetComponent<engine::Image>()->enabled(), c.won);
  Seconds(2.3);
  ASSERT_TRUE(Tap(c.popupButton));
  Seconds(c.payButtonWait);
  ASSERT_TRUE(Tap(c.payButton));
  Seconds(1.8);                                            // counted up, and reloaded
  EXPECT_EQ(store.GetInt(Keys::Money), afterChests + 75);  // the base earnings either way
  EXPECT_EQ(store.GetInt(Keys::LastLevel), c.won ? 4 : 3);
  // A fail pays the same 75 but sends no transaction event, so the event count depends on the
  // outcome although the money does not.
  EXPECT_EQ(Analytics("transaction").size(), c.won ? 1u : 0u);
  EXPECT_EQ(world.sceneLoads(), 2);
}

INSTANTIATE_TEST_SUITE_P(UIManager, UIChestRoomReturn,
                         ::testing::Values(ChestCase{true, "levelEndPopupNoThanks", "buttonLevelEarnGet", 3.05, 2},
                                           ChestCase{false, "levelFailTryAgain", "buttonRetry", 0.75, 0}));

// --- revive panel ---

struct ReviveAdvertCase {
  const char* advert;
  bool revived;
};

class UIRevivePanel : public UIFlowFixture, public ::testing::WithParamInterface<ReviveAdvertCase> {};

TEST_P(UIRevivePanel, OnlyAGrantedAdvertRevivesAnythingElseWinsTheLevel) {
  LoadPastLoadingScreen();
  StartLevel();
  ui().OpenRevivePanel();
  EXPECT_TRUE(Shown("panelRevive"));
  EXPECT_EQ(ScaleOf("panelRevive"), 0.f);
  Seconds(1.25);
  EXPECT_FLOAT_EQ(ScaleOf("panelRevive"), 1.f);

  // The answer must be set before the tap that starts the advert. The parsed result is used
  // without a check, so a case may only hold a word the parser knows.
  ads.SetNextResult(*engine::ParseAdvertAnswer(GetParam().advert));
  ASSERT_TRUE(Tap("buttonRevive"));
  for (int i = 0; i < 3600 && ads.showing(); ++i) Step();
  Seconds(0.5);
  const std::vector<engine::Json> reviveEvents = Analytics("custom");
  if (GetParam().revived) {
    EXPECT_EQ(data().GameState(), GameStates::OnGame);
    ASSERT_EQ(reviveEvents.size(), 1u);
    EXPECT_EQ(reviveEvents[0].value("name", ""), "RW_Revive_LevelEnd");
    EXPECT_EQ(reviveEvents[0].value("level", 0), 1);
    // The two outcomes leave the panel in different states: after a revival it has shrunk to 0,
    // after a refusal it is inactive. That is why one is checked by scale and the other by Shown.
    EXPECT_EQ(ScaleOf("panelRevive"), 0.f);
  } else {
    EXPECT_EQ(data().GameState(), GameStates::Win);
    EXPECT_FALSE(Shown("panelRevive"));
    EXPECT_THAT(reviveEvents, IsEmpty());
  }
}

// A failed advert still grants its reward; only a skipped one refuses.
INSTANTIATE_TEST_SUITE_P(UIManager, UIRevivePanel,
                         ::testing::Values(ReviveAdvertCase{"finish", true}, ReviveAdvertCase{"fail", true},
                                           ReviveAdvertCase{"skip", false}));

TEST_F(UIFlowFixture, DecliningTheReviveWinsTheLevelEvenWithoutAdverts) {
  ads.SetAvailable(false);
  store.SetInt(Keys::LastLevel, 5);
  LoadPastLoadingScreen();
  StartLevel();
  ui().OpenRevivePanel();
  Seconds(1.25);
  ASSERT_TRUE(Tap("buttonRevive"));  // no advert: no answer, the panel stays
  Seconds(0.5);
  EXPECT_TRUE(Shown("panelRevive"));
  EXPECT_EQ(data().GameState(), GameStates::OnGame);
  // The no-thanks button arrives later than the panel. By its tap 1.25 + 0.5 + 1 = 2.75 s have
  // passed since the panel was opened.
  Seconds(1.0);
  ASSERT_TRUE(Tap("reviveNoThanksButton"));
  EXPECT_FALSE(Shown("panelRevive"));
  EXPECT_EQ(data().GameState(), GameStates::Win);
  // Declining counts as a full win: LastLevel goes from 5 to 6 at once, before any claim.
  EXPECT_EQ(store.GetInt(Keys::LastLevel), 6);
}

// --- the late reveal ---

class UINoThanksReveal : public UIFlowFixture, public ::testing::WithParamInterface<int> {};

TEST_P(UINoThanksReveal, InvisibleForTheWaitThenGrowsOverAFifthOfASecond) {
  const int wait = GetParam();
  // The case of 2 sends nothing and so tests the default wait; 3 and 0 arrive as remote text.
  if (wait != 2) SetRemote(R"({"NoThanksWaitTime": ")" + std::to_string(wait) + R"("})");
  Load();
  engine::GameObject& button = Object("megaPackNoThanksButton");
  // A linear growth to scale 2 gives a simple middle value: after 6 of its 12 frames the scale is
  // 1.
  ui().NoThanksButton(&button, 2.f, engine::Ease::Linear);
  EXPECT_TRUE(button.activeSelf());
  EXPECT_EQ(button.transform().localScale(), glm::vec3(0.f));
  // A wait of 0 has to skip this block, since 0 * 60 - 1 would ask for -1 frames. For 2 s, the
  // scale is still 0 after 119 frames, and frame 120 ends the wait.
  if (wait > 0) {
    Step(wait * 60 - 1);
    EXPECT_EQ(button.transform().localScale(), glm::vec3(0.f));
    Step();
  }
  Step(6);  // half of the 0.2 s growth
  // One frame of growth is worth 2 / 12, about 0.17, so this tolerance notices a start that is a
  // single frame off.
  EXPECT_NEAR(button.transform().localScale().x, 1.f, 0.05f);
  Step(6);
  EXPECT_EQ(button.transform().localScale(), glm::vec3(2.f));
}

INSTANTIATE_TEST_SUITE_P(UIManager, UINoThanksReveal, ::testing::Values(2, 3, 0));

// --- money position ---

TEST_F(UIFlowFixture, MoneyPositionShowsUnderTheCounterAheadOfTheMainCamera) {
  Load();
  // The same size is passed to the projection below; if the two differed, the point and the
  // counter would be compared in different scales.
  world.input.SetScreenSize(540, 960);
  const glm::vec3 position = ui().GetMoneyPos();
  const engine::Camera& camera = *Object("Main Camera").GetComponent<engine::Camera>();
  const glm::vec3 seen = engine::WorldToScreenPoint(camera, position, {540.f, 960.f});
  const glm::vec2 counter = Object("moneyPlace").GetComponent<engine::UIRect>()->screenBox().center();
  EXPECT_NEAR(seen.x, counter.x, 5.f);
  EXPECT_NEAR(seen.y, counter.y, 5.f);
  // The expected depth shrinks as the camera tilts: looking straight along z it is 5, and with a
  // forward z of 0.8 it would be 4.
  EXPECT_NEAR(seen.z, 5.f * camera.transform().forward().z, 1e-3f);
  EXPECT_GT(counter.x, 400.f);  // top right
  EXPECT_LT(counter.y, 100.f);
}

// --- console ---

TEST_F(UIFlowFixture, ConsoleWinLoseMoneyAndReload) {
  LoadPastLoadingScreen();
  // Before play the command must only answer with a reason; the state check shows that it changed
  // nothing.
  EXPECT_THAT(console.Execute("win"), HasSubstr("no level is being played"));
  EXPECT_EQ(data().GameState(), GameStates::PreGame);
  StartLevel();
  EXPECT_EQ(console.Execute("win"), "level won");
  EXPECT_EQ(data().GameState(), GameStates::Win);
  EXPECT_EQ(store.GetInt(Keys::LastLevel), 1);

  EXPECT_EQ(console.Execute("money 500"), "money = 500");
  // No frame runs after the command, so it has to update both the store and the counter's text
  // itself.
  EXPECT_EQ(store.GetInt(Keys::Money), 500);
  EXPECT_EQ(ui().moneyText->text, "500");
  EXPECT_THAT(console.Execute("money lots"), HasSubstr("usage"));

  const int loads = world.sceneLoads();
  // The command only asks for the reload; the load count rises in the frame that follows. Play can
  // then be tapped without the long wait, because the loading screen does not show again in the
  // same run.
  EXPECT_EQ(console.Execute("reload"), "reloading");
  Step();
  EXPECT_EQ(world.sceneLoads(), loads + 1);
  FinishReload();
  StartLevel();
  EXPECT_EQ(console.Execute("lose"), "level lost");
  EXPECT_EQ(data().GameState(), GameStates::Fail);
  // The 1 comes from the win before the reload: it survives the new scene, and a loss leaves it as
  // it is.
  EXPECT_EQ(store.GetInt(Keys::LastLevel), 1);
}

}  // namespace
}  // namespace Kavrin::Testing
