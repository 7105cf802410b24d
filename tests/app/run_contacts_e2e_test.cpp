// The run's contacts end to end on crafted level files: the real binary plays a track written
// here (every "Level N" of a copy of the assets replaced by it) with a script that presses play
// and lets the number run straight down the middle, and the event log and dumps say what
// happened: how many bumps an obstacle gave and where the steered body went, how many pipe
// rides a mouth started.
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
        BumpCase{"mortar", Placed("Mortar", 0.75f, 20.f,
                                  R"({"hitRequiredToBlast":900,"smallNumberCount":1,"regularNumberCount":1})", 0.f,
                                  0.3f)}),
    [](const ::testing::TestParamInfo<BumpCase>& info) { return std::string(info.param.name); });

TEST_F(RunContactsE2E, APipeBrushedByASpinningNumberStartsOneRide) {
  // The gift in the right lane starts the pickup spin as the hit box reaches the pipe's mouth in
  // the left lane: the turning box leaves the mouth and meets it again a step later.
  const testing::GameRun run = PlayStraight(
      {Placed("EnemyNumber", 0.75f, 20.f, R"({"myValue":4})"), Placed("Pipe", -0.75f, 20.3f, ""),
       Placed("Finish", 0.f, 60.f, "")},
      15.0);
  EXPECT_EQ(Moves(run, "pipe"), 1);
}

}  // namespace
}  // namespace app
