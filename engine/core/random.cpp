/*
 * Spreads one 64-bit seed over four 32-bit words and steps them once per draw. Ranges and
 * fractions draw from that same state, so adding, dropping or reordering calls changes the values
 * that follow.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
  std::uint64_t state = seed;
  const std::uint64_t a = SplitMix64(state);
  const std::uint64_t b = SplitMix64(state);
  s_[0] = static_cast<std::uint32_t>(a);
  s_[1] = static_cast<std::uint32_t>(a >> 32);
  s_[2] = static_cast<std::uint32_t>(b);
  s_[3] = static_cast<std::uint32_t>(b >> 32);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the all-zero state never leaves zero
}

// xoshiro128**
std::uint32_t Random::NextU32() {
  const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits first, as INT_MIN to INT_MAX spans more than an int holds. An empty range
  // has already returned without using a draw.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t x;
  do {
    // For a span of 6 the limit is 4294967292: the top four values are drawn again, as they would
    // favour remainders 0 to 3.
    x = NextU32();
  } while (x >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(x % span));
}

// The top 24 bits give 0 to 16777215, which a float holds exactly; the largest scales to 1.
float Random::Value() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
