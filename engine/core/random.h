// Random: the one seedable random source. Same seed, same sequence, on every compiler and
// platform (own generator and own mapping to ranges; no std:: distributions).
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint32_t NextU32();
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [min, max], both ends included.
  float Range(float min, float max);
  // Float in [0, 1].
  float Value();

 private:
  std::uint32_t s_[4]{};
};

}  // namespace engine
