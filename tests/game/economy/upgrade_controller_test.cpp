// The upgrade buttons on the real game scene: faces and prices by money, purchases with money
// (keys, money, transaction, event, haptic, the player's values), the last buyable level and
// MAX, advert purchases and refusals, and price lists too short to price a level.
#include "economy/upgrade_controller.h"
#include "core/settings_keys.h"
#include "player/player_controller.h"
#include "tests/game/ui/ui_fixture.h"

#include "engine/core/log.h"
#include "engine/render/presentation.h"

#include <gmock/gmock.h>

#include <string>

namespace Kavrin::Testing {
namespace {

namespace Keys = Core::Keys;
using Scripts::Main::PlayerController;

// Buys upgrades by tapping and follows each purchase through the saved keys, the money, the
// events, the button's face and the player. Two saved numbers belong to each upgrade:
// UpgradeLevelButton is the level the button shows and prices by, and UpgradeLevel is the value
// the upgrade has reached, which for start count grows by 10 a step.
class UpgradeTest : public UIFlowFixture {
 protected:
  // The main panel of level 2 (the first level keeps the upgrades out of the way), ready for
  // taps, with `money` saved before the load.
  void LoadWithMoney(int money) {
    store.SetInt(Keys::LastLevel, 1);
    store.SetInt(Keys::Money, money);
    LoadPastLoadingScreen();
  }
  [[nodiscard]] static UpgradeController& upgrades() { return *UpgradeController::Instance; }
  [[nodiscard]] std::string Text(const std::string& name) const {
    return Object(name).GetComponent<engine::Label>()->text;
  }
  // Names in the order they were sent. An event without a name appears as an empty string, so it
  // still upsets a comparison.
  [[nodiscard]] std::vector<std::string> CustomEvents() const {
    std::vector<std::string> names;
    for (const engine::Json& e : Analytics("custom")) names.push_back(e.value("name", ""));
    return names;
  }
  // Taps button i and lets an advert it asks for end as `answer`.
  void TapWithAdvert(int i, const char* answer) {
    // The queued answer matters only if the tap asks for an advert. If none opens, the loop below
    // ends at once.
    ads.SetNextResult(*engine::ParseAdvertAnswer(answer));
    ASSERT_TRUE(Tap("upgradeButton" + std::to_string(i)));
    for (int f = 0; f < 3600 && ads.showing(); ++f) Step();
    Seconds(0.3);
  }
};

struct FaceCase {
  int money;
  bool advertFace;
};

// Takes its parameter through WithParamInterface because UpgradeTest already brings in the test
// base class, and TestWithParam would bring in a second one.
class UpgradeFaces : public UpgradeTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(UpgradeFaces, EveryButtonShowsLevelOneAndThePriceOrTheAdvertByMoney) {
  LoadWithMoney(GetParam().money);
  for (int i = 0; i < UpgradeController::kUpgradeCount; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(Text("lvlText" + n), "Lv 1") << i;
    EXPECT_EQ(upgrades().ShowsAdvertFace(i), GetParam().advertFace) << i;
    // The price and the advert never share a button: whichever face is on, the price part follows
    // it.
    EXPECT_EQ(Shown("priceButton" + n), !GetParam().advertFace) << i;
    if (!GetParam().advertFace) {
      EXPECT_EQ(Text("moneyText" + n), "400") << i;
    }
    EXPECT_FALSE(Shown("grayFilter" + n)) << i;
  }
}

// 399 and 400 sit on either side of the first price, so having exactly the price must count as
// enough. 0 and 100000 cover the far ends.
INSTANTIATE_TEST_SUITE_P(UpgradeController, UpgradeFaces,
                         ::testing::Values(FaceCase{0, true}, FaceCase{399, true}, FaceCase{400, false},
                                           FaceCase{100000, false}));

TEST_F(UpgradeTest, ThreeStartCountPurchasesRaiseTheStartNumberByTheIncrementAndPayEachPrice) {
  LoadWithMoney(5000);
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(Tap("upgradeButton2"));
    Seconds(0.2);  // the dollar sign lands and the player takes the new start count
  }
  // The shown level goes from 1 to 4 in three steps, while the value goes 1, 11, 21, 31.
  EXPECT_EQ(store.GetInt(Keys::UpgradeLevelButton(2), 0), 4);
  EXPECT_EQ(store.GetInt(Keys::UpgradeLevel(2), 0), 31);
  // The player starts at one less than the saved value: 31 gives 30.
  EXPECT_EQ(PlayerController::Instance->myValue, 30);
  EXPECT_EQ(Text("lvlText2"), "Lv 4");
  EXPECT_EQ(Text("moneyText2"), "1900") << "the next step's price";

