// ClaimMultiplierTable: what the claim panel's needle pays. The needle swings about angle 0;
// its local z angle (0 to 360 degrees) falls into one band of the table, and the band's
// multiplier times the level's base earnings is the multiplied claim, rounded to the nearest
// integer with halves to even (252.5 pays 252, 257.5 pays 258).
//
//   z in [0, 7] or (353, 360)        x3     within 7 degrees either side of 0
//   (7, 19.5]   or (340.5, 353]      x2.5
//   (19.5, 32]  or (328, 340.5]      x2
//   (32, 328]                        x1.5   everywhere else
//
// Angles outside [0, 360) are wrapped into it first. The claim panel draws its dial from
// DialSectors, so the band under the needle is always the band paid. Leaves out the needle's
// swing (the needle's own component) and the flow around the claim (UIManager).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace Kavrin::Core {

class ClaimMultiplierTable {
 public:
  // One band: angles above `fromDegrees` (or at it, when `fromIncluded`) up to and including
  // the next band's start pay `multiplier`.
  struct Band {
    float fromDegrees;
    bool fromIncluded;
    float multiplier;
  };
  // In ascending order; the last band runs to 360 (excluded).
  static constexpr std::array<Band, 7> kBands{{
      {0.f, true, 3.f},
      {7.f, false, 2.5f},
      {19.5f, false, 2.f},
      {32.f, false, 1.5f},
      {328.f, false, 2.f},
      {340.5f, false, 2.5f},
      {353.f, false, 3.f},
  }};
  // A stretch of the dial as drawn, in signed degrees from straight up, counter-clockwise
  // positive (the way the needle's z angle turns it): `fromDegrees` < `toDegrees`.
  struct Sector {
    float fromDegrees;
    float toDegrees;
    float multiplier;
  };
  // What the needle pays before it has been read once.
  static constexpr float kStartMultiplier = 3.f;

  [[nodiscard]] static float MultiplierAt(float zDegrees);
  // multiplier x baseEarnings, rounded half to even, held inside the 32-bit range.
  [[nodiscard]] static int Payment(float multiplier, int baseEarnings);
  // The bands seen on a dial from -reach to +reach degrees (reach at most 180), left to right
  // turned the other way: ascending angles, neighbours that pay the same merged into one.
  [[nodiscard]] static std::vector<Sector> DialSectors(float reachDegrees);
  // The multiplier as the analytics names write it: one decimal digit ("3.0", "2.5").
  [[nodiscard]] static std::string OneDecimal(float multiplier);
};

}  // namespace Kavrin::Core
