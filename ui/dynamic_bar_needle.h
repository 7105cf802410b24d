// DynamicBarNeedle: the animation of the claim panel's needle (the object named
// "dynamicBarIndicators"). While enabled it swings the object's local z angle back and forth
// about 0, `amplitudeDegrees` to each side, one full swing every `periodSeconds` of scaled
// time, slowing at the ends like a pendulum. The claim reads only the resulting angle
// (ClaimMultiplierTable); switching this component off freezes the needle where it is.
// It starts at the right end (negative angles lean right as drawn), so a tap at once pays
// the lowest multiplier.
// Leaves out any other motion (no easing choice, no random swing).
#pragma once

#include "engine/scene/component.h"

namespace Kavrin::Core {

class DynamicBarNeedle : public engine::Component {
 public:
  float amplitudeDegrees = 45.f;  // past the x2 bands on both sides
  float periodSeconds = 1.6f;

  void Update() override;
  // The angle the swing gives after `seconds` of swinging (negative to the right).
  [[nodiscard]] float AngleAt(float seconds) const;

 private:
  float swingSeconds_ = 0.f;
};

}  // namespace Kavrin::Core
