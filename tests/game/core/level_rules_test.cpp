// The every-n-th-level test and the level loop rule, including what bad loop data turns into.
#include "core/level_rules.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <climits>

namespace Kavrin::Core {
namespace {

struct LoopCase {
  int counter;
  int expected;
};

TEST(LevelLoopIndex, HundredFortyOneLevelsLoopingFromFive) {
  constexpr int kLevels = 141;
  constexpr int kLoopStart = 5;
  const LoopCase cases[] = {{0, 0}, {1, 1}, {140, 140}, {141, 5}, {142, 6}, {276, 140}, {277, 5}, {412, 140}};
  for (const LoopCase& c : cases)
    EXPECT_EQ(LevelLoopIndex(c.counter, kLevels, kLoopStart), c.expected) << "counter " << c.counter;
}

TEST(LevelLoopIndex, AfterTheLastLevelItCyclesThroughTheLoopForever) {
  constexpr int kLevels = 141;
  constexpr int kLoopStart = 5;
  // Each next counter plays the next index, and the last index is followed by the loop start.
  int previous = LevelLoopIndex(kLevels - 1, kLevels, kLoopStart);
  for (int c = kLevels; c < kLevels + 3 * (kLevels - kLoopStart); ++c) {
    const int expected = previous == kLevels - 1 ? kLoopStart : previous + 1;
    ASSERT_EQ(LevelLoopIndex(c, kLevels, kLoopStart), expected) << "counter " << c;
    previous = expected;
  }
}

TEST(LevelLoopIndex, ExtremeButValidLoops) {
  // A single level replays forever; a loop start at the last level replays the last level.
  EXPECT_EQ(LevelLoopIndex(0, 1, 0), 0);
  EXPECT_EQ(LevelLoopIndex(57, 1, 0), 0);
  EXPECT_EQ(LevelLoopIndex(10, 10, 9), 9);
  EXPECT_EQ(LevelLoopIndex(33, 10, 9), 9);
  EXPECT_EQ(LevelLoopIndex(INT_MAX, 10, 0), (INT_MAX - 10) % 10);
}

TEST(LevelLoopIndex, LoopStartOutsideTheSourceIsClampedWithALogLine) {
  struct Case {
    int counter, levels, loopStart, expected;
  };
  const Case cases[] = {
      {10, 10, 10, 9},  // past the end: loop the last level
      {11, 10, 25, 9},
      {10, 10, -3, 0},  // negative: loop the whole source
      {13, 10, -3, 3},
  };
  for (const Case& c : cases) {
    engine::LogCapture logs;
    EXPECT_EQ(LevelLoopIndex(c.counter, c.levels, c.loopStart), c.expected) << "loop start " << c.loopStart;
    EXPECT_EQ(logs.Count("LEVEL_LOOP_START_OUT_OF_RANGE"), 1);
  }
  // Before the end of the source the loop start is not used, so nothing is wrong yet.
  engine::LogCapture logs;
  EXPECT_EQ(LevelLoopIndex(3, 10, 25), 3);
  EXPECT_FALSE(logs.Has("LEVEL_LOOP_START_OUT_OF_RANGE"));
}

TEST(LevelLoopIndex, NegativeCounterPlaysTheFirstLevel) {
  engine::LogCapture logs;
  EXPECT_EQ(LevelLoopIndex(-4, 141, 5), 0);
  EXPECT_TRUE(logs.Has("LEVEL_COUNTER_NEGATIVE"));
}

TEST(MatchesLevelRate, EveryNthLevel) {
  struct Case {
    int rate, n;
    bool expected;
  };
  const Case cases[] = {
      {5, 5, true},        {5, 10, true},      {5, 15, true},   {5, 1, false},  {5, 4, false},
      {5, 6, false},       {-5, 5, true},      {-5, 10, true},  {-5, 6, false},  // |rate|
      {0, 1, false},       {0, 5, false},      {0, 0, false},                    // never
      {-1, 1, true},       {-1, 2, true},      {-1, 137, true}, {1, 9, true},    // every level
      {INT_MIN, 5, false}, {INT_MIN, 0, true},                                   // no overflow
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesLevelRate(c.rate, c.n), c.expected) << "rate " << c.rate << " level " << c.n;
}

}  // namespace
}  // namespace Kavrin::Core
