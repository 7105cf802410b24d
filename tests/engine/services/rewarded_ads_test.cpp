// The local advert provider: deferred initialisation, the countdown and its skip window,
// the scripted answers (finish, skip, fail, none), availability, the order and content of
// its events, and listeners that disconnect themselves.
#include "engine/services/rewarded_ads.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/services/event_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Steps a RewardedAdProvider through adverts by hand and checks its callbacks, its "advert" events
// and its impressions. The shared fixture turns each callback into a word in calls, so a test can
// compare the whole order at once. A test normally runs Ready(), shows a video, then feeds frames
// through Update until the advert ends. One derived fixture uses the default settings, where the
// advert closes by itself. The other makes a finished advert wait for Close().
constexpr float kCoarseFrame = 0.125f;  // exact in binary: the countdown ends on a known frame

class AdvertFixture : public ::testing::Test {
 protected:
  explicit AdvertFixture(RewardedAdDesc desc) : events(log), ads(log, desc) {
    // The connections are stored because a ListenerConnection ends its subscription when it is
    // destroyed.
    connections.push_back(ads.OnInitialised([this] { calls.push_back("initialised"); }));
    connections.push_back(ads.OnOpened([this] { calls.push_back("opened"); }));
    connections.push_back(ads.OnClosed([this] { calls.push_back("closed"); }));
    // The enum value is written as a number. In the tests below 0 goes with fail, 1 with skip and
    // 2 with finish, so reordering the enum breaks the expected lists.
    connections.push_back(ads.OnRewardedResult(
        [this](RewardedResult r) { calls.push_back("result " + std::to_string(static_cast<int>(r))); }));
    connections.push_back(ads.OnImpression([this](const AdImpression& i) { impressions.push_back(i); }));
  }

  // Initialise takes effect at the next Update, so one frame is run here. Clearing calls then
  // removes "initialised", and tests see only what their adverts cause.
  void Ready() {
    ads.Initialise("a1b2c3d4e");
    ads.Update(kCoarseFrame);
    calls.clear();
  }
  // Advances unscaled time in frames; returns the seconds until the advert closed.
  float RunUntilClosed(float limit = 20.f) {
    float t = 0.f;
    // The limit keeps an advert that waits for its viewer from looping for ever. When nothing is
    // showing, the result is 0.
    while (ads.showing() && t < limit) {
      ads.Update(kCoarseFrame);
      // Added after the update, so the frame that closes the advert counts too: 40 frames of 0.125
      // give exactly 5.
      t += kCoarseFrame;
    }
    return t;
  }

  // The order of these members matters: log is built before events and ads, which both take it,
  // and is destroyed after them. The connections are released before the provider they came from.
  EventLog log;
  EventCapture events;
  RewardedAdProvider ads;
  std::vector<ListenerConnection> connections;
  std::vector<std::string> calls;
  std::vector<AdImpression> impressions;
};

class RewardedAdsTest : public AdvertFixture {
 protected:
  // The empty description keeps the defaults. The tests rely on them giving a 5 second countdown
  // and a skip window that opens at 2 seconds.
  RewardedAdsTest() : AdvertFixture({}) {}
};

// A person watching: the end card waits for the close.
class ViewerClosesTest : public AdvertFixture {
 protected:
  ViewerClosesTest() : AdvertFixture({.viewerCloses = true}) {}
};

TEST_F(RewardedAdsTest, InitialisesAtTheNextUpdateAndOnlyOnce) {
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  ads.Initialise("a1b2c3d4e");
  EXPECT_FALSE(ads.initialised());
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  ads.Update(kCoarseFrame);
  EXPECT_TRUE(ads.initialised());
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
  // Asking again must be harmless, so "initialised" is expected once in the whole list.
  ads.Initialise("a1b2c3d4e");  // the next scene load asks again
  ads.Update(kCoarseFrame);
  EXPECT_EQ(calls, (std::vector<std::string>{"initialised"}));
}

TEST_F(RewardedAdsTest, EmptyAppKeyStartsNothing) {
  LogCapture logs;
  ads.Initialise("");
  ads.Update(kCoarseFrame);
  EXPECT_TRUE(logs.Has("ADS_APP_KEY_MISSING"));
  EXPECT_FALSE(ads.initialised());
}

TEST_F(RewardedAdsTest, FinishedAdvertRunsTheWholeCountdown) {
  Ready();
  ads.ShowRewardedVideo();
  EXPECT_TRUE(ads.showing());
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  EXPECT_FLOAT_EQ(ads.secondsLeft(), 5.f);
  EXPECT_EQ(calls, (std::vector<std::string>{"opened"}));

  const float closedAfter = RunUntilClosed();
  EXPECT_FLOAT_EQ(closedAfter, 5.f);
  // The result comes before the close, so the close has the last word on pausing.
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "result 2", "closed"}));
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());

  const std::vector<Json> adverts = events.OfType("advert");
  ASSERT_EQ(adverts.size(), 2u);
  EXPECT_EQ(adverts[0]["phase"], "shown");
  EXPECT_EQ(adverts[1]["phase"], "result");
  EXPECT_EQ(adverts[1]["result"], "finish");
}

