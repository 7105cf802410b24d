// Joystick: the on-screen joystick of the joystick movement states. While a finger is down
// its drag from where it touched, divided by `radius` and held to length 1, is the input:
// Horizontal() to the right, Vertical() up the screen, each in [-1, 1]. Shown and hidden by
// activating its object. SetInput drives it from a script instead of a finger.
// Left out: drawing the knob, dead zones, snapping to axes.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace Kavrin::Tools::Player {

class Joystick : public engine::Component {
 public:
  float radius = 120.f;       // drag in surface pixels for a full deflection
  bool followFingers = true;  // false: only SetInput moves it

  [[nodiscard]] float Horizontal() const { return input_.x; }
  [[nodiscard]] float Vertical() const { return input_.y; }
  void SetInput(glm::vec2 input);

  void Update() override;
  void OnDisable() override { input_ = glm::vec2(0.f); }

 private:
  glm::vec2 input_{0.f};
};

}  // namespace Kavrin::Tools::Player
