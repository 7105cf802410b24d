// The offers before a level on the real game scene: the packs' amounts, texts and levels,
// taking items for an advert (what the player gets, the stored level, the events, when the
// panel closes), the start offer's kinds and reward, the bonus level's entry, no offer on a
// fight level whatever the offer delay, and the show rooms acting out their items.
#include "core/settings_keys.h"
#include "economy/offer_item.h"
#include "economy/offer_number_controller.h"
#include "economy/offer_system.h"
#include "economy/shop_offer_system.h"
#include "player/player_controller.h"
#include "tests/game/ui/ui_fixture.h"

#include "engine/core/log.h"
#include "engine/render/presentation.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Kavrin::Testing {
namespace {

namespace Keys = Core::Keys;
using Scripts::Main::PlayerController;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class OfferTest : public UIFlowFixture {
 protected:
  // The main panel of level `level` after the loading screen (which holds the first load's
  // offer back), so each test opens the offer it looks at itself.
  void LoadLevel(int level) {
    store.SetInt(Keys::LastLevel, level - 1);
    LoadPastLoadingScreen();
    ASSERT_TRUE(capture.OfType("offer").empty());
  }
  [[nodiscard]] std::string Text(const std::string& name) const {
    return Object(name).GetComponent<engine::Label>()->text;
  }
  [[nodiscard]] OfferItem& Item(const std::string& name) const { return *Object(name).GetComponent<OfferItem>(); }
  [[nodiscard]] std::vector<std::string> CustomEvents() const {
    std::vector<std::string> names;
    for (const engine::Json& e : Analytics("custom")) names.push_back(e.value("name", ""));
    return names;
  }
  [[nodiscard]] std::vector<std::string> OfferEvents() const {
    std::vector<std::string> names;
    for (const engine::Json& e : capture.OfType("offer")) names.push_back(e.value("name", ""));
    return names;
  }
  // Taps `button` and lets the advert it asks for end as `answer`.
  void TapWithAdvert(const std::string& button, const char* answer = "finish") {
    ads.SetNextResult(*engine::ParseAdvertAnswer(answer));
    ASSERT_TRUE(Tap(button));
    for (int f = 0; f < 3600 && ads.showing(); ++f) Step();
    Seconds(0.1);
  }
  // What the next draw of the world's random source from 0 to 99 will be.
  [[nodiscard]] int NextPercent() const {
    engine::Random copy = world.random;
    return copy.Range(0, 100);
  }
  [[nodiscard]] PlayerController& player() const { return *PlayerController::Instance; }
};

// --- packs ---

TEST_F(OfferTest, TheFirstMegaPackOffersTwoHundredFiftyAndEightThenFourHundredAndFifteen) {
  LoadLevel(5);
  ui().ShowOfferItem();
  EXPECT_THAT(OfferEvents(), ElementsAre("ShowOfferItem"));
  EXPECT_TRUE(Shown("megaOfferPanel"));
  EXPECT_FALSE(Shown("singleOfferPanel"));
  EXPECT_FALSE(Shown("panelUpgradeContainer"));
  EXPECT_EQ(Text("packOfferTitleText"), "MEGA PACK OFFER");
  EXPECT_EQ(Text("megaOfferStartCountItemLevel"), "Level 1");
  EXPECT_EQ(Text("megaOfferStartCountItemAmount"), "START AS 250");
  EXPECT_EQ(Text("megaOfferBulletCountItemLevel"), "Level 1");
  EXPECT_EQ(Text("megaOfferBulletCountItemAmount"), "SHOOT WITH +9");  // 8 on top of bullet level 1
  Seconds(2.3);

  TapWithAdvert("megaOfferStartCountItemGet");
  EXPECT_EQ(player().myValue, 250);
  EXPECT_TRUE(Shown("startPackPanel")) << "the mega pack stays open after its first item";
  EXPECT_EQ(Text("offerPanelCloseText"), "Continue");
  EXPECT_TRUE(Shown("megaOfferStartCountItemTick"));
  EXPECT_FALSE(Shown("megaOfferStartCountItemGet"));

  const int bulletBefore = player().myBulletValue;
  TapWithAdvert("megaOfferBulletCountItemGet");
  EXPECT_EQ(player().myBulletValue, bulletBefore + 8);
  EXPECT_FALSE(Shown("startPackPanel"));
  EXPECT_TRUE(Shown("panelUpgradeContainer"));
  EXPECT_FALSE(Shown("OfferSystem"));
  EXPECT_FALSE(Shown("effectCam"));
  EXPECT_THAT(CustomEvents(), ElementsAre("RW_StartAs_MegaPack", "RW_BulletCount_MegaPack"));
  EXPECT_EQ(Analytics("custom")[0].value("level", 0), 5);
  EXPECT_EQ(store.GetInt("MegaPack_Level_0", 0), 2);
  EXPECT_EQ(store.GetInt("MegaPack_Level_1", 0), 2);

  ui().ShowOfferItem();
  EXPECT_EQ(Text("megaOfferStartCountItemAmount"), "START AS 400");
  EXPECT_EQ(Text("megaOfferBulletCountItemAmount"), "SHOOT WITH +16");
  EXPECT_EQ(Text("megaOfferBulletCountItemLevel"), "Level 2");
}

TEST_F(OfferTest, ARefusedOrUnansweredAdvertTakesNothingAndASecondAnswerGrantsNothingMore) {
  LoadLevel(5);
  ui().ShowOfferItem();
  Seconds(2.3);
  for (const char* answer : {"skip", "none"}) {
    TapWithAdvert("megaOfferStartCountItemGet", answer);
    EXPECT_TRUE(Shown("megaOfferStartCountItemGet")) << answer;
  }
  EXPECT_EQ(store.GetInt("MegaPack_Level_0", 1), 1);
  EXPECT_TRUE(CustomEvents().empty());

  OfferItem& item = Item("megaOfferStartCountItem");
  item.RewardedCallback(1);
  item.RewardedCallback(1);
  EXPECT_EQ(store.GetInt("MegaPack_Level_0", 1), 2);
  EXPECT_THAT(CustomEvents(), ElementsAre("RW_StartAs_MegaPack"));
  EXPECT_TRUE(Shown("startPackPanel")) << "one item taken twice is still one item";
}

TEST_F(OfferTest, TheLevelStopsAtTheListsLengthAndAShortListOffersItsLastEntry) {
  store.SetInt("MegaPack_Level_0", 5);
  store.SetInt("MegaPack_Level_1", 4);
  SetRemote(R"({"Offer_BulletCounts": "8*15"})");
  engine::LogCapture log;
  LoadLevel(5);
  ui().ShowOfferItem();
  EXPECT_EQ(Text("megaOfferStartCountItemAmount"), "START AS 900");
  EXPECT_EQ(Text("megaOfferBulletCountItemAmount"), "SHOOT WITH +16");
  EXPECT_EQ(Text("megaOfferBulletCountItemLevel"), "Level 2");
  ui().ShowOfferItem();
  EXPECT_EQ(log.Count("OFFER_LIST_SHORT"), 1) << "logged once";

  Item("megaOfferStartCountItem").RewardedCallback(1);
  EXPECT_EQ(store.GetInt("MegaPack_Level_0", 0), 5) << "never above the start-count list's length";
  EXPECT_EQ(player().myValue, 900);
}

struct SingleCase {
  int rateAboveDraw;  // SingleOffer_BulletCount_Rate − r
  bool bullets;
};

class OfferSingle : public OfferTest, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(OfferSingle, TheDrawBelowTheRateOffersBulletsElseTheStartCount) {
  store.SetInt(Keys::UpgradeLevel(0), 3);
  store.SetInt("SinglePack_Level_1", 2);
  LoadLevel(3);
  const int r = NextPercent();
  SetRemote(R"({"SingleOffer_BulletCount_Rate": )" + std::to_string(r + GetParam().rateAboveDraw) + "}");
  ui().ShowSingleOfferItem();
  EXPECT_EQ(Text("packOfferTitleText"), "SPECIAL OFFER");
  EXPECT_TRUE(Shown("singleOfferPanel"));
  EXPECT_FALSE(Shown("megaOfferPanel"));
  EXPECT_EQ(Shown("bulletCountSystem"), GetParam().bullets);
  EXPECT_EQ(Shown("startCountSystem"), !GetParam().bullets);
  // Bullets at level 2 offer 6 on top of bullet level 3; the start count is at level 1.
  EXPECT_EQ(Text("singleOfferItemAmount"), GetParam().bullets ? "SHOOT WITH +9" : "START AS 200");

