// DynamicBarNeedle: a sine swing written into the local z angle each frame.
#include "ui/dynamic_bar_needle.h"

#include "engine/scene/scene.h"
#include "engine/world/world.h"

#include <cmath>
#include <numbers>

namespace Kavrin::Core {

float DynamicBarNeedle::AngleAt(float seconds) const {
  if (periodSeconds <= 0.f) return 0.f;
  // A quarter period back from 0: the swing begins at its right end.
  const float phase = 2.f * std::numbers::pi_v<float> * (seconds / periodSeconds - 0.25f);
  return amplitudeDegrees * std::sin(phase);
}

void DynamicBarNeedle::Update() {
  swingSeconds_ += world().time.deltaTime();
  if (periodSeconds > 0.f) swingSeconds_ = std::fmod(swingSeconds_, periodSeconds);
  glm::vec3 angles = transform().localEulerAngles();
  angles.z = AngleAt(swingSeconds_);
  transform().SetLocalEulerAngles(angles);
}

}  // namespace Kavrin::Core
