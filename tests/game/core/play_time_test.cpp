// Play-time milestones: play time adds up over runs of the application, and each quit reports
// at most the next milestone that is due, with its analytics event and attribution token.
#include "core/attribution_tokens.h"
#include "core/game_data.h"
#include "core/settings_keys.h"
#include "tests/game/fixture.h"

#include <set>

namespace Kavrin::Testing {
namespace {

using Core::GameData;

// Plays whole application runs against GameData and checks which play-time milestones each quit or
// pause reports. The fixture's store lasts for the whole test, so the total and the done flags
// saved by one run are what the next run starts from. A run has to reset the static timer before
// its scene loads, then play, then quit. The last test stands apart and checks the attribution
// token tables directly.
class PlayTimeTest : public GameFixture {
 protected:
  PlayTimeTest() {
    world.SetSceneBuilder([](engine::Scene& scene) { scene.CreateObject("GameData").AddComponent<GameData>(); });
  }

  // One run of the application: a fresh process (the static timer starts at 0), the scene
  // loads, `seconds` of play, then quit. Returns the milestone names reported at that quit.
  std::vector<std::string> PlayAndQuit(double seconds) {
    // Without this reset a second run in the same test would start with the first run's seconds
    // still on the static timer.
    GameData::StartApplicationRun();
    world.LoadScene();
    Step();  // the scene starts
    Run(seconds);
    // Captured events pile up over the whole test, so the sizes before the quit mark where this
    // quit's own entries begin.
    const std::size_t before = Analytics("custom").size();
    const std::size_t tokensBefore = capture.OfType("attribution").size();
    // The helper returns a value, so a fatal ASSERT cannot be used here. The failure is recorded
    // and the early return keeps the null Instance from being dereferenced.
    if (GameData::Instance == nullptr) {
      ADD_FAILURE() << "the scene has no GameData";
      return {};
    }
    GameData::Instance->OnApplicationQuit();
    std::vector<std::string> names;
    const std::vector<engine::Json> custom = Analytics("custom");
    for (std::size_t i = before; i < custom.size(); ++i) names.push_back(custom[i].value("name", ""));
    // Tokens are appended after all event names, so the result reads event first, token second,
    // whatever order the quit sent them in.
    const std::vector<engine::Json> tokens = capture.OfType("attribution");
    for (std::size_t i = tokensBefore; i < tokens.size(); ++i) names.push_back(tokens[i].value("token", ""));
    return names;
  }
};

TEST_F(PlayTimeTest, PlayTimeOfEarlierRunsCountsTowardsAMilestone) {
  EXPECT_TRUE(PlayAndQuit(300.0).empty());
  EXPECT_NEAR(store.GetFloat(Core::Keys::LifetimePT), 300.f, 0.5f);
  // 300 s saved plus 200 s played is 500 s, past the 8 minutes (480 s) that neither run reaches
  // alone.
  EXPECT_EQ(PlayAndQuit(200.0), (std::vector<std::string>{"timespend8", "p8k3tz"}));
  EXPECT_NEAR(store.GetFloat(Core::Keys::LifetimePT), 500.f, 0.5f);
  EXPECT_EQ(store.GetInt(Core::Keys::Pt8), 1);
}

TEST_F(PlayTimeTest, EachMilestoneIsReportedOnce) {
  EXPECT_EQ(PlayAndQuit(500.0), (std::vector<std::string>{"timespend8", "p8k3tz"}));
  EXPECT_TRUE(PlayAndQuit(100.0).empty()) << "600 s: the 8-minute milestone is done, 12 not yet due";
  // 500 + 100 + 200 = 800 s, past 12 minutes (720 s).
  EXPECT_EQ(PlayAndQuit(200.0), (std::vector<std::string>{"timespend12", "p12wq7"}));
}

TEST_F(PlayTimeTest, OneMilestonePerQuitEvenWhenSeveralAreDue) {
  // 3000 s is 50 minutes, so all four milestones are due at once. The runs below add next to no
  // time, so only the done flags move the report on to the next one.
  store.SetFloat(Core::Keys::LifetimePT, 3000.f);
  EXPECT_EQ(PlayAndQuit(0.0), (std::vector<std::string>{"timespend8", "p8k3tz"}));
  EXPECT_EQ(PlayAndQuit(0.0), (std::vector<std::string>{"timespend12", "p12wq7"}));
  EXPECT_EQ(PlayAndQuit(0.0), (std::vector<std::string>{"timespend20", "p20m4x"}));
  EXPECT_EQ(PlayAndQuit(0.0), (std::vector<std::string>{"timespend40", "p40r9c"}));
  EXPECT_TRUE(PlayAndQuit(0.0).empty());
  for (std::string_view flag : {Core::Keys::Pt8, Core::Keys::Pt12, Core::Keys::Pt20, Core::Keys::Pt40})
    EXPECT_EQ(store.GetInt(flag), 1) << flag;
}

TEST_F(PlayTimeTest, MilestoneCarriesTheNextLevelNumber) {
  store.SetInt(Core::Keys::LastLevel, 6);
  // 479 s plus half a second stays just short of 480 s; the next run's full second crosses it.
  store.SetFloat(Core::Keys::LifetimePT, 479.f);
  EXPECT_TRUE(PlayAndQuit(0.5).empty());
  EXPECT_EQ(PlayAndQuit(1.0).front(), "timespend8");
  // The stored last level is 6, and the event carries 6 + 1 = 7.
  EXPECT_EQ(Analytics("custom").back().value("level", 0), 7);
}

TEST_F(PlayTimeTest, SceneReloadsKeepTheRunningTotal) {
  store.SetFloat(Core::Keys::LifetimePT, 40.f);
  GameData::StartApplicationRun();
  world.LoadScene();
  Step();
  for (int load = 0; load < 4; ++load) {
    Run(50.0);
    world.RequestReload();
    Step();
    Step();  // the new scene has started
  }
  Run(50.0);
  // Only the last scene gets a quit. Its total must hold 40 s stored plus five stretches of 50 s,
  // which is 290 s.
  GameData::Instance->OnApplicationQuit();
  EXPECT_NEAR(store.GetFloat(Core::Keys::LifetimePT), 290.f, 1.f) << "every load's time, not only the last";
}

TEST_F(PlayTimeTest, AHiddenPageSavesThePlayTimeAndReportsAsAQuitWould) {
  store.SetFloat(Core::Keys::LifetimePT, 470.f);
  GameData::StartApplicationRun();
  world.LoadScene();
  Step();
  Run(5.0);
  GameData::Instance->OnApplicationPause();
  EXPECT_NEAR(store.GetFloat(Core::Keys::LifetimePT), 475.f, 0.5f);
  EXPECT_TRUE(Analytics("custom").empty()) << "475 s: no milestone yet";
  Run(10.0);
  // The second pause brings the total to 485 s, past 480 s, so the milestone goes out without any
  // quit.
  GameData::Instance->OnApplicationPause();
  ASSERT_EQ(Analytics("custom").size(), 1u);
  EXPECT_EQ(Analytics("custom")[0].value("name", ""), "timespend8");
  // The page never came back: the next run goes on from what was saved.
  Run(30.0);
  // The 30 s just played were never saved, and starting a new run drops them.
  GameData::StartApplicationRun();
  world.RequestReload();
  Step();
  Step();
  Run(1.0);
  GameData::Instance->OnApplicationPause();
  // 470 + 5 + 10 + 1 = 486. Adding the whole run again at the second pause would give 491 instead,
  // outside the tolerance.
  EXPECT_NEAR(store.GetFloat(Core::Keys::LifetimePT), 486.f, 0.5f);
  EXPECT_EQ(Analytics("custom").size(), 1u) << "each milestone once";
}

TEST(AttributionTokens, FifteenDistinctSixCharacterLowercaseTokens) {
  std::set<std::string_view> tokens;
  // A generic lambda, so one check accepts each of the three tables whatever its type.
  auto check = [&tokens](const auto& table) {
    for (const Core::Attribution::Milestone& m : table) {
      EXPECT_EQ(m.token.size(), 6u) << m.token;
      for (char c : m.token) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << m.token;
      tokens.insert(m.token);
    }
  };
  check(Core::Attribution::kPlayTime);
  check(Core::Attribution::kLevelStart);
  check(Core::Attribution::kRewarded);
  // The set drops duplicates, so a token shared by two milestones would leave fewer than 15.
  EXPECT_EQ(tokens.size(), 15u);
  EXPECT_EQ(Core::Attribution::TokenAt(Core::Attribution::kLevelStart, 75), "lv75fu");
  // No rewarded milestone sits at 5, and a count without a milestone gives an empty token.
  EXPECT_EQ(Core::Attribution::TokenAt(Core::Attribution::kRewarded, 5), "");
}

}  // namespace
}  // namespace Kavrin::Testing