TEST_F(RewardedAdsTest, ViewerCanSkipOnlyOnceTheSkipWindowOpens) {
  Ready();
  ads.ShowRewardedVideo();
  // Fifteen frames stop one short of the window. The sixteenth reaches exactly 2.0, which shows
  // that the limit itself already counts as open.
  for (int i = 0; i < 15; ++i) ads.Update(kCoarseFrame);  // 1.875 s
  EXPECT_FALSE(ads.skippable());
  // A refused skip returns false and leaves the advert running.
  EXPECT_FALSE(ads.Skip());
  EXPECT_TRUE(ads.showing());
  ads.Update(kCoarseFrame);  // 2 s
  EXPECT_TRUE(ads.skippable());
  // An accepted skip sends the result and the close within this call, with no further Update.
  EXPECT_TRUE(ads.Skip());
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "result 1", "closed"}));
}

// One scripted answer with the full callback order it must cause and the seconds until the advert
// closes.
struct AnswerCase {
  AdvertAnswer answer;
  std::vector<std::string> calls;
  float closesAfter;
};

TEST_F(RewardedAdsTest, ScriptedAnswersEndTheAdvertTheirWay) {
  // Fail ends at the first frame, 0.125 s. Skip waits for the window at 2 s. None runs the full 5
  // s and closes without a result callback.
  const AnswerCase cases[] = {
      {AdvertAnswer::Finish, {"opened", "result 2", "closed"}, 5.f},
      {AdvertAnswer::Skip, {"opened", "result 1", "closed"}, 2.f},
      {AdvertAnswer::Fail, {"opened", "result 0", "closed"}, kCoarseFrame},
      {AdvertAnswer::None, {"opened", "closed"}, 5.f},  // no answer at all
  };
  Ready();
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(ToString(c.answer));
    // One provider serves all the cases, so the calls of the case before must be dropped.
    calls.clear();
    ads.SetNextResult(c.answer);
    ads.ShowRewardedVideo();
    const float seconds = RunUntilClosed();
    EXPECT_EQ(calls, c.calls);
    EXPECT_FLOAT_EQ(seconds, c.closesAfter);
    // The capture keeps the events of earlier cases, so the last one belongs to this advert. It
    // names the answer even for None, which makes no result callback.
    EXPECT_EQ(events.OfType("advert").back()["result"], ToString(c.answer));
  }
}

TEST_F(RewardedAdsTest, AnAnswerIsForOneAdvertOnly) {
  Ready();
  ads.SetNextResult(AdvertAnswer::Fail);
  ads.ShowRewardedVideo();
  RunUntilClosed();
  calls.clear();
  // No answer is set for this advert, so it must go back to the default finish and not fail a
  // second time.
  ads.ShowRewardedVideo();
  RunUntilClosed();
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "result 2", "closed"}));
}

TEST_F(RewardedAdsTest, ViewerSkipWinsOverANoneAnswer) {
  Ready();
  ads.SetNextResult(AdvertAnswer::None);
  ads.ShowRewardedVideo();
  // Three seconds is past the skip window but before the end at 5, so the viewer's skip must
  // decide the result.
  for (int i = 0; i < 24; ++i) ads.Update(kCoarseFrame);  // 3 s
  EXPECT_TRUE(ads.Skip());
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "result 1", "closed"}));
}

TEST_F(RewardedAdsTest, UnavailableVideoShowsNothingAndSendsNoEvent) {
  Ready();
  ads.SetAvailable(false);
  LogCapture logs;
  ads.ShowRewardedVideo();
  // Returns at once when nothing is showing. Had an advert started by mistake, it would play out
  // here and leave its calls behind.
  RunUntilClosed();
  EXPECT_TRUE(logs.Has("ADS_SHOW_UNAVAILABLE"));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(events.OfType("advert").empty());
  EXPECT_TRUE(impressions.empty());
}

TEST_F(RewardedAdsTest, ASecondShowWhileShowingIsRefused) {
  Ready();
  ads.ShowRewardedVideo();
  LogCapture logs;
  ads.ShowRewardedVideo();
  EXPECT_TRUE(logs.Has("ADS_SHOW_UNAVAILABLE"));
  RunUntilClosed();
  // A single "opened" and a single result show that the refused call neither restarted the running
  // advert nor queued another.
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "result 2", "closed"}));
}

