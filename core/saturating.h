// Int arithmetic on what the player sees (money, the value carried, level numbers) that holds at
// the int limits instead of wrapping round to the other sign. Sums are taken in 64 bits first,
// so they are exact before the clamp; the caller's code names what was held when it bites.
#pragma once

#include <algorithm>
#include <limits>
#include <string_view>

namespace Kavrin::Core {

// `value` held inside int.
[[nodiscard]] constexpr int ClampToInt(long long value) {
  constexpr long long kLowest = std::numeric_limits<int>::min();
  constexpr long long kHighest = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, kLowest, kHighest));
}

// value + amount held inside int; when it had to be held, a warning `code` says what `what` is
// and where it stays, once: a value already at the limit it is pushed past stays there quietly.
int AddSaturated(int value, long long amount, std::string_view code, std::string_view what);

}  // namespace Kavrin::Core
