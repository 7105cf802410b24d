// The every-n-th-level test and the level loop rule.
#include "core/level_rules.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"

#include <string>

namespace Kavrin::Core {

bool MatchesLevelRate(int rate, int n) {
  if (rate == 0) return false;
  // In 64 bits so that the absolute value of the lowest int does not overflow.
  const long long every = rate < 0 ? -static_cast<long long>(rate) : rate;
  return static_cast<long long>(n) % every == 0;
}

int LevelLoopIndex(int c, int N, int s) {
  ENGINE_ASSERT(N > 0, "LevelLoopIndex needs a source with levels; callers choose nothing when it is empty");
  if (c < 0) {
    engine::LogWarn("LEVEL_COUNTER_NEGATIVE",
                    "level counter " + std::to_string(c) + " is negative; playing the first level");
    c = 0;
  }
  if (c < N) return c;
  if (s < 0 || s >= N) {
    const int clamped = s < 0 ? 0 : N - 1;
    engine::LogWarn("LEVEL_LOOP_START_OUT_OF_RANGE", "loop start " + std::to_string(s) + " is outside 0.." +
                                                         std::to_string(N - 1) + "; looping from " +
                                                         std::to_string(clamped));
    s = clamped;
  }
  return s + (c - N) % (N - s);
}

}  // namespace Kavrin::Core
