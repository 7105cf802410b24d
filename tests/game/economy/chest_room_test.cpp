// The chest room on the real game scene: the best reward picked from the order, the winning
// click per room, small payouts, the three-more advert (twice at most), taps that must do
// nothing, the self-close after the ninth chest, gold and exhausted orders, and bad lists.
#include "core/settings_keys.h"
#include "economy/chest_room_controller.h"
#include "tests/game/ui/ui_fixture.h"

#include "engine/core/log.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Kavrin::Testing {
namespace {

namespace Keys = Core::Keys;

class ChestRoomTest : public UIFlowFixture {
 protected:
  // The room opened on level 4's main panel, grown in.
  void OpenRoom() {
    store.SetInt(Keys::LastLevel, 3);
    LoadPastLoadingScreen();
    Object("chestRoomPanel").SetActive(true);
    Seconds(0.35);
  }
  [[nodiscard]] ChestRoomController& room() const {
    return *Object("chestRoomPanel").GetComponent<ChestRoomController>();
  }
  // Opens chest i and returns what it paid.
  int Open(int i) {
    const int before = data().Money();
    EXPECT_TRUE(Tap("chestButton" + std::to_string(i))) << i;
    return data().Money() - before;
  }
  void AnswerThreeMore(const char* answer) {
    Seconds(0.7);  // the offer has grown in
    ads.SetNextResult(*engine::ParseAdvertAnswer(answer));
    ASSERT_TRUE(Tap("getThreeMoreButton"));
    for (int f = 0; f < 3600 && ads.showing(); ++f) Step();
    Seconds(0.6);
  }
  [[nodiscard]] bool On(const std::string& name) const { return Object(name).activeSelf(); }
};

TEST_F(ChestRoomTest, FirstRoomOffersSkinOneAndTheSecondChestWinsIt) {
  OpenRoom();
  EXPECT_EQ(store.GetInt(Keys::ChestLevel), 1);
  EXPECT_EQ(store.GetInt(Keys::RewardSort), 1);
  EXPECT_TRUE(On("topBestRewardIcon"));
  EXPECT_EQ(room()._selectedSkinIndex, 1);

  const int first = Open(0);
  EXPECT_GE(first, 20);
  EXPECT_LE(first, 29);
  EXPECT_EQ(Object("goldRewardAmount0").GetComponent<engine::Label>()->text, std::to_string(first));
  EXPECT_EQ(Open(4), 0) << "the second chest opened is the winner, whichever it is";
  EXPECT_TRUE(On("bestReward4"));
  EXPECT_EQ(store.GetString(Keys::SkinPanelItem(1)), "Obtained");
  EXPECT_EQ(Object("bestRewardIcon4").GetComponent<engine::Image>()->sprite,
            Object("topBestRewardIcon").GetComponent<engine::Image>()->sprite);
  const int third = Open(8);
  EXPECT_GE(third, 20);
  EXPECT_LE(third, 29);
  EXPECT_EQ(store.GetInt(Keys::Money), data().Money()) << "saved at once";
  EXPECT_FALSE(On("chestIcon0"));
  const std::vector<std::string> haptics = HapticPresets();
  EXPECT_EQ(std::count(haptics.begin(), haptics.end(), "RigidImpact"), 3);
}

TEST_F(ChestRoomTest, SecondRoomNeedsTheThreeMoreAdvertAndUsesUpItsPlaceInTheOrder) {
  store.SetInt(Keys::ChestLevel, 1);
  store.SetInt(Keys::RewardSort, 1);
  store.SetString(Keys::SkinPanelItem(1), "Obtained");
  OpenRoom();
  EXPECT_EQ(room().WinningClick(), 4);
  EXPECT_EQ(room()._selectedSkinIndex, 2);
  EXPECT_EQ(store.GetInt(Keys::RewardSort), 2) << "the place is used whether the prize is won or not";
  for (int i = 0; i < 3; ++i) EXPECT_GT(Open(i), 0);
  EXPECT_EQ(store.GetString(Keys::SkinPanelItem(2), "Locked"), "Locked");

  EXPECT_EQ(Open(3), 0) << "out of keys: the tap does nothing";
  EXPECT_TRUE(On("chestIcon3"));
  EXPECT_TRUE(On("getThreeMoreButton"));
  AnswerThreeMore("skip");
  EXPECT_EQ(room()._rewardedCount, 0);
  EXPECT_TRUE(On("getThreeMoreButton")) << "a refused advert leaves the offer open";

  AnswerThreeMore("finish");
  EXPECT_EQ(room()._rewardedCount, 1);
  EXPECT_FALSE(On("getThreeMoreButton"));
  EXPECT_FALSE(On("noThanksButton"));
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(On("chestRoomKey" + std::to_string(k)));
  ASSERT_EQ(Analytics("custom").size(), 1u);
  EXPECT_EQ(Analytics("custom")[0].value("name", ""), "RW_Chest_ThreeMore");
  EXPECT_EQ(Analytics("custom")[0].value("level", 0), 4);
  EXPECT_EQ(Open(3), 0) << "the fourth chest wins skin 2";
  EXPECT_EQ(store.GetString(Keys::SkinPanelItem(2)), "Obtained");
  room().ButtonClicked(3);  // a second tap on an opened chest, were one to get through
  EXPECT_EQ(room()._totalClickCount, 4);
}

TEST_F(ChestRoomTest, ItemsNotLockedAreSkippedInTheOrder) {
  store.SetString(Keys::SkinPanelItem(1), "Unlocked");
  store.SetString(Keys::SkinPanelItem(2), "Obtained");
  store.SetString(Keys::SkinPanelItem(3), "Selected");
  OpenRoom();
  EXPECT_EQ(room()._selectedSkinIndex, 4);
  EXPECT_EQ(store.GetInt(Keys::RewardSort), 4);
}

TEST_F(ChestRoomTest, RoomsPastTheClickListUseItsLastEntry) {
  store.SetInt(Keys::ChestLevel, 35);
  OpenRoom();
  EXPECT_EQ(room()._chestLevel, 35);
  EXPECT_EQ(room().WinningClick(), 8);
}

TEST_F(ChestRoomTest, AfterTwoThreeMoreAdvertsTheNinthChestClosesTheRoom) {
  store.SetInt(Keys::ChestLevel, 6);  // winning click 7
  OpenRoom();
  for (int turn = 0; turn < 3; ++turn) {
    for (int i = 0; i < 3; ++i) Open(turn * 3 + i);
    if (turn < 2) AnswerThreeMore("finish");
  }
  EXPECT_EQ(room()._totalClickCount, 9);
  EXPECT_EQ(store.GetString(Keys::SkinPanelItem(1)), "Obtained") << "won by the seventh chest";
  EXPECT_FALSE(On("getThreeMoreButton")) << "no third offer";
  Seconds(1.9);
  EXPECT_TRUE(Shown("chestRoomPanel"));
  Seconds(0.5);
  EXPECT_FALSE(Shown("chestRoomPanel"));
}

TEST_F(ChestRoomTest, AGoldPrizePaysTheAmountShownAtTheTop) {
  store.SetInt(Keys::RewardSort, 14);  // the 2000 entry of the built-in order
  OpenRoom();
  EXPECT_TRUE(On("topBestGoldReward"));
  const int shown = std::stoi(Object("topBestGoldRewardText").GetComponent<engine::Label>()->text);
  EXPECT_GE(shown, 20);
  EXPECT_LE(shown, 29);
  Open(0);
  EXPECT_EQ(Open(1), shown);
  EXPECT_TRUE(On("bestReward1"));
}

TEST_F(ChestRoomTest, WithTheOrderUsedUpTheWinningChestPaysLikeTheOthers) {
  store.SetInt(Keys::RewardSort, 15);
  OpenRoom();
  EXPECT_FALSE(room().HasBestReward());
  EXPECT_FALSE(On("topBestRewardIcon"));
  EXPECT_FALSE(On("topBestGoldReward"));
  Open(0);
  EXPECT_GE(Open(1), 20);
  EXPECT_FALSE(On("bestReward1"));
}

TEST_F(ChestRoomTest, EmptyOrMalformedListsFallBackToTheBuiltInOnes) {
  SetRemote(R"({"Chestroom_Get_Reward_Click_Count_Array": "", "Chestroom_Reward_Sort": "1*x*3"})");
  engine::LogCapture log;
  OpenRoom();
  EXPECT_TRUE(log.Has("CHEST_LIST_FALLBACK") || log.Has("REMOTE_LIST_REJECTED"));
  EXPECT_EQ(room().WinningClick(), 2);
  EXPECT_EQ(room()._selectedSkinIndex, 1);
}

TEST_F(ChestRoomTest, EntriesThatNameNoItemAreSkipped) {
  SetRemote(R"({"Chestroom_Reward_Sort": "0*-3*9"})");
  engine::LogCapture log;
  OpenRoom();
  EXPECT_EQ(log.Count("CHEST_REWARD_ENTRY_BAD"), 2);
  EXPECT_EQ(room()._selectedTrailIndex, 2);
  EXPECT_EQ(store.GetInt(Keys::RewardSort), 3);
}

TEST_F(ChestRoomTest, NoThanksClosesOnceEvenWhenTappedTwice) {
  OpenRoom();
  for (int i = 0; i < 3; ++i) Open(i);
  Seconds(2.3);
  ASSERT_TRUE(Tap("noThanksButton"));
  room().NoThanksButton();
  Seconds(0.35);
  EXPECT_FALSE(Shown("chestRoomPanel"));
  Seconds(2.1);
  EXPECT_TRUE(Shown("panelLevelEndPopup") || Shown("panelMain"));
}

}  // namespace
}  // namespace Kavrin::Testing
