// The autopilot's lane choice, from a table of track situations: it must take what helps, never
// touch what ends the run when a way round exists, and keep still when nothing matters.
#include "app/autopilot.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>

#include <string>
#include <vector>

namespace app {
namespace {

using Kind = TrackThing::Kind;

// Lets NumberShortfall decide whether touching the number ends the run. With margin 1 and player
// value 5, a change of -9 gives 1 - (5 - 9) = 5, so it is forbidden; a change of -3 gives -1, so
// it may be taken.
TrackThing Number(float x, float z, int value, int playerValue, int margin = 1) {
  // A negative result means value to spare and is stored as 0. The table leans on the size: at z
  // 12, -7 is short by 3 and worth staying behind, while -90 is short by 86 and is dodged.
  const int shortfall = NumberShortfall(margin, playerValue, value);
  return {.kind = Kind::Number,
          .x = x,
          .z = z,
          .halfWidth = 0.7f,
          .valueChange = value,
          .forbidden = shortfall > 0,
          .shortfall = shortfall > 0 ? shortfall : 0};
}
TrackThing Gate(float x, float z, float worth) {
  return {.kind = Kind::Gate, .x = x, .z = z, .halfWidth = 0.75f, .worth = worth};
}
// A mortar, cage or closed shield: it bumps until `hits` more shots open it.
TrackThing Wall(float x, float z, int hits, float halfWidth = 0.75f) {
  // Here shortfall counts shots, where Number counts value points. Forbidden does not make it as
  // bad as a deadly number: the table expects a bump into a cage 6 hits from open rather than a
  // number short by 76.
  return {.kind = Kind::Obstacle,
          .x = x,
          .z = z,
          .halfWidth = halfWidth,
          .worth = -30.f,
          .forbidden = true,
          .shortfall = hits};
}

struct SteerCase {
  // Also becomes the test's name with punctuation turned to underscores; googletest refuses
  // duplicates, so names must still differ after that.
  const char* name;
  std::vector<TrackThing> things;
  float bodyX;
  // Some bounds come from contact distance: a number at 0.75 with half-width 0.7 meets the
  // player's 0.4 hit box from 0.75 - 1.1 = -0.35 rightwards.
  float expectLow;  // the chosen offset lies in [expectLow, expectHigh]
  float expectHigh;
};

class ChooseSteerTargetTest : public ::testing::TestWithParam<SteerCase> {};

TEST_P(ChooseSteerTargetTest, PicksALaneInTheExpectedBand) {
  const SteerCase& c = GetParam();
  // With rootX 0, body offsets and world x agree, so the table uses one scale for both. With
  // playerZ 0, a thing's z is its distance ahead, and the 14 passed below is how far ahead counts.
  const SteerView view{.playerZ = 0.f, .bodyX = c.bodyX, .rootX = 0.f, .clamp = 1.2f};
  const float target = ChooseSteerTarget(c.things, view, 14.f);
  EXPECT_GE(target, c.expectLow) << c.name;
  EXPECT_LE(target, c.expectHigh) << c.name;
  EXPECT_LE(std::abs(target), 1.2f + 1e-5f) << "never past the clamp";
}

// Player value 5 throughout; lanes at ±0.75.
INSTANTIATE_TEST_SUITE_P(
    Autopilot, ChooseSteerTargetTest,
    ::testing::Values(
        SteerCase{"nothing ahead: stays where it is", {}, 0.3f, 0.29f, 0.31f},
        SteerCase{"collects the positive number on the right", {Number(0.75f, 6, 8, 5)}, -0.8f, -0.35f, 1.2f},
        SteerCase{"dodges an unaffordable number in its way",
                  {Number(0.f, 3, -9, 5)},
                  0.f,
                  -1.2f,
                  1.2f},  // checked further below: not near 0
        SteerCase{"stays behind a far number it can nearly afford, so the shots raise it",
                  {Number(-0.75f, 12, -7, 5)},
                  0.75f,
                  -1.2f,
                  0.35f},
        SteerCase{"but not behind one far out of reach", {Number(-0.75f, 12, -90, 5)}, -0.75f, 0.3f, 1.2f},
        SteerCase{"takes the affordable side of a pair",
                  {Number(-0.75f, 6, -3, 5), Number(0.75f, 6, -30, 5)},
                  0.f,
                  -1.2f,
                  -0.3f},
        SteerCase{"good gate over bad gate", {Gate(-0.75f, 8, 15.f), Gate(0.75f, 8, -15.f)}, 0.5f, -1.2f, -0.1f},
        SteerCase{"survival first: avoids the deadly number even for a good gate beyond",
                  {Number(0.75f, 4, -40, 5), Gate(0.75f, 10, 15.f), Gate(-0.75f, 10, -15.f)},
                  0.75f,
                  -1.2f,
                  -0.2f},
        SteerCase{"both lanes deadly: the nearly affordable one, which shots may open",
                  {Number(-0.75f, 6, -7, 5), Number(0.75f, 6, -100, 5)},
                  0.75f,
                  -1.2f,
                  -0.3f},
        SteerCase{"what lies beyond the window does not count", {Number(0.75f, 30, 50, 5)}, -0.4f, -0.41f, -0.39f},
        SteerCase{"what is behind does not count", {Number(0.f, -2, -50, 5)}, 0.f, -0.01f, 0.01f},
        SteerCase{
            "stays behind a far mortar so the shots open it", {Wall(-0.75f, 12, 3, 0.65f)}, -0.75f, -1.2f, -0.35f},
        SteerCase{"but not behind a far cage that takes too many shots", {Wall(-0.75f, 12, 20)}, -0.75f, 0.4f, 1.2f},
        SteerCase{"dodges a closed cage near, into the kind number beside it",
                  {Wall(-0.75f, 2, 4), Number(0.75f, 2, -2, 5)},
                  -0.75f,
                  0.4f,
                  1.2f},
        SteerCase{"a cage it bumps beats a trap that ends the run",
                  {Wall(-0.75f, 2, 6), Number(0.75f, 2, -80, 5)},
                  0.f,
                  -1.2f,
                  -0.3f},
        // Touching its trigger is enough: the hit box (0.4 either side) must reach the lane's edge.
        SteerCase{"rides the rail on the right", {Gate(0.75f, 6, 5.f)}, -0.75f, -0.35f, 1.2f},
        SteerCase{"keeps out of the middle where a wall starts",
                  {{.kind = Kind::Obstacle, .x = 0.f, .z = 3, .halfWidth = 0.f, .worth = -3.f}},
                  0.1f,
                  -1.2f,
                  1.2f}),
    [](const ::testing::TestParamInfo<SteerCase>& info) {
      std::string name;
      // The cast matters because std::isalnum is undefined for a negative char, which a non-ASCII
      // letter could give.
      for (const char* p = info.param.name; *p != '\0'; ++p)
        name += (std::isalnum(static_cast<unsigned char>(*p)) != 0) ? *p : '_';
      return name;
    });

// The table's case for this wall accepts the whole clamp range, since the answer may lie on either
// side and one band cannot leave out the middle. The absolute value here does.
TEST(ChooseSteerTarget, LeavesAWallsFrontToOneLane) {
  const SteerView view{.playerZ = 0.f, .bodyX = 0.1f, .rootX = 0.f, .clamp = 1.2f};
  const TrackThing front{.kind = Kind::Obstacle, .x = 0.f, .z = 3, .halfWidth = 0.f, .worth = -3.f};
  EXPECT_GE(std::abs(ChooseSteerTarget({front}, view, 14.f)), 0.4f) << "both halves would meet the hit box";
}

TEST(ChooseSteerTarget, KeepsTheWholeHitBoxClearOfADeadlyNumber) {
  const SteerView view{.playerZ = 0.f, .bodyX = 0.f, .rootX = 0.f, .clamp = 1.2f};
  const float target = ChooseSteerTarget({Number(0.f, 3, -9, 5)}, view, 14.f);
  // 0.7 (enemy) + 0.4 (player) must separate the centres, which the clamp allows.
  EXPECT_GE(std::abs(target), 1.1f);
}

TEST(ChooseSteerTarget, WithDeathInEveryLaneTheFarthestLeavesTheMostTime) {
  const SteerView view{.playerZ = 0.f, .bodyX = 0.f, .rootX = 0.f, .clamp = 1.2f};
  // A wall of equally deadly numbers, the left one farther away.
  const std::vector<TrackThing> wall{Number(-0.9f, 3.5f, -50, 5), Number(0.f, 2, -50, 5), Number(0.9f, 2, -50, 5)};
  // All three are short by 46, so distance has to decide. The middle one is met from -1.1 to 1.1;
  // past -1.1 only the left one at z 3.5 is in the way, past 1.1 the right one at z 2. The bound
  // checks the side, not the exact strip.
  EXPECT_LT(ChooseSteerTarget(wall, view, 14.f), -0.5f);
}

TEST(ChooseSteerTarget, WorksAroundARootThatIsNotOnTheTrackCentre) {
  // Offsets are the body's, positions are the world's: a root at x 1 puts lane 0.75 at −0.25.
  const SteerView view{.playerZ = 10.f, .bodyX = -0.8f, .rootX = 1.f, .clamp = 1.2f};
  // World x 1.75 less the root's 1 is offset 0.75, so contact starts at 0.75 - 1.1 = -0.35 and the
  // body must move right from -0.8 to collect the 9.
  const float target = ChooseSteerTarget({Number(1.75f, 16, 9, 5)}, view, 14.f);
  EXPECT_GT(target, -0.35f);
}

TEST(AutopilotScoring, ValueArithmeticHoldsAtTheIntLimits) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // The shortfall is margin - (value + change), held to the int range. For 5 and INT_MAX the true
  // result, 1 - 5 - 2147483647, lies below INT_MIN and stops there.
  struct ShortfallCase {
    int margin, value, change, expected;
  };
  // value + change wrapped: a number of INT_MAX read as a loss too big to touch.
  for (const ShortfallCase c :
       {ShortfallCase{1, 5, kMax, kMin}, ShortfallCase{1, kMax, kMax, kMin}, ShortfallCase{1, kMin, -1, kMax},
        ShortfallCase{1, 5, -10, 6}, ShortfallCase{1, 5, 3, -7}}) {
    EXPECT_EQ(NumberShortfall(c.margin, c.value, c.change), c.expected) << c.value << " + " << c.change;
  }
  EXPECT_FALSE(Number(0, 0, kMax, 5).forbidden);
  struct MultiplierCase {
    float percent;
    int value, expected;
  };
  // The result is the change, not the new value: 1000% of 1000000000 stops at what brings the
  // value to INT_MAX exactly. A negative percent is no plain share: -50 takes 9 to 6, as dividing
  // by 1.5 does. INT_MIN is left unchanged.
  for (const MultiplierCase c : {MultiplierCase{1000.f, 1000000000, kMax - 1000000000}, MultiplierCase{50.f, 10, 5},
                                 MultiplierCase{-50.f, 9, -3}, MultiplierCase{1000.f, kMin, 0}}) {
    EXPECT_EQ(MultiplierChange(c.percent, c.value), c.expected) << c.percent << "% of " << c.value;
  }
}

}  // namespace
}  // namespace app
