// Camera rig: virtual cameras that say where the view wants to be, and the rig on the real
// Camera that follows the winner. The live virtual camera is the active, enabled one with the
// highest priority (ties: the one activated last); when it changes, the rig eases from where
// the view was to the new one over blendSeconds. On top, a noise wobble whose gain the game
// sets each frame (its camera shake).
//
//   auto& follow = cameraObject.AddComponent<engine::VirtualCamera>();
//   follow.follow = playerObject;  follow.followOffset = {0, 7, -9};
//   follow.lookAt = playerObject;  follow.lookAtOffset = {0, 0, 6};
//   follow.positionDamping = {0.1f, 0.3f, 0.05f};
//   mainCamera.AddComponent<engine::CameraRig>().noiseGain = [&] { return glm::vec2(shake, 1); };
//   finishView.AddComponent<engine::VirtualCamera>().priority = 20;  // wins while active
//
// A virtual camera without a follow target stands at its own object's world position; without
// a look-at target it looks along its object's rotation. Targets are followed at their drawn
// (interpolated) pose when they have an InterpolatedPose, so following is as smooth as drawing.
// Everything runs in LateUpdate on the scaled clock and is deterministic (the noise is a sum
// of sines of the rig's own time), so headless runs repeat exactly.
// Left out: dolly tracks, composers with dead zones, orthographic views, rotation damping.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>

namespace engine {

struct CameraPose {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  float fieldOfViewDegrees = 60.f;
};

// Smooth ease in and out, 0..1 → 0..1.
[[nodiscard]] float BlendEase(float t);
// One damped step towards `target`: damping is the time (s) to close about 63 % of the gap;
// 0 snaps. Per axis.
[[nodiscard]] glm::vec3 Damp(glm::vec3 current, glm::vec3 target, glm::vec3 damping, float dt);

class VirtualCamera final : public Component {
 public:
  int priority = 10;
  ObjectRef follow;
  glm::vec3 followOffset{0.f, 6.f, -8.f};  // world axes, from the follow target
  ObjectRef lookAt;
  glm::vec3 lookAtOffset{0.f};
  glm::vec3 positionDamping{0.f};  // seconds per axis; 0 = rigid
  float fieldOfViewDegrees = 60.f;
  // A view of another place (a preview stage away from the track): the rig cuts to it and
  // away from it instead of blending through the world between.
  bool cut = false;

  void OnEnable() override;
  // Moves the damped position on by dt and returns the pose wanted now.
  CameraPose Advance(float dt);
  // The last pose Advance returned (its own pose before the first).
  [[nodiscard]] CameraPose pose() const;
  [[nodiscard]] long long activation() const { return activation_; }

 private:
  // `drawn`: where the follow target is drawn, when the caller has it already.
  CameraPose Desired(const glm::vec3* drawn = nullptr) const;
  glm::vec3 damped_{0.f};
  bool snapped_ = false;
  long long activation_ = 0;
  CameraPose last_;
  bool hasLast_ = false;
  struct DampKept {
    bool set = false;
    float dt = 0.f;
    glm::vec3 damping{0.f};
    glm::vec3 factors{1.f};
  };
  DampKept dampKept_;  // the factors of the last step's dt and damping
};

class CameraRig final : public Component {
 public:
  float blendSeconds = 0.8f;
  // Noise at gain 1: how far (world units) and how fast (Hz) the view wobbles.
  float noiseAmplitude = 0.12f;
  float noiseFrequency = 2.5f;
  // Amplitude and frequency gains, read each frame; unset means no noise.
  std::function<glm::vec2()> noiseGain;

  void LateUpdate() override;
  // The virtual camera that wins right now, or nullptr.
  [[nodiscard]] VirtualCamera* Live() const;
  [[nodiscard]] bool blending() const { return blendLeft_ > 0.f; }
  [[nodiscard]] const CameraPose& output() const { return output_; }

 private:
  void Apply(const CameraPose& pose);
  // The winner among `cameras` (the scene's, looked up once a frame: a lookup walks every component).
  [[nodiscard]] static VirtualCamera* Pick(const std::vector<VirtualCamera*>& cameras);
  std::vector<VirtualCamera*> cameras_;  // this frame's, kept so asking allocates nothing
  Ref<VirtualCamera> live_;
  CameraPose output_;  // before noise
  bool hasOutput_ = false;
  CameraPose blendFrom_;
  float blendLeft_ = 0.f;
  bool liveCuts_ = false;  // the live camera is a cut camera
  double noiseTime_ = 0.0;
};

}  // namespace engine
