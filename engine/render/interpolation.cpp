// Pose samples per fixed step and the blend between the last two.
#include "engine/render/interpolation.h"

#include "engine/scene/transform.h"
#include "engine/world/world.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

// Keeps two timed pose samples and blends between them. Sample shifts them along when the fixed
// clock has moved, InterpolationFactor turns the clock into a weight from 0 to 1, and Correction
// caches the resulting matrix in kept_, which Sample invalidates whenever it changes a pose.
float InterpolationFactor(double previousTime, double currentTime, double fixedTime, float fixedAlpha,
                          float fixedStep) {
  if (currentTime <= previousTime) return 1.f;
  // At fixedTime 1.00, step 0.02 and alpha 0.25 this is 0.985; between samples at 0.98 and 1.00
  // the result is 0.25.
  const double drawnTime = fixedTime + (static_cast<double>(fixedAlpha) - 1.0) * fixedStep;
  return static_cast<float>(std::clamp((drawnTime - previousTime) / (currentTime - previousTime), 0.0, 1.0));
}

void InterpolatedPose::Sample() {
  const Transform& t = transform();
  const Pose now{t.position(), t.rotation()};
  const double fixedTime = world().time.fixedTime();
  if (!hasSample_) {
    // Both samples start equal, so the first frame does not slide in from the origin.
    previous_ = current_ = now;
    previousTime_ = currentTime_ = fixedTime;
    hasSample_ = true;
    kept_.valid = false;
    return;
  }
  if (fixedTime != currentTime_) {
    previous_ = current_;
    previousTime_ = currentTime_;
    current_ = now;
    currentTime_ = fixedTime;
    kept_.valid = false;
  } else if (now.position != current_.position || now.rotation != current_.rotation) {
    // Moved outside the fixed steps: show it where it is.
    previous_ = current_ = now;
    // Equal times make InterpolationFactor return 1, so the new place shows at once.
    previousTime_ = currentTime_;
    kept_.valid = false;
  }
}

Pose InterpolatedPose::SmoothedPose() const {
  if (!hasSample_) return {transform().position(), transform().rotation()};
  const Clock& clock = world().time;
  const float f =
      InterpolationFactor(previousTime_, currentTime_, clock.fixedTime(), clock.fixedAlpha(), clock.fixedDeltaTime());
  return {glm::mix(previous_.position, current_.position, f), glm::slerp(previous_.rotation, current_.rotation, f)};
}

glm::mat4 InterpolatedPose::SmoothedWorldMatrix() const {
  const Pose pose = SmoothedPose();
  return glm::translate(glm::mat4(1.f), pose.position) * glm::mat4_cast(pose.rotation) *
         glm::scale(glm::mat4(1.f), transform().lossyScale());
}

glm::mat4 InterpolatedPose::Correction() const {
  const Clock& clock = world().time;
  const Transform& t = transform();
  (void)t.localToWorldMatrix();  // clean, so the version below moves with any later change
  // The key covers all that the blend and the transform depend on; a change in any part computes
  // the matrix again.
  if (kept_.valid && kept_.moment == clock.moment() && kept_.fixedTime == clock.fixedTime() &&
      kept_.fixedStep == clock.fixedDeltaTime() && kept_.worldVersion == t.worldVersion())
    return kept_.correction;
  // Read from the right: out of the current world into the object's space, then into the smoothed
  // world, so children follow too.
  kept_.correction = SmoothedWorldMatrix() * t.worldToLocalMatrix();
  kept_.valid = true;
  kept_.moment = clock.moment();
  kept_.fixedTime = clock.fixedTime();
  kept_.fixedStep = clock.fixedDeltaTime();
  kept_.worldVersion = t.worldVersion();
  return kept_.correction;
}

}  // namespace engine
