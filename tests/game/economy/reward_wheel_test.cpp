// The reward wheel on the real game scene: how segment entries read, the spin for an advert,
// the ticker's ticks, one payout when the wheel rests (money, skin, nothing), leaving it, and
// lists that are short or damaged.
#include "core/settings_keys.h"
#include "economy/daily_reward_system.h"
#include "economy/reward_item.h"
#include "economy/ticker_behaviour.h"
#include "tests/game/ui/ui_fixture.h"

#include "engine/core/log.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Kavrin::Testing {
namespace {

namespace Keys = Core::Keys;
using Kind = RewardItem::Payout::Kind;

// One row of the segment table: the raw text and the four fields Read must make of it. `damaged`
// tells a broken entry from a deliberate blank. "3:Pas" and "" both give Kind::Nothing with value
// 0, yet only the empty one counts as damaged.
struct EntryCase {
  const char* entry;
  Kind kind;
  int value;
  const char* label;
  bool damaged;
};

class SegmentEntries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(SegmentEntries, ReadAsTheyPay) {
  const EntryCase& c = GetParam();
  // Both limits are 8 for every row, which makes 8 the first index out of range: "1:Skin:8" must
  // come back damaged while "1:Skin:2" pays skin 2.
  const RewardItem::Payout payout = RewardItem::Read(c.entry, 8, 8);
  EXPECT_EQ(payout.kind, c.kind);
  EXPECT_EQ(payout.value, c.value);
  EXPECT_EQ(payout.label, c.label);
  EXPECT_EQ(payout.damaged, c.damaged);
}

// The good forms come first, one for each kind, then the ways an entry can break: empty, no
// amount, text for a number, a negative amount, no index, an index past the limit. Each broken row
// falls back to the same Nothing, 0, "EMPTY". Trail 0 is refused too, although 0 lies below the
// limit.
INSTANTIATE_TEST_SUITE_P(RewardItem, SegmentEntries,
                         ::testing::Values(EntryCase{"0:750", Kind::Money, 750, "750", false},
                                           EntryCase{"1:Skin:2", Kind::Skin, 2, "Skin", false},
                                           EntryCase{"2:Trail:1", Kind::Trail, 1, "Trail", false},
                                           EntryCase{"3:Pas", Kind::Nothing, 0, "Pas", false},
                                           EntryCase{"", Kind::Nothing, 0, "EMPTY", true},
                                           EntryCase{"0:", Kind::Nothing, 0, "EMPTY", true},
                                           EntryCase{"0:lots", Kind::Nothing, 0, "EMPTY", true},
                                           EntryCase{"0:-5", Kind::Nothing, 0, "EMPTY", true},
                                           EntryCase{"1:Skin", Kind::Nothing, 0, "EMPTY", true},
                                           EntryCase{"1:Skin:8", Kind::Nothing, 0, "EMPTY", true},
                                           EntryCase{"2:Trail:0", Kind::Nothing, 0, "EMPTY", true}));

// Tests put saved values and the remote list in place first, then call OpenWheel, which loads the
// scene, then Spin, and finally compare the wheel's own state with the store and the labels.
class RewardWheelTest : public UIFlowFixture {
 protected:
  // Level 2's main panel, then the wheel opened by its button.
  void OpenWheel() {
    // The saved level counts from 0, so 1 means level 2.
    store.SetInt(Keys::LastLevel, 1);
    LoadPastLoadingScreen();
    // ASSERT_TRUE returns from the function it stands in, so helpers that use it have to return
    // void, and a failed tap here ends the helper, not the test that called it.
    ASSERT_TRUE(Tap("buttonSpinner"));
    Seconds(0.3);
  }
  // Reads Instance afresh on each call and needs a loaded scene, so call it after OpenWheel.
  [[nodiscard]] static DailyRewardSystem& wheel() { return *DailyRewardSystem::Instance; }
  [[nodiscard]] TickerBehaviour& ticker() const { return *Object("ticker").GetComponent<TickerBehaviour>(); }
  [[nodiscard]] std::string Text(const std::string& name) const {
    return Object(name).GetComponent<engine::Label>()->text;
  }
  // Spins for an advert answered `answer` and waits (at most a minute) for the payout.
  void Spin(const char* answer = "finish") {
    // The answer has to be queued before the tap, because the tap is what opens the advert that
    // will use it.
    ads.SetNextResult(*engine::ParseAdvertAnswer(answer));
    ASSERT_TRUE(Tap("buttonSpin"));
    // The advert is waited out first, since the wheel turns only after it. Each loop gives up
    // after 3600 frames, so something that never ends shows up as a failed check later instead of
    // a hung run.
    for (int f = 0; f < 3600 && ads.showing(); ++f) Step();
    for (int f = 0; f < 3600 && wheel().spinning(); ++f) Step();
  }
  // Every segment the same entry, so whichever stops under the ticker pays it.
  void SetAllSegments(const std::string& entry) {
    std::string list;
    // One copy for each of the 14 segments, every copy followed by the separator, the last
    // included: "3:Pas" becomes "3:Pas*3:Pas*" and so on.
    for (int i = 0; i < 14; ++i) list += entry + "*";
    SetRemote(R"({"Spinner_Reward_Sort": ")" + list + R"("})");
  }
};

TEST_F(RewardWheelTest, OpeningHidesTheMainCanvasAndTheSegmentsShowTheirEntries) {
  OpenWheel();
  EXPECT_FALSE(Shown("mainCanvas"));
  EXPECT_TRUE(Shown("rewardSpinObject"));
  EXPECT_TRUE(Shown("buttonSpin"));
  EXPECT_FALSE(Shown("rewardSpinBack"));
  EXPECT_EQ(Text("segmentLabel0"), "750");
  EXPECT_EQ(Text("segmentLabel2"), "Skin");
  EXPECT_EQ(Object("segmentIcon2").GetComponent<engine::Image>()->sprite, wheel().rewardSkinImage[1]);
  EXPECT_EQ(Text("segmentLabel4"), "Pas");
  // A Pas segment carries the money picture, so its label is what tells the player it pays
  // nothing.
  EXPECT_EQ(Object("segmentIcon4").GetComponent<engine::Image>()->sprite, wheel().rewardMoneyImage);
  Seconds(2.3);
  ASSERT_TRUE(Tap("rewardSpinNoThanks"));
  EXPECT_FALSE(Shown("rewardSpinObject"));
  EXPECT_TRUE(Shown("mainCanvas"));
  EXPECT_TRUE(Shown("buttonSpinner")) << "no spin taken: the wheel stays on offer";
}

TEST_F(RewardWheelTest, ASpinTicksSlowsToRestAndPaysTheSegmentUnderTheTickerOnce) {
  OpenWheel();
  Spin();
  // paidSegment is -1 until a payout, so 0 or more proves that one took place.
  ASSERT_GE(wheel().paidSegment, 0) << "the wheel came to rest and paid";
  EXPECT_EQ(wheel().RG_Wheel->angularVelocity, 0.f);
  EXPECT_GT(ticker().ticks, 3);
  EXPECT_EQ(audio.playCount() > 0, true);
  const std::vector<std::string> haptics = HapticPresets();
  EXPECT_EQ(std::count(haptics.begin(), haptics.end(), "SoftImpact"), ticker().ticks) << "one haptic a tick";
  ASSERT_EQ(Analytics("custom").size(), 1u);
  EXPECT_EQ(Analytics("custom")[0].value("name", ""), "RW_SpinWheel");

  // Where the wheel stops is not fixed by the test, so the expected caption is built from the
  // segment the wheel says it paid.
  const RewardItem& item = *Object("segment" + std::to_string(wheel().paidSegment)).GetComponent<RewardItem>();
  EXPECT_EQ(Text("rewardSpinBackCaption"), "GET " + item.payout().label);
  EXPECT_TRUE(Shown("rewardSpinBack"));
  EXPECT_FALSE(Shown("buttonSpin"));
  // Both are taken after the payout. The money alone would miss a second skin or trail payment, so
  // the whole store is compared as well.
  const int money = data().Money();
  const engine::Json stored = store.ToJson();
  Seconds(3.0);
  EXPECT_EQ(data().Money(), money) << "resting longer pays nothing more";
  EXPECT_EQ(store.ToJson(), stored);

  ASSERT_TRUE(Tap("rewardSpinBack"));
  EXPECT_TRUE(Shown("mainCanvas"));
  EXPECT_FALSE(Shown("buttonSpinner")) << "one spin a scene load";
}

TEST_F(RewardWheelTest, AMoneySegmentAddsExactlyItsAmountAndSavesIt) {
  SetAllSegments("0:10000");
  store.SetInt(Keys::Money, 55);
  OpenWheel();
  Spin();
  // The running total and the saved one are checked apart, so a payment that is never saved fails
  // here: 55 + 10000 = 10055 in both.
  EXPECT_EQ(data().Money(), 10055);
  EXPECT_EQ(store.GetInt(Keys::Money), 10055);
  EXPECT_EQ(Text("rewardSpinBackCaption"), "GET 10000");
}

TEST_F(RewardWheelTest, ASkinSegmentPaysTheSkinAndAPasSegmentNothing) {
  SetAllSegments("1:Skin:2");
  OpenWheel();
  Spin();
  // The number in the entry is the shop's own item index: the 2 in "1:Skin:2" marks skin 2 as
  // Obtained.
  EXPECT_EQ(store.GetString(Keys::SkinPanelItem(2)), "Obtained");
  EXPECT_EQ(Text("rewardSpinBackCaption"), "GET Skin");
}

TEST_F(RewardWheelTest, APasSegmentPaysNothing) {
  SetAllSegments("3:Pas");
  store.SetInt(Keys::Money, 80);
  OpenWheel();
  Spin();
  EXPECT_EQ(data().Money(), 80);
  EXPECT_EQ(Text("rewardSpinBackCaption"), "GET Pas");
}

TEST_F(RewardWheelTest, WinningTheSkinInUseKeepsItInUse) {
  SetAllSegments("1:Skin:3");
  // Marks the shop's first start as done, so the statuses below are not mixed with first-start
  // defaults. Each kind that needs a Selected item gets one, which leaves the shop nothing to
  // repair during the load.
  store.SetInt(Keys::FirstTimeInShop, 1);
  store.SetString(Keys::SkinPanelItem(3), "Selected");
  store.SetString(Keys::TrailPanelItem(0), "Selected");
  store.SetString(Keys::MoneyPanelItem(0), "Selected");
  OpenWheel();
  Spin();
  EXPECT_EQ(store.GetString(Keys::SkinPanelItem(3)), "Selected");
}

TEST_F(RewardWheelTest, ARefusedAdvertLeavesTheWheelIdle) {
  OpenWheel();
  Spin("skip");
  // The extra seconds give a spin started by mistake time to tick or pay before the checks.
  Seconds(4.0);
  EXPECT_EQ(wheel().paidSegment, -1);
  EXPECT_EQ(wheel().RG_Wheel->angularVelocity, 0.f);
  EXPECT_TRUE(Shown("buttonSpin"));
  EXPECT_EQ(ticker().ticks, 0);
}

TEST_F(RewardWheelTest, AShortOrDamagedListIsLoggedAndItsBadSegmentsPayNothing) {
  SetRemote(R"({"Spinner_Reward_Sort": "0:lots*3:Pas*0:200"})");
  // Capturing starts before the wheel is opened so that messages about the list are caught from
  // the load onwards. The list has 3 entries for 14 segments: segment 0 is damaged, segment 2
  // still pays 200, and segment 9 lies past the end and reads "EMPTY".
  engine::LogCapture log;
  OpenWheel();
  EXPECT_TRUE(log.Has("SPINNER_LIST_SHORT"));
  EXPECT_TRUE(log.Has("SPINNER_SEGMENT_BAD"));
  EXPECT_EQ(Text("segmentLabel0"), "EMPTY");
  EXPECT_EQ(Text("segmentLabel2"), "200");
  EXPECT_EQ(Text("segmentLabel9"), "EMPTY");
  Spin();
  EXPECT_GE(wheel().paidSegment, 0) << "the wheel still spins and stops";
}

}  // namespace
}  // namespace Kavrin::Testing