  Item("singleOfferItem").RewardedCallback(1);
  EXPECT_FALSE(Shown("startPackPanel")) << "one item completes the single pack";
  EXPECT_THAT(CustomEvents(), ElementsAre(GetParam().bullets ? "RW_BulletCount_SinglePack" : "RW_StartAs_SinglePack"));
  EXPECT_EQ(store.GetInt(GetParam().bullets ? "SinglePack_Level_1" : "SinglePack_Level_0", 0),
            GetParam().bullets ? 3 : 2);
}

INSTANTIATE_TEST_SUITE_P(OfferSystem, OfferSingle,
                         ::testing::Values(SingleCase{1, true},     // r = rate − 1 (69 of 70)
                                           SingleCase{0, false}));  // r = rate (70 of 70)

TEST_F(OfferTest, TheMultiShotItemSwitchesMultiShotOnForTheLevel) {
  LoadLevel(7);
  ui().ShowMultiShotItem();
  EXPECT_TRUE(Shown("multiShotOfferPanel"));
  EXPECT_TRUE(Shown("multiShotSystem"));
  Seconds(2.3);
  TapWithAdvert("multiShotOfferItemGet");
  EXPECT_TRUE(data().isMultiShotEnabled);
  EXPECT_FALSE(Shown("multiShotOfferPanel"));
  EXPECT_TRUE(Shown("panelUpgradeContainer"));
  EXPECT_THAT(CustomEvents(), ElementsAre("RW_MultiShot_Offer"));
}

TEST_F(OfferTest, NoThanksClosesThePackAndBringsTheUpgradesBack) {
  LoadLevel(5);
  ui().ShowOfferItem();
  Seconds(2.3);
  ASSERT_TRUE(Tap("megaPackNoThanksButton"));
  EXPECT_FALSE(Shown("startPackPanel"));
  EXPECT_FALSE(Shown("OfferSystem"));
  EXPECT_TRUE(Shown("panelUpgradeContainer"));
  EXPECT_TRUE(Tap("buttonPlay"));
}

// --- start offer ---

struct StartKindCase {
  int fireAboveDraw;    // StartOffer_FireRate_Rate − r
  int bulletAboveDraw;  // fire rate + StartOffer_BulletCount_Rate − r
  const char* title;
  const char* name;
  int upgrade;
};

class OfferStartKind : public OfferTest, public ::testing::WithParamInterface<StartKindCase> {};

TEST_P(OfferStartKind, TheDrawPicksTheKindByTheTwoRates) {
  store.SetInt(Keys::FirstBulletOffer, 1);
  LoadLevel(2);
  const int r = NextPercent();
  const int fire = r + GetParam().fireAboveDraw;
  SetRemote(R"({"StartOffer_FireRate_Rate": )" + std::to_string(fire) + R"(, "StartOffer_BulletCount_Rate": )" +
            std::to_string(r + GetParam().bulletAboveDraw - fire) + "}");
  ui().ShowStartOffer();
  EXPECT_EQ(Text("startOfferTitleText"), GetParam().title);
  EXPECT_EQ(Text("startOfferNameText"), GetParam().name);
  EXPECT_EQ(ui().lastOpenedStartOfferUpgrade(), GetParam().upgrade);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Shown("startOfferIcon" + std::to_string(i)), i == ui().lastOpenedStartOffer()) << i;
}

