// The run's contacts end to end on crafted level files: the real binary plays a track written
// here (every "Level N" of a copy of the assets replaced by it) with a script that presses play
// and lets the number run straight down the middle, and the event log and dumps say what
// happened: how many bumps an obstacle gave and where the steered body went, how many pipe
// rides a mouth started, whether a pit took the number.
// Leaves out steering (the autopilot's tests) and the finish (run_end_e2e_test.cpp).
#include "tests/app/crafted_level_e2e.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

using testing::CraftedLevelE2E;
using testing::Placed;

class RunContactsE2E : public CraftedLevelE2E {};

struct BumpCase {
  const char* name;
  std::string obstacle;  // in the right lane, in reach of a number running down the middle
};

class BumpE2E : public CraftedLevelE2E, public ::testing::WithParamInterface<BumpCase> {};

TEST_P(BumpE2E, OneContactGivesOneBumpAndTheWholeNumberGoesAside) {
  // Too strong to open in time: before the body went aside with the digits, the hit box stayed
  // in the obstacle's path and the run bumped into it again and again.
  const testing::GameRun run = PlayStraight({GetParam().obstacle, Placed("Finish", 0.f, 60.f, "")}, 10.0);
  EXPECT_EQ(Moves(run, "bump"), 1);
  const engine::Json dump = DumpOf(run, "after");
  ASSERT_TRUE(dump.contains("player")) << engine::DumpJson(dump);
  // Away from the obstacle's side by 0.75: the hit box and the shots' spawn point moved too.
  EXPECT_NEAR(dump["player"]["lane"].get<double>(), -0.75, 0.01);
  EXPECT_GT(dump["player"]["position"][2].get<double>(), 24.0) << "the run went on past the obstacle";
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, BumpE2E,
    ::testing::Values(
        BumpCase{"cage", Placed("InGameBlock", 0.75f, 20.f, R"({"myValue":900,"myNumberValue":5})", 0.f, 1.2f)},
        BumpCase{"mortar",
                 Placed("Mortar", 0.75f, 20.f,
                        R"({"hitRequiredToBlast":900,"smallNumberCount":1,"regularNumberCount":1})", 0.f, 0.3f)}),
    [](const ::testing::TestParamInfo<BumpCase>& info) { return std::string(info.param.name); });

TEST_F(RunContactsE2E, APipeBrushedByASpinningNumberStartsOneRide) {
  // The gift in the right lane starts the pickup spin as the hit box reaches the pipe's mouth in
  // the left lane: the turning box leaves the mouth and meets it again a step later.
  const testing::GameRun run = PlayStraight({Placed("EnemyNumber", 0.75f, 20.f, R"({"myValue":4})"),
                                             Placed("Pipe", -0.75f, 20.3f, ""), Placed("Finish", 0.f, 60.f, "")},
                                            15.0);
  EXPECT_EQ(Moves(run, "pipe"), 1);
}

struct PitCase {
  const char* name;
  std::vector<std::string> steer;  // script steps right after play
  bool falls;
};

class PitE2E : public CraftedLevelE2E, public ::testing::WithParamInterface<PitCase> {};

TEST_P(PitE2E, APitFailsTheNumberThatRunsIntoItAndLetsTheOtherLanePass) {
  const PitCase& c = GetParam();
  // The hole under the number's path: its volume is the hole's middle, in reach of the hit box.
  SetLevel({Placed("Pit", 0.3f, 20.f, ""), Placed("Finish", 0.f, 40.f, "")});
  std::vector<std::string> steps{R"({"tap": "buttonPlay"})"};
  steps.insert(steps.end(), c.steer.begin(), c.steer.end());
  steps.insert(steps.end(), {R"({"wait": 9})", R"({"dump": "after"})"});
  const testing::GameRun run = Play(steps);
  EXPECT_EQ(run.AnalyticsLevels("level_failed").size(), c.falls ? 1u : 0u);
  const engine::Json player = DumpOf(run, "after")["player"];
  if (c.falls) {
    EXPECT_LT(player["position"][1].get<double>(), -1.0) << "it dropped into the hole";
    EXPECT_LT(player["position"][2].get<double>(), 22.0) << "where the hole is";
  } else {
    EXPECT_GT(player["position"][2].get<double>(), 24.0) << "past the pit";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lanes, PitE2E,
    ::testing::Values(PitCase{"downTheMiddle", {}, true},
                      PitCase{"steeredAway", {R"({"drag": [-150, 0], "frames": 10})", R"({"release": true})"}, false}),
    [](const ::testing::TestParamInfo<PitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
