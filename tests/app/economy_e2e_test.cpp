// Upgrades and the shop end to end: the built digitrunner binary runs headless with a scenario
// script on a data folder prepared as a saved game would be, taps the buttons and tiles by name
// as a finger would, and the test reads the dumps and events of its JSON-lines log.
#include "tests/app/saved_game_e2e.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace app {
namespace {

using engine::Json;
using EconomyE2E = testing::SavedGameE2E;
using testing::Advert;
using testing::Dump;
using testing::kThroughAdvert;
using testing::Tap;
using testing::Wait;

// Follows one price ladder end to end: three purchases at 400, 700 and 1200 take upgrade 2 from Lv
// 1 to Lv 4 and leave 5000 - 2300 = 2700. The 0.3 s waits separate the taps on the same button.
TEST_F(EconomyE2E, StartCountBoughtThreeTimesWithMoneyStartsTheNumberAtThirty) {
  Save("Money", 5000);
  const testing::GameRun run = Play({Dump("before"), Tap("upgradeButton2"), Wait(0.3), Tap("upgradeButton2"), Wait(0.3),
                                     Tap("upgradeButton2"), Wait(0.3), Dump("after")});
  const Json before = DumpOf(run, "before");
  // With 5000 in the purse every upgrade is affordable, so each button must show its price face;
  // the empty purse in the next test gives the advert face instead.
  for (const Json& button : before["upgrades"]) {
    EXPECT_EQ(button.value("label", ""), "Lv 1");
    EXPECT_EQ(button.value("price", ""), "400");
    EXPECT_EQ(button.value("face", ""), "price");
  }
  const Json after = DumpOf(run, "after");
  const Json& start = after["upgrades"][2];
  EXPECT_EQ(start.value("level", 0), 4);
  // The upgrade's effect reads 31 while the player's number is 30: the two differ by one, so they
  // are pinned separately.
  EXPECT_EQ(start.value("effect", 0), 31);
  EXPECT_EQ(start.value("label", ""), "Lv 4");
  EXPECT_EQ(after["player"].value("myValue", 0), 30);
  // The same 2700 is checked in the live state, in the store and on the top bar, so a purchase
  // that is charged but not saved or not redrawn fails here.
  EXPECT_EQ(after.value("money", 0), 5000 - 400 - 700 - 1200);
  EXPECT_EQ(after["store"].value("Money", 0), 2700);
  EXPECT_EQ(after["labels"].value("lvlText2", ""), "Lv 4") << "what the button reads";
  EXPECT_EQ(after["labels"].value("moneyText", ""), "2700") << "the top bar";
  std::vector<int> paid;
  for (const Json& e : run.OfType("analytics"))
    if (e.value("event", "") == "transaction") paid.push_back(e.value("amount", 0));
  // ElementsAre fixes count and order as well as the amounts: one transaction per purchase, each
  // logged as a negative number.
  EXPECT_THAT(paid, ::testing::ElementsAre(-400, -700, -1200));
}

TEST_F(EconomyE2E, AFreshPurseShowsAdvertFacesAndAnAdvertFireRateReportsHalfItsLevel) {
  // This counter is separate from the level on the button: with 6 saved here, one upgrade still
  // brings button 3 only to level 2. The 6 shows up in the event alone, as 6 / 2 = 3.
  Save("upgrade3_level", 6);
  const testing::GameRun run =
      Play({Dump("fresh"), Advert("finish"), Tap("upgradeButton3"), kThroughAdvert, Dump("after")});
  // Held: a range-for over a member of the returned dump would read it after it is gone.
  const Json fresh = DumpOf(run, "fresh");
  for (const Json& button : fresh["upgrades"]) EXPECT_EQ(button.value("face", ""), "advert");
  const std::vector<Json> events = Custom(run, "RW_FireRate_Upgrade");
  // An assertion rather than an expectation, because the lines below index the first event.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["params"].value("Upgrade_Level", 0), 3);
  EXPECT_EQ(events[0].value("level", 0), 2);
  const Json after = DumpOf(run, "after");
  // The store counts from zero and the dump from one, so a single upgrade reads 1 here and 2 on
  // the button.
  EXPECT_EQ(after["store"].value("FireRateLevel", 0), 1);
  EXPECT_EQ(after["upgrades"][3].value("level", 0), 2);
}

TEST_F(EconomyE2E, LevelNineteenBoughtTurnsTheButtonToGreyMax) {
  Save("Money", 40000);
  // One purchase away from the cap: the first tap pays 30400 and reaches Lv 20, and the second
  // must change nothing, leaving 40000 - 30400 = 9600.
  Save("upgrade0_levelbutton", 19);
  const testing::GameRun run = Play({Tap("upgradeButton0"), Dump("max"), Tap("upgradeButton0"), Dump("again")});
  const Json max = DumpOf(run, "max");
  const Json& bullet = max["upgrades"][0];
  EXPECT_EQ(bullet.value("label", ""), "Lv 20");
  EXPECT_EQ(bullet.value("price", ""), "MAX");
  EXPECT_TRUE(bullet.value("grey", false));
  EXPECT_EQ(DumpOf(run, "again").value("money", 0), 40000 - 30400);
}

TEST_F(EconomyE2E, AMoneySymbolTakenInTheShopIsSelectedAndTheOldOneKept) {
  // Tapping the item only previews it; the free button takes it. The advert's outcome is set
  // before that tap, since the tap is what starts the advert.
  const testing::GameRun run =
      Play({Tap("buttonShop"), Dump("open"), Tap("shopTab2"), Tap("moneyPanelItem3"), Dump("preview"), Advert("finish"),
            Tap("freeButton"), kThroughAdvert, Tap("backButton"), Dump("closed")});
  const Json open = DumpOf(run, "open");
  EXPECT_THAT(open["panels"], ::testing::Contains("shopPanel"));
  EXPECT_EQ(open["shop"]["skins"][0], "Selected");
  EXPECT_EQ(open["shop"]["trails"][0], "Selected");
  // "Unlocked" means on offer but not yet owned. Taking item 3 moves it from Unlocked to Selected,
  // and the item it replaces becomes Obtained, not Unlocked again.
  EXPECT_EQ(
      open["shop"]["money"],
      Json::parse(R"(["Selected","Unlocked","Unlocked","Unlocked","Unlocked","Unlocked","Unlocked","Unlocked"])"));
  EXPECT_EQ(open["shop"]["pets"][0], "Locked");
  // The default of -1 is no valid index, so a missing field cannot pass for an item.
  EXPECT_EQ(DumpOf(run, "preview")["shop"].value("shownMoney", -1), 3);

  const Json closed = DumpOf(run, "closed");
  EXPECT_EQ(closed["shop"]["money"][3], "Selected");
  EXPECT_EQ(closed["shop"]["money"][0], "Obtained");
  EXPECT_EQ(closed["shop"]["selected"].value("money", -1), 3);
  EXPECT_THAT(closed["panels"], ::testing::Contains("panelMain"));
  EXPECT_THAT(closed["panels"], ::testing::Not(::testing::Contains("shopPanel")));
  ASSERT_EQ(Custom(run, "RW_Currency").size(), 1u);
  EXPECT_EQ(Custom(run, "RW_Shop_Item")[0]["params"].value("Currency_ID", -1), 3);
}

TEST_F(EconomyE2E, ClosingTheShopAfterTryingASkinPutsTheSelectedOneBack) {
  Save("SkinPanelItem_2", std::string("Unlocked"));
  // Pet 0 is Locked on a fresh save, as the test above shows, so it is seeded as Unlocked to let
  // the advert button be tried on it.
  Save("PetPanelItem_0", std::string("Unlocked"));
  const testing::GameRun run =
      Play({Tap("buttonShop"), Tap("skinPanelItem2"), Tap("backButton"), Dump("menu"), Tap("buttonPetShop"),
            Dump("pets"), Advert("skip"), Tap("petPanelFreeButton"), kThroughAdvert, Dump("refused")});
  const Json menu = DumpOf(run, "menu");
  // Trying a skin on must not grant it: its state stays Unlocked and the selection stays at skin
  // 0.
  EXPECT_EQ(menu["shop"]["skins"][2], "Unlocked");
  EXPECT_EQ(menu["shop"]["selected"].value("skin", -1), 0);
  EXPECT_THAT(DumpOf(run, "pets")["panels"], ::testing::Contains("petShopPanel"));
  EXPECT_EQ(DumpOf(run, "refused")["shop"]["pets"][0], "Unlocked") << "a skipped advert gives nothing";
}

// From the main panel to a win whose level end opens the chest room (the third key was held).
const std::vector<std::string> kToChestRoom = {Tap("buttonPlay"), R"({"console": "win"})", Wait(2.5)};

TEST_F(EconomyE2E, TheFirstChestRoomGivesSkinOneForTheSecondChestAndNothingAfterTheThirdKey) {
  Save("isChestAvailable", 1);
  std::vector<std::string> steps = kToChestRoom;
  // Three chests use up the three keys. The purse is then set to 0 before a fourth chest is
  // tapped, so even a small payout from that tap would show in the "offer" dump.
  steps.insert(steps.end(), {Dump("room"), Tap("chestButton0"), Tap("chestButton4"), Tap("chestButton8"),
                             Dump("opened"), R"({"console": "money 0"})", Tap("chestButton1"), Wait(2.5), Dump("offer"),
                             Tap("noThanksButton"), Wait(0.5), Dump("closed")});
  const testing::GameRun run = Play(steps);
  const Json room = DumpOf(run, "room")["chestRoom"];
  EXPECT_TRUE(room.value("open", false));
  EXPECT_EQ(room["best"], Json::parse(R"({"kind": "skin", "index": 1})"));
  // Counted from one: the second chest opened holds the best prize, whichever chest is tapped.
  EXPECT_EQ(room.value("winningClick", 0), 2);
  const Json opened = DumpOf(run, "opened");
  EXPECT_EQ(opened["store"].value("SkinPanelItem_1", ""), "Obtained");
  EXPECT_EQ(opened["chestRoom"].value("opened", 0), 3);
  const int paid = opened.value("money", 0);
  // Only two of the three chests pay money, as the second gives the skin, so 40 to 58 is the sum
  // of two payouts.
  EXPECT_GE(paid, 40);
  EXPECT_LE(paid, 58);
  // Zero is the expected amount, so the default is -1; otherwise a dump without the field would
  // pass.
  EXPECT_EQ(DumpOf(run, "offer").value("money", -1), 0) << "no chest is opened without a key";
  EXPECT_THAT(DumpOf(run, "closed")["panels"], ::testing::Not(::testing::Contains("chestRoomPanel")));
}

TEST_F(EconomyE2E, AWheelOfTenThousandsPaysExactlyTenThousandOnce) {
  std::string list;
  // All fourteen entries are alike, so the payout is 10000 wherever the wheel stops and the test
  // does not depend on the spin's outcome.
  for (int i = 0; i < 14; ++i) list += "0:10000*";
  const testing::GameRun run =
      Play({Tap("buttonSpinner"), Wait(0.3), Dump("idle"), Advert("finish"), Tap("buttonSpin"), kThroughAdvert,
            Wait(14), Dump("paid"), Wait(3), Dump("later"), Tap("rewardSpinBack"), Dump("back")},
           R"({"Spinner_Reward_Sort": ")" + list + R"("})");
  EXPECT_THAT(DumpOf(run, "idle")["panels"], ::testing::Contains("rewardSpinObject"));
  const Json paid = DumpOf(run, "paid");
  // The wheel must have come to rest within the 14 s wait, or the sums below would be read
  // mid-spin.
  EXPECT_TRUE(paid["wheel"].value("resting", false));
  EXPECT_GE(paid["wheel"].value("paidSegment", -1), 0);
  EXPECT_EQ(paid.value("money", 0), 10000);
  EXPECT_EQ(paid["store"].value("Money", 0), 10000);
  // Read 3 s after the first payout: a second one would make it 20000.
  EXPECT_EQ(DumpOf(run, "later").value("money", 0), 10000) << "one payout a spin";
  EXPECT_THAT(DumpOf(run, "back")["panels"], ::testing::Contains("panelMain"));
  int ticks = 0;
  for (const Json& e : run.OfType("haptic")) ticks += e.value("preset", "") == "SoftImpact" ? 1 : 0;
  // Only a lower bound, so the test does not pin the exact number of pegs passed.
  EXPECT_GT(ticks, 10) << "the ticker ticked as the pegs went by";
}

}  // namespace
}  // namespace app
