// LookRotation: the rotation whose forward (+z) points along `direction` with `up` kept as
// near as possible above — for turning the player, the roll ball and joystick walkers.
// A zero direction, or one parallel to `up`, keeps `fallback`.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Kavrin::Tools::Player {

[[nodiscard]] inline glm::quat LookRotation(glm::vec3 direction, glm::vec3 up = glm::vec3(0.f, 1.f, 0.f),
                                            glm::quat fallback = glm::quat(1.f, 0.f, 0.f, 0.f)) {
  constexpr float kTiny = 1e-6f;
  if (glm::length(direction) < kTiny) return fallback;
  const glm::vec3 forward = glm::normalize(direction);
  const glm::vec3 side = glm::cross(up, forward);  // x right, y up, z forward
  if (glm::length(side) < kTiny) return fallback;
  const glm::vec3 right = glm::normalize(side);
  const glm::vec3 realUp = glm::cross(forward, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, realUp, forward)));
}

}  // namespace Kavrin::Tools::Player
