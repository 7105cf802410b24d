// Joystick: finger drag to stick deflection.
#include "player/movement/joystick.h"

#include <glm/geometric.hpp>

#include "engine/world/world.h"

namespace Kavrin::Tools::Player {

void Joystick::SetInput(glm::vec2 input) {
  const float length = glm::length(input);
  // Only longer vectors are scaled, so partial deflection survives: (3,4) becomes (0.6,0.8), while
  // (0.3,0.4) stays.
  input_ = length > 1.f ? input / length : input;
}

void Joystick::Update() {
  if (!followFingers) return;
  const std::vector<engine::Finger>& fingers = world().input.fingers();
  // The radius test also guards the division below.
  if (fingers.empty() || fingers.front().ended || radius <= 0.f) {
    input_ = glm::vec2(0.f);
    return;
  }
  const engine::Finger& finger = fingers.front();
  const glm::vec2 drag = finger.position - finger.startPosition;
  // With radius 120, a drag of (60,−60) reads (0.5,0.5): right and up.
  SetInput(glm::vec2(drag.x, -drag.y) / radius);  // screen y grows downwards
}

}  // namespace Kavrin::Tools::Player
