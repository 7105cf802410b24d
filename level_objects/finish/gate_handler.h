// GateHandler: one door of a gate-stage finish piece. The player opens it by touching its
// collider (tagged "FinishGate") with a value of at least `myValue`; a smaller value stops the
// run at the door (the player's side).
// Leaves out closing again: a door opens once per level.
#pragma once

#include "engine/scene/component.h"

#include <cstdint>

namespace Kavrin::SCRIPTS::MAIN {

class GateHandler : public engine::Component {
 public:
  std::int32_t myValue = 0;  // value needed to open it, set by the gate stage
  float targetYRot = 90.f;   // open angle, degrees about y

  // Collider off, swing open over 0.2 s, a medium haptic.
  void OpenGate();
};

}  // namespace Kavrin::SCRIPTS::MAIN