  // Each step has its own price: 400, 700 and 1200 come to 2300, which leaves 2700. The fourth
  // step costs 1900.
  const int left = 5000 - 400 - 700 - 1200;
  EXPECT_EQ(data().Money(), left);
  EXPECT_EQ(store.GetInt(Keys::Money, 0), left) << "saved at once";
  EXPECT_EQ(Text("moneyText"), std::to_string(left)) << "the top bar follows at once";

  const std::vector<engine::Json> payments = Analytics("transaction");
  ASSERT_EQ(payments.size(), 3u);
  // Money spent is reported as a negative amount, and `final` is the balance after that payment,
  // so the third one carries 2700.
  EXPECT_EQ(payments[2].value("amount", 0), -1200);
  EXPECT_EQ(payments[2].value("final", 0), left);
  EXPECT_EQ(payments[2].value("source", ""), "upgrade2_price");
  EXPECT_EQ(payments[2].value("currency", ""), "money");
  const std::vector<engine::Json> events = Analytics("custom");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2].value("name", ""), "StartCount_Upgrade");
  EXPECT_EQ(events[2]["params"].value("StartCount_Upgrade", 0), 31);
  EXPECT_EQ(events[2].value("level", 0), 2);
  EXPECT_THAT(HapticPresets(), ::testing::Contains("MediumImpact"));
  // The search includes inactive objects, so a sign that was merely hidden and not removed would
  // fail too.
  EXPECT_EQ(world.scene.FindIncludingInactive("DollarSign"), nullptr) << "each sign is gone once it landed";
}

TEST_F(UpgradeTest, BulletCountReachesThePlayerAtOnceFireRateOnlyOnTheNextLoad) {
  LoadWithMoney(1000);
  PlayerController& player = *PlayerController::Instance;
  const float fireRate = player.fireRate;
  // Compared with its value before the tap, so plays during the load do not disturb the check.
  const int levelUps = upgrades().levelUpParticle->playCount;
  ASSERT_TRUE(Tap("upgradeButton0"));
  EXPECT_EQ(player.myBulletValue, 2);
  EXPECT_EQ(upgrades().levelUpParticle->playCount, levelUps + 1);
  EXPECT_EQ(upgrades().upgradeFeedback->plays, 1);
  ASSERT_TRUE(Tap("upgradeButton3"));
  // The purchase itself goes through and is saved as 2. What waits is passing it on to the player.
  EXPECT_EQ(store.GetInt(Keys::UpgradeLevel(3), 0), 2);
  EXPECT_FLOAT_EQ(player.fireRate, fireRate) << "bought with money, fire rate waits for the next level";
  // Two purchases at the first price: 1000 - 400 - 400 = 200.
  EXPECT_EQ(data().Money(), 200);
}

TEST_F(UpgradeTest, EachUpgradeChargesItsOwnPriceList) {
  // The list has 19 prices, 50 to 230 in steps of 10, one for each level that can be bought from.
  // Only income is overridden.
  SetRemote(R"({"UpgradePrice_Income": "50*60*70*80*90*100*110*120*130*140*150*160*170*180*190*200*210*220*230"})");
  // 399 is one short of the default 400 but covers the 50 for income, so the two buttons must show
  // different faces: 399 - 50 = 349.
  LoadWithMoney(399);
  EXPECT_EQ(Text("moneyText1"), "50");
  EXPECT_TRUE(upgrades().ShowsAdvertFace(0)) << "bullet count keeps the default 400";
  ASSERT_TRUE(Tap("upgradeButton1"));
  EXPECT_EQ(data().Money(), 349);
  EXPECT_EQ(store.GetInt(Keys::UpgradeLevel(1), 0), 2);
  EXPECT_EQ(Text("moneyText1"), "60");
}

TEST_F(UpgradeTest, LevelNineteenStillHasAPriceThenTheButtonReadsMaxTurnsGreyAndTakesNoMoney) {
  // Only the shown level is seeded, as the price and MAX depend on it and not on the upgrade's
  // value.
  store.SetInt(Keys::UpgradeLevelButton(4), 19);
  LoadWithMoney(100000);
  EXPECT_EQ(Text("moneyText4"), "30400");
  ASSERT_TRUE(Tap("upgradeButton4"));
  EXPECT_EQ(data().Money(), 100000 - 30400);
  EXPECT_EQ(Text("lvlText4"), "Lv 20");
  EXPECT_EQ(Text("moneyText4"), "MAX");
  EXPECT_TRUE(Shown("grayFilter4"));
  EXPECT_EQ(Object("upgradeButton4").GetComponent<engine::Image>()->color, upgrades().grayBgSprites[4].colour);

  // 69600 is left, more than twice the last price, so it is the level that stops this purchase and
  // not a lack of money.
  ASSERT_TRUE(Tap("upgradeButton4"));
  EXPECT_EQ(data().Money(), 100000 - 30400) << "MAX takes nothing";
  EXPECT_EQ(store.GetInt(Keys::UpgradeLevelButton(4), 0), 20);
}

