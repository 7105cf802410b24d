#include "core/saturating.h"

#include "engine/core/log.h"

#include <string>

namespace Kavrin::Core {

int AddSaturated(int value, long long amount, std::string_view code, std::string_view what) {
  // Far past int either way, an amount only needs its sign: held there, the sum is exact.
  constexpr long long kFar = 1LL << 40;
  const long long sum = static_cast<long long>(value) + std::clamp(amount, -kFar, kFar);
  const int kept = ClampToInt(sum);
  // Said once, when the value reaches the limit: one already held there stays quiet (a bonus
  // paying fifty bills onto a full balance said it fifty times).
  if (kept != sum && kept != value)
    engine::LogWarn(code, std::string(what) + " " + std::to_string(value) + " + " + std::to_string(amount) +
                              " is past what an int holds; it stays at " + std::to_string(kept));
  return kept;
}

}  // namespace Kavrin::Core