INSTANTIATE_TEST_SUITE_P(UIManager, OfferStartKind,
                         ::testing::Values(StartKindCase{1, 51, "SHOOT FASTER!", "FIRE RATE", 3},    // r 24 of 25
                                           StartKindCase{0, 50, "SHOOT MORE!", "BULLET COUNT", 0},   // r 25 of 25
                                           StartKindCase{-49, 1, "SHOOT MORE!", "BULLET COUNT", 0},  // r 74 of 75
                                           StartKindCase{-50, 0, "EARN MORE!", "INCOME", 1}));       // r 75 of 75

TEST_F(OfferTest, APlayersFirstStartOfferIsAlwaysBulletCount) {
  LoadLevel(2);
  SetRemote(R"({"StartOffer_FireRate_Rate": 100})");
  ui().ShowStartOffer();
  EXPECT_EQ(Text("startOfferNameText"), "BULLET COUNT");
  EXPECT_EQ(store.GetInt(Keys::FirstBulletOffer, 0), 1);
  ui().ShowStartOffer();
  EXPECT_EQ(Text("startOfferNameText"), "FIRE RATE") << "only the first one is forced";
}

TEST_F(OfferTest, TheStartOfferRaisesTheUpgradeByTwoLevelsPastTwentyToMax) {
  store.SetInt(Keys::UpgradeLevelButton(0), 19);
  store.SetInt(Keys::UpgradeLevel(0), 19);
  LoadLevel(2);
  ui().ShowStartOffer();
  EXPECT_EQ(Text("startOfferOldLevelText"), "Lv 19");
  EXPECT_EQ(Text("startOfferNewLevelText"), "Lv 21");
  Seconds(2.3);
  TapWithAdvert("buttonStartOfferGet", "skip");
  EXPECT_TRUE(Shown("startOfferPanel")) << "a refused advert leaves the offer open";

  TapWithAdvert("buttonStartOfferGet");
  EXPECT_FALSE(Shown("startOfferPanel"));
  EXPECT_TRUE(Shown("panelUpgradeContainer"));
  EXPECT_EQ(store.GetInt(Keys::UpgradeLevelButton(0), 0), 21);
  const int increase = data().Bullet_Upgrade_Increase_Value();
  EXPECT_EQ(store.GetInt(Keys::UpgradeLevel(0), 0), 19 + 2 * increase);
  EXPECT_EQ(Text("lvlText0"), "Lv 21");
  EXPECT_EQ(Text("moneyText0"), "MAX");
  const std::vector<engine::Json> events = Analytics("custom");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].value("name", ""), "RW_Upgrade_Offer");
  EXPECT_EQ(events[0]["params"], (engine::Json{{"Offer Type", "BulletCount"}}));
  EXPECT_EQ(events[0].value("level", 0), 2);
}