TEST_F(RewardedAdsTest, ImpressionCarriesTheConfiguredRevenueOrNone) {
  Ready();
  ads.ShowRewardedVideo();
  RunUntilClosed();
  // The impression must still be sent, but with no revenue value, which is different from a
  // revenue of zero.
  ads.SetImpressionRevenue(std::nullopt);
  ads.ShowRewardedVideo();
  RunUntilClosed();
  ASSERT_EQ(impressions.size(), 2u);
  EXPECT_FALSE(impressions[0].adNetwork.empty());
  EXPECT_FALSE(impressions[0].instanceName.empty());
  EXPECT_FALSE(impressions[0].adUnit.empty());
  ASSERT_TRUE(impressions[0].revenue.has_value());
  EXPECT_GT(*impressions[0].revenue, 0.0);
  EXPECT_FALSE(impressions[1].revenue.has_value());
}

TEST_F(RewardedAdsTest, DisconnectedListenerIsNotCalledEvenFromInsideAnEmit) {
  Ready();
  int first = 0;
  int second = 0;
  // Declared first so the listener below can refer to it, and filled in only afterwards. The
  // listener of a is added first and therefore runs first, while b is still waiting its turn.
  ListenerConnection b;
  ListenerConnection a = ads.OnClosed([&] {
    ++first;
    b.Disconnect();  // a listener that removes a later one during the same emit
  });
  b = ads.OnClosed([&] { ++second; });
  ads.ShowRewardedVideo();
  RunUntilClosed();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  {
    // This connection dies at the closing brace, so its listener must not run for the second
    // advert and second stays 0.
    ListenerConnection scoped = ads.OnClosed([&] { ++second; });
  }
  ads.ShowRewardedVideo();
  RunUntilClosed();
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 0);
}

// An answer with the complete list of calls expected once Close() has been accepted.
struct EndCardCase {
  AdvertAnswer answer;
  std::vector<std::string> afterClose;
};

TEST_F(ViewerClosesTest, TheEndCardWaitsForTheCloseWhichGivesTheAnswer) {
  const EndCardCase cases[] = {
      {AdvertAnswer::Finish, {"opened", "result 2", "closed"}},
      {AdvertAnswer::None, {"opened", "closed"}},
  };
  Ready();
  for (const EndCardCase& c : cases) {
    SCOPED_TRACE(ToString(c.answer));
    calls.clear();
    ads.SetNextResult(c.answer);
    ads.ShowRewardedVideo();
    EXPECT_FALSE(ads.Close()) << "no close while it counts down";
    for (int i = 0; i < 40; ++i) ads.Update(kCoarseFrame);  // the countdown's 5 s
    EXPECT_TRUE(ads.showing());
    EXPECT_TRUE(ads.closable());
    EXPECT_FALSE(ads.skippable()) << "over: closing is the way out";
    EXPECT_FLOAT_EQ(ads.secondsLeft(), 0.f);
    // Ten more seconds must change nothing: no result is sent until the viewer closes the card.
    for (int i = 0; i < 80; ++i) ads.Update(kCoarseFrame);  // it waits as long as the viewer does
    EXPECT_EQ(calls, (std::vector<std::string>{"opened"}));
    // A skip is refused on the end card, so it cannot replace the answer that closing gives.
    EXPECT_FALSE(ads.Skip());
    EXPECT_TRUE(ads.Close());
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(ads.closable());
    EXPECT_EQ(calls, c.afterClose);
    EXPECT_FALSE(ads.Close());
  }
}

TEST_F(ViewerClosesTest, SkipsAndFailsNeedNoClose) {
  Ready();
  for (const AdvertAnswer answer : {AdvertAnswer::Skip, AdvertAnswer::Fail}) {
    SCOPED_TRACE(ToString(answer));
    ads.SetNextResult(answer);
    ads.ShowRewardedVideo();
    // Skip ends at 2 s and Fail at the first frame. If either waited for Close(), the loop would
    // run on to its 20 second limit.
    EXPECT_LE(RunUntilClosed(), 2.f);
    EXPECT_FALSE(ads.showing());
  }
  // A viewer's skip before the end.
  calls.clear();
  ads.ShowRewardedVideo();
  for (int i = 0; i < 24; ++i) ads.Update(kCoarseFrame);
  EXPECT_TRUE(ads.Skip());
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "result 1", "closed"}));
}

TEST(AdvertAnswerWords, ParseTheScriptWords) {
  EXPECT_EQ(ParseAdvertAnswer("finish"), AdvertAnswer::Finish);
  EXPECT_EQ(ParseAdvertAnswer("skip"), AdvertAnswer::Skip);
  EXPECT_EQ(ParseAdvertAnswer("fail"), AdvertAnswer::Fail);
  EXPECT_EQ(ParseAdvertAnswer("none"), AdvertAnswer::None);
  // The words are matched with exact case. An unknown word gives an empty optional, which is not
  // the same as AdvertAnswer::None, a real answer.
  EXPECT_EQ(ParseAdvertAnswer("Finish"), std::nullopt);
  EXPECT_EQ(ParseAdvertAnswer(""), std::nullopt);
}

}  // namespace
}  // namespace engine