TEST_F(UpgradeTest, StartCountForAnAdvertAddsTheIncrementAndKeepsTheAdvertFaceWhileMoneyIsShort) {
  LoadWithMoney(0);
  TapWithAdvert(2, "finish");
  // One advert gives the same step as one payment: 1 + 10 = 11, and the player starts at 10.
  EXPECT_EQ(store.GetInt(Keys::UpgradeLevel(2), 0), 11);
  EXPECT_EQ(store.GetInt(Keys::UpgradeLevelButton(2), 0), 2);
  EXPECT_EQ(PlayerController::Instance->myValue, 10);
  EXPECT_TRUE(upgrades().ShowsAdvertFace(2)) << "the redraw after the grant finds the money short again";
  EXPECT_EQ(data().Money(), 0);
  EXPECT_THAT(CustomEvents(), ::testing::ElementsAre("RW_StartCount_Upgrade"));
  // Upgrade_Level carries the saved value 11, not the level 2 that the button shows.
  EXPECT_EQ(Analytics("custom")[0]["params"].value("Upgrade_Level", 0), 11);
  EXPECT_THAT(Analytics("transaction"), ::testing::IsEmpty()) << "no money changes hands";
}

TEST_F(UpgradeTest, FireRateForAnAdvertReportsHalfTheNewLevelAndReachesThePlayer) {
  store.SetInt(Keys::UpgradeLevel(3), 6);
  LoadWithMoney(0);
  const float fireRate = PlayerController::Instance->fireRate;
  TapWithAdvert(3, "finish");
  EXPECT_EQ(store.GetInt(Keys::UpgradeLevel(3), 0), 7);
  EXPECT_EQ(store.GetInt(Keys::FireRateLevel, 0), 1);
  ASSERT_EQ(Analytics("custom").size(), 1u);
  EXPECT_EQ(Analytics("custom")[0].value("name", ""), "RW_FireRate_Upgrade");
  // Half of 7 in whole numbers is 3. An odd level is used so that the rounding is tested as well.
  EXPECT_EQ(Analytics("custom")[0]["params"].value("Upgrade_Level", 0), 3);
  // Unlike a purchase with money, the advert passes the new rate to the player without waiting for
  // a load.
  EXPECT_NE(PlayerController::Instance->fireRate, fireRate);
}

class UpgradeRefusedAdvert : public UpgradeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UpgradeRefusedAdvert, ChangesNothing) {
  LoadWithMoney(100);
  // Taken after the load, which writes keys of its own, such as the shop's first-start statuses.
  const engine::Json before = store.ToJson();
  TapWithAdvert(0, GetParam());
  EXPECT_EQ(store.ToJson(), before);
  EXPECT_TRUE(upgrades().ShowsAdvertFace(0));
  EXPECT_THAT(CustomEvents(), ::testing::IsEmpty());
}

// Two ways an advert can end without a reward. Having no advert to show at all is a separate case,
// tested next.
INSTANTIATE_TEST_SUITE_P(UpgradeController, UpgradeRefusedAdvert, ::testing::Values("skip", "none"));

TEST_F(UpgradeTest, NoAdvertAvailableChangesNothing) {
  ads.SetAvailable(false);
  LoadWithMoney(100);
  const engine::Json before = store.ToJson();
  ASSERT_TRUE(Tap("upgradeButton1"));
  // Waits well past the tap, so a grant that came late would still be caught.
  Seconds(6.0);
  EXPECT_EQ(store.ToJson(), before);
}

TEST_F(UpgradeTest, AShortPriceListMakesTheLevelsItCannotPriceMaxAndLogsOnce) {
  SetRemote(R"({"UpgradePrice_Range": "100*200*300"})");
  // Three prices cover levels 1 to 3. At level 3 the button asks 300, and the purchase leads to
  // level 4, which has no price and so reads MAX long before level 20.
  store.SetInt(Keys::UpgradeLevelButton(4), 3);
  engine::LogCapture log;
  LoadWithMoney(10000);
  EXPECT_EQ(Text("moneyText4"), "300");
  ASSERT_TRUE(Tap("upgradeButton4"));
  EXPECT_EQ(Text("lvlText4"), "Lv 4");
  EXPECT_EQ(Text("moneyText4"), "MAX");
  EXPECT_TRUE(Shown("grayFilter4"));
  ASSERT_TRUE(Tap("upgradeButton4"));
  // 10000 - 300 = 9700: the second tap takes nothing, although there is plenty of money.
  EXPECT_EQ(data().Money(), 9700) << "an unpriceable level is not sold";
  // The button is drawn and tapped more than once with the price missing, yet the message may
  // appear a single time.
  EXPECT_EQ(log.Count("UPGRADE_PRICE_MISSING"), 1);
}

}  // namespace
}  // namespace Kavrin::Testing
