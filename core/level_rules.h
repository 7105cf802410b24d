// Two small rules every level-based feature shares: the every-n-th-level test applied to the
// remote rate parameters, and the loop rule that keeps the level order going after the last
// authored level. Pure functions; the level manager, revive panel, finish gates and offers
// call them.
#pragma once

namespace Kavrin::Core {

// True when n is a multiple of the rate. A rate of 0 never matches; a negative rate acts as
// its absolute value, so −1 matches every level. n is the 1-based level number.
[[nodiscard]] bool MatchesLevelRate(int rate, int n);

// Maps the 0-based level counter c onto a source of N levels (N > 0) that loops back to
// index s after its last level: c itself while c < N, then s + ((c − N) mod (N − s)), so the
// order runs s … N − 1 forever.
// Bad data is clamped with a log line rather than giving an index outside the source:
// a loop start outside 0 ≤ s < N is taken as the nearest valid one (LEVEL_LOOP_START_OUT_OF_RANGE),
// a negative counter as 0 (LEVEL_COUNTER_NEGATIVE).
[[nodiscard]] int LevelLoopIndex(int c, int N, int s);

}  // namespace Kavrin::Core
