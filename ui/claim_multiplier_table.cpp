// ClaimMultiplierTable: the band lookup, the half-to-even payment and the one-decimal text.
#include "ui/claim_multiplier_table.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace Kavrin::Core {
namespace {

// Turns a needle angle into a multiplier and a multiplier into a whole payment, and cuts the same
// bands into signed pieces for drawing. MultiplierAt and DialSectors both read kBands and need it
// in ascending order, so an edited band changes payout and dial together. No call keeps state for
// the next.
constexpr float kFullTurn = 360.f;
constexpr float kHalfTurn = 180.f;

bool InBandFrom(const ClaimMultiplierTable::Band& band, float z) {
  return band.fromIncluded ? z >= band.fromDegrees : z > band.fromDegrees;
}

}  // namespace

float ClaimMultiplierTable::MultiplierAt(float zDegrees) {
  // fmod keeps the sign of its input: -10 stays -10 here and becomes 350 on the next line.
  float z = std::fmod(zDegrees, kFullTurn);
  if (z < 0.f) z += kFullTurn;
  if (!(z >= 0.f && z < kFullTurn)) z = 0.f;  // NaN, or -0.0001 rounding up to 360
  float multiplier = kBands.front().multiplier;
  // The last band that matches wins: 350 passes every start up to 340.5 but not 353, so it pays
  // 2.5.
  for (const Band& band : kBands)
    if (InBandFrom(band, z)) multiplier = band.multiplier;
  return multiplier;
}

std::vector<ClaimMultiplierTable::Sector> ClaimMultiplierTable::DialSectors(float reachDegrees) {
  const float reach = std::clamp(reachDegrees, 0.f, kHalfTurn);
  // Each band as signed pieces: the bands past 180 degrees are the ones right of straight up.
  std::vector<Sector> pieces;
  for (std::size_t i = 0; i < kBands.size(); ++i) {
    const float from = kBands[i].fromDegrees;
    const float to = i + 1 < kBands.size() ? kBands[i + 1].fromDegrees : kFullTurn;
    const float pays = kBands[i].multiplier;
    if (to <= kHalfTurn) {
      pieces.push_back({from, to, pays});
    } else if (from >= kHalfTurn) {
      pieces.push_back({from - kFullTurn, to - kFullTurn, pays});
    } else {
      // Only the 32 to 328 band straddles 180; it becomes 32 to 180 and -180 to -32.
      pieces.push_back({from, kHalfTurn, pays});
      pieces.push_back({-kHalfTurn, to - kFullTurn, pays});
    }
  }
  std::sort(pieces.begin(), pieces.end(),
            [](const Sector& a, const Sector& b) { return a.fromDegrees < b.fromDegrees; });
  std::vector<Sector> sectors;
  for (Sector piece : pieces) {
    piece.fromDegrees = std::max(piece.fromDegrees, -reach);
    piece.toDegrees = std::min(piece.toDegrees, reach);
    // A piece wholly beyond the reach is empty or reversed after clipping.
    if (piece.toDegrees <= piece.fromDegrees) continue;
    // Joins -7 to 0 with 0 to 7 into one x3 sector.
    if (!sectors.empty() && sectors.back().multiplier == piece.multiplier &&
        sectors.back().toDegrees == piece.fromDegrees) {
      sectors.back().toDegrees = piece.toDegrees;
      continue;
    }
    sectors.push_back(piece);
  }
  return sectors;
}

int ClaimMultiplierTable::Payment(float multiplier, int baseEarnings) {
  // Multipliers are halves, so the product is exact in double: halves are true halves.
  const double exact = static_cast<double>(multiplier) * static_cast<double>(baseEarnings);
  double whole = std::floor(exact);
  const double fraction = exact - whole;
  // On an exact half only an odd floor moves up: -1.5 floors to -2 and stays, -2.5 floors to -3
  // and becomes -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  // Limits come before the cast, which is undefined for a double outside int's range; the negated
  // test also catches NaN.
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
