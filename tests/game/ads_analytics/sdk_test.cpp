// The rewarded-advert facade: test mode, the three results and what each grants, counts and
// sends, the milestones, only the latest request answered, none taken while an advert shows,
// and no answer without a video.
#include "ads_analytics/sdk.h"

#include "core/attribution_tokens.h"
#include "tests/game/ads_analytics/ads_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Kavrin::Testing {
namespace {

using Core::SDK;

// Drives the SDK facade against the local provider and checks who is answered, with what value,
// and what is stored and sent. Watch fixes the provider's next answer, requests an advert and
// steps frames until it closes, collecting callback values in a list. Tests read the outcome from
// that list, from the RW_Counter key in the store and from the captured analytics events. The
// provider, store and capture live as long as the test, so counts build up across several adverts
// in one test.
class SDKTest : public AdsFixture {
 protected:
  SDKTest() {
    Add<Core::GameData>("GameData");
    sdk = &Add<SDK>("SDK");
    Step();  // the advertising SDK reports ready
  }

  // Requests an advert that ends with `answer`; returns what the callback received.
  std::vector<int> Watch(engine::AdvertAnswer answer) {
    // A list keeps no answer (empty), an answer of 0 and a repeated answer apart, which a single
    // int could not.
    std::vector<int> got;
    ads.SetNextResult(answer);
    sdk->ShowAds([&got](int val) { got.push_back(val); });
    WatchAdvert();
    return got;
  }
  // A missing key also reads as 0 here, so tests that need to know nothing was written ask HasKey
  // instead.
  [[nodiscard]] int Counter() const { return store.GetInt("RW_Counter", 0); }

  SDK* sdk = nullptr;
};

TEST_F(SDKTest, RegistersAndInitialisesTheAdvertisingSDK) {
  EXPECT_EQ(Core::CORE::SDK, sdk);
  EXPECT_TRUE(ads.initialised());
  EXPECT_EQ(ads.appKey().size(), 9u);
}

TEST_F(SDKTest, TestModeGrantsAtOnceAndCountsNothing) {
  sdk->_testMode = true;
  std::vector<int> got;
  sdk->ShowAds([&got](int val) { got.push_back(val); });
  EXPECT_EQ(got, (std::vector<int>{1}));  // before any frame
  EXPECT_FALSE(ads.showing());
  // 600 frames are 10 simulated seconds, time enough for a late second answer to show up.
  Step(600);
  EXPECT_EQ(got, (std::vector<int>{1}));
  EXPECT_FALSE(store.HasKey("RW_Counter"));
  EXPECT_TRUE(capture.OfType("mobile_analytics").empty());
  EXPECT_TRUE(Analytics("custom").empty());
}

TEST_F(SDKTest, EachResultGrantsCountsAndReportsByItsRule) {
  struct Case {
    engine::AdvertAnswer answer;
    int granted;
    bool counts;
  };
  const Case cases[] = {
      {engine::AdvertAnswer::Finish, 1, true},
      {engine::AdvertAnswer::Fail, 1, false},  // a failed advert still grants
      {engine::AdvertAnswer::Skip, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::ToString(c.answer));
    // The cases share one store and one capture, so each is judged by its change from these
    // starting values.
    const int counterBefore = Counter();
    const size_t watchedBefore = Mobile("Watched Rewarded").size();
    EXPECT_EQ(Watch(c.answer), (std::vector<int>{c.granted}));
    EXPECT_EQ(Counter(), counterBefore + (c.counts ? 1 : 0));
    EXPECT_EQ(Mobile("Watched Rewarded").size(), watchedBefore + (c.counts ? 1 : 0));
  }
  // Finish runs first, taking the counter from 0 to 1; Fail and Skip add nothing, so a single
  // event with COUNT 1 remains.
  ASSERT_EQ(Mobile("Watched Rewarded").size(), 1u);
  EXPECT_EQ(Mobile("Watched Rewarded")[0]["params"], (engine::Json{{"COUNT", 1}}));
}

TEST_F(SDKTest, MilestonesAtTheThirdFourthEighthFifteenthAndTwentiethFinishedAdvert) {
  // The events carry the stored level plus one: 11 here gives 12 below.
  store.SetInt("LastLevel", 11);
  std::vector<int> milestoneCounts;
  // Going on to 22 shows that nothing more is sent after the milestone at 20.
  for (int n = 1; n <= 22; ++n) {
    const size_t before = Analytics("custom").size();
    Watch(engine::AdvertAnswer::Finish);
    ASSERT_EQ(Counter(), n);
    const std::vector<engine::Json> custom = Analytics("custom");
    // No new custom event means n is not a milestone; the list compared after the loop catches one
    // that was missed.
    if (custom.size() == before) continue;
    ASSERT_EQ(custom.size(), before + 1) << n;
    milestoneCounts.push_back(n);
    EXPECT_EQ(custom.back()["name"], "rewarded" + std::to_string(n));
    EXPECT_EQ(custom.back()["level"], 12);
    const std::vector<engine::Json> attribution = capture.OfType("attribution");
    ASSERT_FALSE(attribution.empty());
    EXPECT_EQ(attribution.back()["token"], std::string(Core::Attribution::TokenAt(Core::Attribution::kRewarded, n)));
  }
  EXPECT_EQ(milestoneCounts, (std::vector<int>{3, 4, 8, 15, 20}));
  // The loop looks only at the latest attribution event, so this total rules out extra ones
  // between milestones.
  EXPECT_EQ(capture.OfType("attribution").size(), 5u);
}

TEST_F(SDKTest, CounterContinuesFromEarlierRuns) {
  // Two adverts are already stored, so the next finished one is the third and reaches the first
  // milestone.
  store.SetInt("RW_Counter", 2);
  Watch(engine::AdvertAnswer::Finish);
  ASSERT_EQ(Analytics("custom").size(), 1u);
  EXPECT_EQ(Analytics("custom")[0]["name"], "rewarded3");
}

TEST_F(SDKTest, OnlyTheLatestRequestIsAnswered) {
  sdk->_testMode = false;
  std::vector<int> first;
  std::vector<int> second;
  // With no video the first request starts no advert. If its callback were kept, the second
  // advert's finish would answer both.
  ads.SetAvailable(false);
  sdk->ShowAds([&first](int val) { first.push_back(val); });  // no video: never answered
  ads.SetAvailable(true);
  sdk->ShowAds([&second](int val) { second.push_back(val); });
  WatchAdvert();
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, (std::vector<int>{1}));
}

