// The shop on the real game scene: first-start statuses and tile looks, previews that the next
// refresh undoes, the advert grant (and its refusal), the pet shop, trail previews, the tabs
// and the shop camera, damaged statuses and the one-Selected-item rule.
#include "economy/shop_controller.h"
#include "core/level_data/shop_items.h"
#include "core/settings_keys.h"
#include "economy/pet_shop_system.h"
#include "economy/shop_item.h"
#include "economy/tab_controller.h"
#include "player/player_controller.h"
#include "player/projectiles/pet_body.h"
#include "tests/game/ui/ui_fixture.h"

#include "engine/core/log.h"
#include "engine/render/camera_rig.h"

#include <gmock/gmock.h>

#include <string>

namespace Kavrin::Testing {
namespace {

namespace Keys = Core::Keys;
using ItemType = ShopController::ItemType;
using Status = ShopController::ItemStatus;
using Scripts::Main::PlayerController;

// Drives the shop by taps on the loaded scene and checks three layers against each other: the
// saved status text, the tiles and buttons on show, and what the player wears. Statuses are seeded
// before LoadMainPanel, because the load runs the first-start set-up and the repair of a missing
// selection.
class ShopTest : public UIFlowFixture {
 protected:
  // Level 2's main panel (the first level hides the shop buttons), ready for taps.
  void LoadMainPanel() {
    store.SetInt(Keys::LastLevel, 1);
    LoadPastLoadingScreen();
  }
  [[nodiscard]] static ShopController& shop() { return *ShopController::instance; }
  // Gives the raw saved text, with "(absent)" for a key never written, where ReadStatus would turn
  // that into Locked. It shares its name with the alias above: in a test `Status(...)` calls this
  // method, while `Status::Locked` still finds the enum, because name lookup before `::` passes
  // over functions.
  [[nodiscard]] std::string Status(ItemType type, int i) const {
    return store.GetString(ShopController::StatusKey(type, i), "(absent)");
  }
  // A skin is recognised by one material, slot 1 of its digit materials. SkinMaterial reads the
  // same slot, so the two can be compared directly.
  [[nodiscard]] std::string PlayerSkinMaterial() const { return data().CharacterData.digitMaterial.at(1); }
  [[nodiscard]] std::string SkinMaterial(int skin) const {
    return data().allCharacterSets.at(skin).digitMaterial.at(1);
  }
  // The object is switched on (its screen may be closed).
  [[nodiscard]] bool On(const std::string& name) const { return Object(name).activeSelf(); }
  void AnswerAdvert(const char* answer, const std::string& button) {
    // Queued before the tap, which may open the advert at once. The loop then runs frames until
    // the advert closes, with a cap of 3600 so that a stuck one cannot hang the run.
    ads.SetNextResult(*engine::ParseAdvertAnswer(answer));
    ASSERT_TRUE(Tap(button));
    for (int f = 0; f < 3600 && ads.showing(); ++f) Step();
  }
};

TEST_F(ShopTest, FirstStartSelectsTheDefaultsAndOffersSevenMoneySymbols) {
  LoadMainPanel();
  EXPECT_EQ(store.GetInt(Keys::FirstTimeInShop, 0), 1);
  EXPECT_EQ(Status(ItemType::Skin, 0), "Selected");
  EXPECT_EQ(Status(ItemType::Trail, 0), "Selected");
  EXPECT_EQ(Status(ItemType::Money, 0), "Selected");
  // The symbols are checked as saved text, since first start must write "Unlocked" for them. Skins
  // and pets go through ReadStatus below, which also gives Locked for an absent key, so those
  // checks hold whether or not a status was written.
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(Status(ItemType::Money, i), "Unlocked") << i;
  for (int i = 1; i < 8; ++i) EXPECT_EQ(ShopController::ReadStatus(ItemType::Skin, i), Status::Locked) << i;
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ShopController::ReadStatus(ItemType::Pet, i), Status::Locked) << i;

  // Tile looks: in use, available, not yet found.
  EXPECT_TRUE(On("skinPanelItem0Border"));
  EXPECT_FALSE(On("skinPanelItem0Locked"));
  // Two objects with nearly the same name: "Locked" is off for the unlocked symbol 3 and on for
  // the locked skin 4, while "Lock" is on for both, as an unlocked item still has to be earned.
  EXPECT_FALSE(On("moneyPanelItem3Locked"));
  EXPECT_TRUE(On("moneyPanelItem3Lock"));
  EXPECT_TRUE(On("skinPanelItem4Locked"));
  EXPECT_TRUE(On("skinPanelItem4Lock"));
  EXPECT_FALSE(Shown("freeButton"));

