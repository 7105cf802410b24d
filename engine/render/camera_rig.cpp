// Virtual cameras, the live one's choice, the blend between them and the noise on top.
#include "engine/render/camera_rig.h"

#include "engine/render/draw_list.h"
#include "engine/render/interpolation.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"
#include "engine/world/world.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Activation order across every scene: only "which came later" matters.
long long nextActivation = 1;

// Sampled first: the rig's LateUpdate may run before the target's own.
glm::vec3 DrawnPosition(const GameObject& object) {
  if (auto* pose = object.GetComponentInParent<InterpolatedPose>()) pose->Sample();
  return glm::vec3(DrawMatrix(object.transform())[3]);
}

glm::quat LookRotation(glm::vec3 from, glm::vec3 to, glm::quat fallback) {
  const glm::vec3 d = to - from;
  if (glm::dot(d, d) < 1e-8f) return fallback;
  const glm::vec3 dir = glm::normalize(d);
  // Straight up or down has no "up" to keep; tilt the reference instead.
  const glm::vec3 up = std::abs(dir.y) > 0.999f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f, 1.f, 0.f);
  return glm::quatLookAtLH(dir, up);  // the world is left-handed: forward is +z
}

// Three incommensurate sines per axis: a wobble that never visibly repeats.
glm::vec3 Noise(double t) {
  const auto wave = [t](double a, double b, double c) {
    return static_cast<float>((std::sin(t * a) + 0.6 * std::sin(t * b + 1.3) + 0.3 * std::sin(t * c + 2.1)) / 1.9);
  };
  return {wave(6.283, 11.93, 17.11), wave(7.411, 13.07, 19.73), wave(5.113, 9.871, 15.37) * 0.5f};
}

}  // namespace

float BlendEase(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

namespace {

// How much of the gap one step of dt closes, per axis.
glm::vec3 DampFactors(glm::vec3 damping, float dt) {
  glm::vec3 k;
  for (int i = 0; i < 3; ++i) k[i] = damping[i] <= 0.f ? 1.f : 1.f - std::exp(-std::max(dt, 0.f) / damping[i]);
  return k;
}

glm::vec3 DampBy(glm::vec3 current, glm::vec3 target, glm::vec3 k) {
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) out[i] = current[i] + (target[i] - current[i]) * k[i];
  return out;
}

}  // namespace

glm::vec3 Damp(glm::vec3 current, glm::vec3 target, glm::vec3 damping, float dt) {
  return DampBy(current, target, DampFactors(damping, dt));
}

void VirtualCamera::OnEnable() {
  activation_ = nextActivation++;
  snapped_ = false;  // a camera switched on starts where it wants to be
}

CameraPose VirtualCamera::Desired(const glm::vec3* drawn) const {
  CameraPose pose;
  pose.fieldOfViewDegrees = fieldOfViewDegrees;
  if (const GameObject* target = follow.get())
    pose.position = (drawn != nullptr ? *drawn : DrawnPosition(*target)) + followOffset;
  else
    pose.position = glm::vec3(DrawMatrix(transform())[3]);
  pose.rotation = transform().rotation();
  return pose;
}

CameraPose VirtualCamera::Advance(float dt) {
  // Following and looking at the same object (the usual case): its drawn place is worked out
  // once; nothing between the two reads moves it.
  const GameObject* followed = follow.get();
  const GameObject* looked = lookAt.get();
  glm::vec3 drawn{0.f};
  if (followed != nullptr) drawn = DrawnPosition(*followed);
  CameraPose pose = Desired(followed != nullptr ? &drawn : nullptr);
  if (snapped_) {
    // Frames of one length and a damping left alone (the usual case) give the same factors.
    if (!dampKept_.set || std::memcmp(&dampKept_.dt, &dt, sizeof dt) != 0 ||
        std::memcmp(&dampKept_.damping, &positionDamping, sizeof positionDamping) != 0)
      dampKept_ = {true, dt, positionDamping, DampFactors(positionDamping, dt)};
    damped_ = DampBy(damped_, pose.position, dampKept_.factors);
  } else {
    damped_ = pose.position;
  }
  snapped_ = true;
  pose.position = damped_;
  if (looked != nullptr)
    pose.rotation = LookRotation(pose.position, (looked == followed ? drawn : DrawnPosition(*looked)) + lookAtOffset,
                                 pose.rotation);
  last_ = pose;
  hasLast_ = true;
  return pose;
}

CameraPose VirtualCamera::pose() const { return hasLast_ ? last_ : Desired(); }

VirtualCamera* CameraRig::Live() const { return Pick(scene().FindObjectsOfType<VirtualCamera>()); }

VirtualCamera* CameraRig::Pick(const std::vector<VirtualCamera*>& cameras) {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : cameras) {
    if (!v->enabled()) continue;
    if (best == nullptr || v->priority > best->priority ||
        (v->priority == best->priority && v->activation() > best->activation()))
      best = v;
  }
  return best;
}

void CameraRig::LateUpdate() {
  const float dt = world().time.deltaTime();
  scene().FindObjectsOfType(cameras_);
  const std::vector<VirtualCamera*>& cameras = cameras_;
  VirtualCamera* live = Pick(cameras);
  if (live == nullptr) return;  // nothing to follow: the camera keeps its own pose

  VirtualCamera* previous = live_.get();
  if (live != previous) {
    // First camera ever: no blend. Later switches ease from where the view is now, unless
    // either side is a view of another place.
    if (hasOutput_ && !live->cut && !liveCuts_) {
      blendFrom_ = output_;
      blendLeft_ = blendSeconds;
    } else {
      blendLeft_ = 0.f;
    }
    live_ = live;
    liveCuts_ = live->cut;
  }
  // Every virtual camera keeps its damping going, so one switched back to is where it should be.
  CameraPose target = live->Advance(dt);
  for (VirtualCamera* v : cameras)
    if (v != live && v->enabled()) v->Advance(dt);

  CameraPose pose = target;
  if (blendLeft_ > 0.f && blendSeconds > 0.f) {
    blendLeft_ = std::max(blendLeft_ - dt, 0.f);
    const float t = BlendEase(1.f - blendLeft_ / blendSeconds);
    pose.position = glm::mix(blendFrom_.position, target.position, t);
    pose.rotation = glm::slerp(blendFrom_.rotation, target.rotation, t);
    pose.fieldOfViewDegrees = glm::mix(blendFrom_.fieldOfViewDegrees, target.fieldOfViewDegrees, t);
  } else {
    blendLeft_ = 0.f;
  }
  output_ = pose;
  hasOutput_ = true;

  const glm::vec2 gain = noiseGain ? noiseGain() : glm::vec2(0.f);
  noiseTime_ += static_cast<double>(dt) * noiseFrequency * std::max(gain.y, 0.f);
  if (gain.x > 0.f) {
    const glm::vec3 n = Noise(noiseTime_) * noiseAmplitude * gain.x;
    pose.position += pose.rotation * n;
  }
  Apply(pose);
}

void CameraRig::Apply(const CameraPose& pose) {
  transform().SetPosition(pose.position);
  transform().SetRotation(pose.rotation);
  if (auto* camera = gameObject().GetComponent<Camera>()) camera->fieldOfViewDegrees = pose.fieldOfViewDegrees;
}

}  // namespace engine
