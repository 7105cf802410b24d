// VelocityChanger: moves its object at a steady speed along a local direction for a set time,
// then leaves it where it is (a gate or an obstacle that slides into place as the player
// nears). The time counts down by the scaled frame time, so pausing the game pauses it.
// Leaves out physics: the object is moved, not pushed.
#pragma once

#include "engine/scene/component.h"

#include <glm/glm.hpp>

namespace Kavrin {

class VelocityChanger : public engine::Component {
 public:
  glm::vec3 targetDir{0.f, 0.f, 1.f};  // direction of motion, in the parent's space
  float speed = 1.f;                   // units per second along targetDir
  float changeTime = 1.f;              // seconds of motion left; counts down

  void Update() override;
};

}  // namespace Kavrin
