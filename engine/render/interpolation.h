// Smooth drawing of bodies that move in fixed steps. A fixed step (0.02 s) is slower than most
// displays, so an object moved only in FixedUpdate would be drawn standing still for a frame
// and then jumping. InterpolatedPose keeps the object's world pose after the last two fixed
// steps and gives the renderer the pose between them for the frame's fraction of a step
// (drawing runs one step behind, so it never guesses ahead).
//
//   player.AddComponent<engine::InterpolatedPose>();   // the player root: its children follow
//
// It only reads the transform and keeps its own copy; game code never sees the smoothed pose,
// so headless runs (which never draw) behave exactly the same with or without it.
// A pose that changes between fixed steps (a teleport in Update) is taken at once, not smeared.
// Left out: extrapolation, scale smoothing.
#pragma once

#include "engine/scene/component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

class Clock;

struct Pose {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

// Where between `previousTime` and `currentTime` (fixed times of two samples) the drawing
// stands: one step behind the scaled clock, 0..1. Equal times give 1 (nothing to blend).
[[nodiscard]] float InterpolationFactor(double previousTime, double currentTime, double fixedTime, float fixedAlpha,
                                        float fixedStep);

class InterpolatedPose final : public Component {
 public:
  void OnEnable() override {
    hasSample_ = false;
    kept_.valid = false;
  }
  void LateUpdate() override { Sample(); }

  // Takes the transform's pose if a fixed step ran since the last sample (idempotent within a
  // frame). The renderer and the camera rig call it too, so their order does not matter.
  void Sample();
  // The pose to draw now.
  [[nodiscard]] Pose SmoothedPose() const;
  // The world matrix to draw this object with: the smoothed pose and the current scale.
  [[nodiscard]] glm::mat4 SmoothedWorldMatrix() const;
  // Maps a current world matrix of this object or a child onto the smoothed one. Kept until
  // the clock, the samples or the pose move: the camera rig asks for it once per virtual camera.
  [[nodiscard]] glm::mat4 Correction() const;

 private:
  Pose previous_, current_;
  double previousTime_ = 0.0, currentTime_ = 0.0;
  bool hasSample_ = false;
  struct Kept {
    bool valid = false;
    long long moment = 0;
    double fixedTime = 0.0;
    float fixedStep = 0.f;
    std::uint64_t worldVersion = 0;
    glm::mat4 correction{1.f};
  };
  mutable Kept kept_;
};

}  // namespace engine
