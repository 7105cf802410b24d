// ClaimMultiplierTable: the band lookup, the half-to-even payment and the one-decimal text.
#include "ui/claim_multiplier_table.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace Kavrin::Core {
namespace {

constexpr float kFullTurn = 360.f;

bool InBandFrom(const ClaimMultiplierTable::Band& band, float z) {
  return band.fromIncluded ? z >= band.fromDegrees : z > band.fromDegrees;
}

}  // namespace

float ClaimMultiplierTable::MultiplierAt(float zDegrees) {
  float z = std::fmod(zDegrees, kFullTurn);
  if (z < 0.f) z += kFullTurn;
  if (!(z >= 0.f && z < kFullTurn)) z = 0.f;  // NaN, or -0.0001 rounding up to 360
  float multiplier = kBands.front().multiplier;
  for (const Band& band : kBands)
    if (InBandFrom(band, z)) multiplier = band.multiplier;
  return multiplier;
}

int ClaimMultiplierTable::Payment(float multiplier, int baseEarnings) {
  // Multipliers are halves, so the product is exact in double: halves are true halves.
  const double exact = static_cast<double>(multiplier) * static_cast<double>(baseEarnings);
  double whole = std::floor(exact);
  const double fraction = exact - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  if (!(whole < kMax)) return std::numeric_limits<std::int32_t>::max();
  if (whole <= kMin) return std::numeric_limits<std::int32_t>::min();
  return static_cast<int>(whole);
}

std::string ClaimMultiplierTable::OneDecimal(float multiplier) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(multiplier));
  return text;
}

}  // namespace Kavrin::Core