  // The level editor keeps its own item counts. A tile added to the scene but not to those counts,
  // or the other way round, fails here.
  const auto counts = Tools::LevelEditor::Independent::CurrentShopItemCounts();
  EXPECT_EQ(counts.skins, static_cast<int>(shop().skinPanelItems.size()));
  EXPECT_EQ(counts.trails, static_cast<int>(shop().trailPanelItems.size()));
  EXPECT_EQ(counts.pets, static_cast<int>(shop().petPanelItems.size()));
}

TEST_F(ShopTest, OpeningShowsTheShopThroughItsCameraAndBackRestoresTheMainPanel) {
  LoadMainPanel();
  ASSERT_TRUE(Tap("buttonShop"));
  EXPECT_TRUE(Shown("shopPanel"));
  EXPECT_FALSE(Shown("panelMain"));
  EXPECT_TRUE(Shown("skinPanel"));
  // The camera rig gets one frame to go over to the shop camera before it is asked which one is
  // live.
  Step();
  const auto* rig = world.scene.Find("Main Camera")->GetComponent<engine::CameraRig>();
  EXPECT_EQ(rig->Live(), Object("shopCamera").GetComponent<engine::VirtualCamera>());

  ASSERT_TRUE(Tap("shopTab1"));
  EXPECT_TRUE(Shown("trailPanel"));
  EXPECT_FALSE(Shown("skinPanel"));
  // Changing tabs plays a clip on both buttons, opening on the new tab and closing on the one just
  // left.
  EXPECT_EQ(Object("shopTab1").GetComponent<TabButtonAnimation>()->lastClip, "openShopButton");
  EXPECT_EQ(Object("shopTab0").GetComponent<TabButtonAnimation>()->lastClip, "closeShopButton");
  EXPECT_EQ(Object("shopTab1").transform().GetSiblingIndex(), 2) << "the open tab is drawn in front";

  ASSERT_TRUE(Tap("backButton"));
  EXPECT_FALSE(Shown("shopPanel"));
  EXPECT_FALSE(Shown("shopCamera"));
  EXPECT_TRUE(Shown("panelMain"));
}

TEST_F(ShopTest, AnUnlockedSkinIsTriedOnAtOnceAndClosingWithoutAnAdvertPutsTheOldOneBack) {
  // The first-start flag is not set, so the set-up still runs and selects skin 0. The status
  // seeded here has to survive it.
  store.SetString(Keys::SkinPanelItem(3), "Unlocked");
  LoadMainPanel();
  ASSERT_TRUE(Tap("buttonShop"));
  ASSERT_TRUE(Tap("skinPanelItem3"));
  // Trying on changes the look and not the saved status, so Back can return to the skin still
  // marked Selected, here skin 0.
  EXPECT_EQ(PlayerSkinMaterial(), SkinMaterial(3));
  EXPECT_TRUE(Shown("freeButton"));
  EXPECT_TRUE(Shown("skinPanelItem3Border"));
  EXPECT_FALSE(On("skinPanelItem0Border"));

  ASSERT_TRUE(Tap("backButton"));
  EXPECT_EQ(PlayerSkinMaterial(), SkinMaterial(0));
  EXPECT_EQ(Status(ItemType::Skin, 3), "Unlocked");
}

TEST_F(ShopTest, AMoneySymbolTakenForAnAdvertIsSelectedAndTheOldOneOwned) {
  LoadMainPanel();
  ASSERT_TRUE(Tap("buttonShop"));
  ASSERT_TRUE(Tap("shopTab2"));
  ASSERT_TRUE(Tap("moneyPanelItem2"));
  // GetSelectedMoney already answers 2 during the preview, so it cannot prove the purchase by
  // itself. The saved statuses and SelectedMoneyPanelItem, checked after the advert, do that.
  EXPECT_EQ(shop().GetSelectedMoney(), 2) << "previewed on the number";
  AnswerAdvert("finish", "freeButton");
  EXPECT_EQ(Status(ItemType::Money, 2), "Selected");
  // The item that loses the selection drops to Obtained and not to Unlocked, so the player can
  // pick it again without another advert.
  EXPECT_EQ(Status(ItemType::Money, 0), "Obtained");
  EXPECT_EQ(shop().GetSelectedMoney(), 2);
  EXPECT_EQ(store.GetInt(Keys::SelectedMoneyPanelItem, -1), 2);
  EXPECT_FALSE(Shown("freeButton"));

  const std::vector<engine::Json> events = Analytics("custom");
  // One purchase sends two events in a fixed order, first the shop item and then the currency,
  // both under the same tap.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].value("name", ""), "RW_Shop_Item");
  EXPECT_EQ(events[0]["params"].value("Currency_ID", -1), 2);
  EXPECT_EQ(events[1].value("name", ""), "RW_Currency");
  EXPECT_EQ(events[1]["params"].value("Location", ""), "Shop");
  // Events count levels from 1, so the saved LastLevel of 1 is reported as 2.
  EXPECT_EQ(events[1].value("level", 0), 2);
}

TEST_F(ShopTest, ARefusedAdvertChangesNothingAndTheFreeButtonStaysForAnotherTry) {
  LoadMainPanel();
  ASSERT_TRUE(Tap("buttonShop"));
  ASSERT_TRUE(Tap("shopTab2"));
  ASSERT_TRUE(Tap("moneyPanelItem5"));
  // Taken after the preview, so that the comparison covers the refused advert and nothing that
  // opening the shop may have saved.
  const engine::Json before = store.ToJson();
  AnswerAdvert("skip", "freeButton");
  EXPECT_EQ(store.ToJson(), before);
  EXPECT_TRUE(Shown("freeButton"));
  EXPECT_THAT(Analytics("custom"), ::testing::IsEmpty());
}

TEST_F(ShopTest, PetShopWithNoPetShowsPetZeroAndItsFreeButtonUntilTheFullRefresh) {
  store.SetString(Keys::PetPanelItem(0), "Unlocked");
  LoadMainPanel();
  ASSERT_TRUE(Tap("buttonPetShop"));
  EXPECT_TRUE(Shown("petShopPanel"));
  EXPECT_TRUE(Shown("petScene"));
  const PetShopSystem& pets = *shop().petShop.get();
  EXPECT_TRUE(pets.allPets[0]->activeSelf());
  EXPECT_FALSE(pets.allPets[1]->activeSelf());
  EXPECT_TRUE(Shown("petPanelFreeButton"));
  // Opening the pet shop shows the button for pet 0 although no pet is selected. UpdatePanels goes
  // by the selection and hides it again.
  shop().UpdatePanels();
  EXPECT_FALSE(Shown("petPanelFreeButton"));

  ASSERT_TRUE(Tap("petShopBackButton"));
  EXPECT_FALSE(Shown("petScene"));
  EXPECT_TRUE(Shown("panelMain"));
}

TEST_F(ShopTest, SelectingAPetWhileNoneIsInUseLeavesPetZeroAsItWas) {
  store.SetString(Keys::PetPanelItem(0), "Unlocked");
  store.SetString(Keys::PetPanelItem(2), "Obtained");
  LoadMainPanel();
  ASSERT_TRUE(Tap("buttonPetShop"));
  // An Obtained pet is selected by the tap alone, with no advert.
  ASSERT_TRUE(Tap("petPanelItem2"));
  EXPECT_EQ(Status(ItemType::Pet, 2), "Selected");
  // The item that gives up the selection normally becomes Obtained. Pet 0 was merely on show, not
  // in use, and treating it as the old choice would hand it over without its advert.
  EXPECT_EQ(Status(ItemType::Pet, 0), "Unlocked");
  EXPECT_TRUE(shop().petShop.get()->allPets[2]->activeSelf());
  EXPECT_TRUE(PlayerController::Instance->isPetActive);
}

TEST_F(ShopTest, OnlyTrailsThePlayerCanHaveStreakAPreviewBehindIt) {
  store.SetString(Keys::TrailPanelItem(3), "Obtained");
  LoadMainPanel();
  ASSERT_TRUE(Tap("buttonShop"));
  ASSERT_TRUE(Tap("shopTab1"));
  // Trail 5 has no saved status and so reads as locked, while trail 3 is owned. The locked one
  // goes first, so the empty list cannot be the result of clearing an earlier preview.
  ASSERT_TRUE(Tap("trailPanelItem5"));
  EXPECT_TRUE(PlayerController::Instance->tmpTrailList.empty()) << "a locked trail shows nothing";
  ASSERT_TRUE(Tap("trailPanelItem3"));
  EXPECT_EQ(Status(ItemType::Trail, 3), "Selected");
  EXPECT_FALSE(PlayerController::Instance->tmpTrailList.empty());
  ASSERT_TRUE(Tap("backButton"));
  EXPECT_TRUE(PlayerController::Instance->tmpTrailList.empty()) << "the refresh takes the preview away";
}

TEST_F(ShopTest, ADamagedStatusReadsAsLockedIsLoggedOnceAndSparesTheOthers) {
  store.SetInt(Keys::FirstTimeInShop, 1);
  store.SetString(Keys::SkinPanelItem(0), "Selected");
  store.SetString(Keys::SkinPanelItem(2), "Purple");
  store.SetString(Keys::SkinPanelItem(5), "Obtained");
  // Capturing begins before the load, and the shop is then opened and closed so that the statuses
  // are gone through more than once. A count of 1 shows that repeats are held back.
  engine::LogCapture log;
  LoadMainPanel();
  ASSERT_TRUE(Tap("buttonShop"));
  ASSERT_TRUE(Tap("backButton"));
  // This direct read comes before the count, so it too must add no second message.
  EXPECT_EQ(ShopController::ReadStatus(ItemType::Skin, 2), Status::Locked);
  EXPECT_EQ(log.Count("SHOP_STATUS_DAMAGED"), 1);
  EXPECT_TRUE(On("skinPanelItem2Locked"));
  EXPECT_EQ(shop().skinPanelItems[5]->itemStatus, Status::Obtained);
  EXPECT_EQ(Status(ItemType::Skin, 2), "Purple") << "the stored text is left for whoever can mend it";
}

TEST_F(ShopTest, AKindWithNothingSelectedGetsItemZeroBack) {
  store.SetInt(Keys::FirstTimeInShop, 1);
  store.SetString(Keys::TrailPanelItem(0), "Obtained");
  store.SetString(Keys::TrailPanelItem(4), "Obtained");
  engine::LogCapture log;
  LoadMainPanel();
  // Skins and money symbols have nothing saved here either, so the test asks whether the message
  // is there and not how often.
  EXPECT_TRUE(log.Has("SHOP_NOTHING_SELECTED"));
  EXPECT_EQ(Status(ItemType::Trail, 0), "Selected");
  EXPECT_EQ(Status(ItemType::Trail, 4), "Obtained");
}

TEST_F(ShopTest, EverySelectionLeavesExactlyOneSelectedItemAndARewardNeverUnselects) {
  store.SetInt(Keys::FirstTimeInShop, 1);
  store.SetString(Keys::SkinPanelItem(0), "Selected");
  // With skins 0 and 6 both marked Selected, choosing skin 3 must demote every other Selected
  // item. Stopping at the first one found would leave two in use.
  store.SetString(Keys::SkinPanelItem(6), "Selected");  // damage: two in use
  LoadMainPanel();
  shop().ChangeSelectedSkinPanelItem(3);
  int selected = 0;
  for (int i = 0; i < 8; ++i) selected += ShopController::ReadStatus(ItemType::Skin, i) == Status::Selected ? 1 : 0;
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(Status(ItemType::Skin, 3), "Selected");
  EXPECT_EQ(Status(ItemType::Skin, 6), "Obtained");

  // A chest or wheel paying out the skin in use keeps it in use; another becomes owned.
  ShopController::StoreObtained(ItemType::Skin, 3);
  ShopController::StoreObtained(ItemType::Skin, 7);
  EXPECT_EQ(Status(ItemType::Skin, 3), "Selected");
  EXPECT_EQ(Status(ItemType::Skin, 7), "Obtained");

  engine::LogCapture log;
  // Skins run from 0 to 7, so 8 is the first index that does not exist.
  shop().ChangeSelectedSkinPanelItem(8);
  EXPECT_TRUE(log.Has("SHOP_ITEM_UNKNOWN"));
  EXPECT_EQ(Status(ItemType::Skin, 3), "Selected") << "an unknown item leaves the choice as it was";
}

TEST_F(ShopTest, PetLegsFollowTheRemoteSwitch) {
  // The switch arrives as the text "false", not as a JSON boolean.
  SetRemote(R"({"Collectable_Pet_Leg_Status": "false"})");
  LoadMainPanel();
  // The argument true brings in inactive objects, which matters because pets not in use are
  // switched off. The check that follows keeps the loop from passing on an empty list.
  const auto pets = world.scene.FindObjectsOfType<Scripts::Main::PetBody>(true);
  ASSERT_FALSE(pets.empty());
  for (const auto* pet : pets) EXPECT_FALSE(pet->foot->activeSelf());
}

}  // namespace
}  // namespace Kavrin::Testing