// Two offer items side by side: a tap on the second while the first one's advert runs must
// not take the first advert's reward for itself.
TEST_F(SDKTest, ARequestWhileAnAdvertShowsIsIgnored) {
  sdk->_testMode = false;
  ads.SetAvailable(true);
  std::vector<int> first;
  std::vector<int> second;
  sdk->ShowAds([&first](int val) { first.push_back(val); });
  // Without an advert on screen the second request would be an ordinary one, and the test would
  // prove nothing.
  ASSERT_TRUE(ads.showing());
  sdk->ShowAds([&second](int val) { second.push_back(val); });
  WatchAdvert();
  EXPECT_EQ(first, (std::vector<int>{1}));
  EXPECT_TRUE(second.empty());
  const std::vector<engine::Json> adverts = capture.OfType("advert");
  // Other advert events may lack the "ignored" field, so it is read with a default of false.
  EXPECT_TRUE(
      std::any_of(adverts.begin(), adverts.end(), [](const engine::Json& a) { return a.value("ignored", false); }));
}

TEST_F(SDKTest, NoVideoMeansNoAdvertAndNoAnswer) {
  ads.SetAvailable(false);
  std::vector<int> got;
  sdk->ShowAds([&got](int val) { got.push_back(val); });
  Step(600);
  EXPECT_TRUE(got.empty());
  EXPECT_FALSE(store.HasKey("RW_Counter"));
  const std::vector<engine::Json> adverts = capture.OfType("advert");
  // The request is logged even though it fails; being the only advert event, it shows that no
  // later phase followed.
  ASSERT_EQ(adverts.size(), 1u);
  EXPECT_EQ(adverts[0]["phase"], "request");
  EXPECT_EQ(adverts[0]["available"], false);
}

TEST_F(SDKTest, ANoneAnswerNeverCallsBack) {
  // None differs from Skip: a skipped advert calls back with 0, while here the callback is not
  // called at all.
  EXPECT_TRUE(Watch(engine::AdvertAnswer::None).empty());
  EXPECT_EQ(Counter(), 0);
}

TEST_F(SDKTest, ADestroyedSDKHearsNoMoreResults) {
  std::vector<int> got;
  sdk->ShowAds([&got](int val) { got.push_back(val); });
  // The provider belongs to the fixture and outlives the SDK object, so the advert can still run
  // to its end with the facade gone.
  world.scene.Destroy(sdk->gameObject());
  WatchAdvert();
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(Core::CORE::SDK, nullptr);
}

}  // namespace
}  // namespace Kavrin::Testing