// --- bonus level ---

TEST_F(OfferTest, TheBonusButtonLoadsTheBonusLevelForAnAdvertOnly) {
  LoadLevel(3);
  TapWithAdvert("bonusLevelButton", "skip");
  EXPECT_FALSE(levels().isBonusLevel);
  EXPECT_TRUE(Shown("bonusLevelButton"));

  TapWithAdvert("bonusLevelButton");
  EXPECT_TRUE(levels().isBonusLevel);
  EXPECT_EQ(Text("levelText"), "Bonus Level");
  for (const char* hidden :
       {"bonusLevelButton", "buttonShop", "buttonSpinner", "buttonPetShop", "panelUpgradeContainer"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  const std::vector<engine::Json> events = Analytics("custom");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].value("name", ""), "RW_Bonus_Level");
  EXPECT_EQ(events[0]["params"], (engine::Json{{"Entry_Type", "MainPanel"}}));
  EXPECT_EQ(store.GetInt(Keys::BonusOfferAvailable, -1), 0);
}

TEST_F(OfferTest, TheBonusOfferOpensTheBonusLevelAndItsNoThanksClosesIt) {
  LoadLevel(4);
  ui().ShowBonusOfferItem();
  EXPECT_TRUE(Shown("panelBonusOffer"));
  Seconds(2.3);
  TapWithAdvert("buttonBonusGet");
  EXPECT_TRUE(levels().isBonusLevel);
  EXPECT_FALSE(Shown("panelBonusOffer"));
  EXPECT_EQ(Analytics("custom").at(0)["params"], (engine::Json{{"Entry_Type", "BonusOffer"}}));

  ui().ShowBonusOfferItem();
  Seconds(2.3);
  ASSERT_TRUE(Tap("panelBonusNoThanks"));
  EXPECT_FALSE(Shown("panelBonusOffer"));
}

// The fight flag is cleared a second into the load: a later offer check must still know.
TEST_F(OfferTest, ALongOfferDelayOpensNoOfferOnTheFightLevel) {
  SetRemote(R"({"OfferDelay": 2.5})");
  LoadLevel(5);
  store.SetInt(Keys::FightLevelEnable, 1);
  world.RequestReload();
  FinishReload();
  Seconds(3.0);
  EXPECT_TRUE(levels().isFightLevel);
  EXPECT_THAT(OfferEvents(), Not(Contains("ShowOfferItem")));
  EXPECT_TRUE(OfferEvents().empty());
}

// --- show rooms ---

TEST_F(OfferTest, TheBulletCountShowRoomShootsItsTargetUpAndStartsOver) {
  LoadLevel(5);
  ui().ShowOfferItem();
  auto& shooter = *Object("bulletCountController").GetComponent<OfferNumberController>();
  const auto* target = shooter.enc.get();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(shooter.myValue, 100);
  const int bullet = player().myBulletValue;
  Seconds(2.0);  // four own shots, one every 0.2 s, have landed
  EXPECT_EQ(target->myValue(), 4 * bullet);
  Seconds(6.0);  // fifteen of the offered value on top, one every 0.3 s
  EXPECT_EQ(target->myValue(), 4 * bullet + 15 * (8 + bullet));
  Seconds(3.0);  // the turn's rest, then the target is 0 again
  EXPECT_LT(target->myValue(), 4 * bullet + 15 * (8 + bullet));
  EXPECT_TRUE(HapticPresets().empty()) << "a show room's hits leave the phone still";
}

TEST_F(OfferTest, TheStartCountShowRoomShowsTheOfferThenThePlayersOwnNumber) {
  LoadLevel(5);
  ui().ShowOfferItem();
  auto& number = *Object("startCountController").GetComponent<OfferNumberController>();
  EXPECT_EQ(number.myValue, 0);
  Seconds(0.5);
  EXPECT_EQ(number.myValue, 250);
  Seconds(2.0);
  EXPECT_EQ(number.myValue, player().myValue);
  Seconds(1.5);
  EXPECT_EQ(number.myValue, 250) << "and round again";
}

TEST_F(OfferTest, TheShopOfferShowRoomDressesTheItemOnceThePanelHasGrown) {
  LoadLevel(4);
  StartLevel();
  ui().SetCollectableItemStatus(Core::UIManager::ItemType::Trail, 3);
  ASSERT_TRUE(ui().OpenShopOfferPanel());
  EXPECT_FALSE(Shown("shopOfferCam"));
  Seconds(1.3);
  EXPECT_TRUE(Shown("shopOfferCam"));
  EXPECT_TRUE(Shown("trailObject"));
  EXPECT_EQ(Object("trailTip").GetComponent<engine::TrailRenderer>()->mainTexture.name, data().trailTextures.at(2));
  EXPECT_THAT(OfferEvents(), Contains("OpenShopOfferPanel"));
  ui().CloseShopOfferPanel();
  EXPECT_FALSE(Shown("shopOfferCam"));
}

}  // namespace
}  // namespace Kavrin::Testing
