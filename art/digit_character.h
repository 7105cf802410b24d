// DigitCharacter: turns one digit slot's glyph into a little runner. It sits on the glyph
// object (so it sleeps while the slot is hidden), gives it two legs, and every frame poses
// glyph and legs from the nearest Animator above it: "sprint" and "run2" swing the legs and
// bob, "idle" breathes, "idle3_dance1" sways and hops, "randomN" 2 collapses it onto the
// track; the triggers "Shoot" (a recoil) and "isJump" (legs tucked) are consumed here.
// Visual only: it writes the glyph's rotation and scale, its position only as a small offset
// on top of where the digit display put it, and its own legs — never game state. With
// `animate` off (headless runs: nothing draws) it does nothing; the triggers it would consume
// stay set (a trigger is a flag, so they do not pile up).
// Left out: blending between states (a cut reads fine at this size), arms, faces.
#pragma once

#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace engine {
class Scene;
class Transform;
}  // namespace engine
namespace Kavrin::Scripts::Main {
class Animator;
}

namespace art {

inline constexpr float kLegLength = 0.4f;        // from a digit's foot (0.45 above the road) to the sole
inline constexpr float kFootLineInSlot = -0.5f;  // a digit's foot, in its slot: the display's −0.5

struct DigitPoseInput {
  std::string_view state;
  int randomN = 0;
  float time = 0.f;           // seconds of animation, already times the animator's speed
  float sinceCollapse = 0.f;  // seconds since "randomN" became 2
  float recoil = 0.f;         // 1 right after "Shoot", fading to 0
  float jump = 0.f;           // 1 right after "isJump", fading to 0
  float phaseOffset = 0.f;    // radians: neighbours step out of time
};

struct DigitPose {
  glm::vec3 offset{0.f};       // added to the glyph's place in its slot
  glm::vec3 tiltDegrees{0.f};  // the glyph's rotation about its foot
  glm::vec3 scale{1.f};
  float legSwing[2] = {0.f, 0.f};  // degrees about x, left and right; positive swings forward
};

// The pose of one digit character; bounded for every input (offsets within a digit's height,
// angles within a quarter turn, scale within ±15 %).
[[nodiscard]] DigitPose ComputeDigitPose(const DigitPoseInput& input);

class DigitCharacter : public engine::Component {
 public:
  // Set by the app when it draws; headless runs leave it off and pay nothing.
  static inline bool animate = false;

  float phaseOffset = 0.f;

  void Awake() override;
  void Update() override;

 private:
  void Apply(const DigitPose& pose);

  engine::Transform* legs_ = nullptr;
  engine::Transform* leg_[2] = {nullptr, nullptr};
  glm::vec3 lastWritten_{0.f};  // what this wrote last: anything else is the display's
  glm::vec3 base_{0.f};         // the display's placement
  float time_ = 0.f;
  float recoil_ = 0.f;
  float jump_ = 0.f;
  float sinceCollapse_ = 0.f;
};

// Adds the legs and the DigitCharacter to a slot's glyph object.
void AddDigitCharacter(engine::Scene& scene, engine::Transform& glyph, int slotIndex);

// Adds a DigitRowFit for `row` (a rig's digitsTransform) to the object it stands in.
void AddDigitRowFit(engine::Transform& row);

// DigitRowFit: sits on the object a track number's row stands in (its digit anchor) and shrinks
// that object while the row the display laid out is wider than `maxWidth`, so two numbers in
// neighbouring lanes keep a gap and read as two ("2$ -224$", not "2$-224$"). It lowers the
// anchor with the scale, so the feet stay on the road. Visual only, and idle when nothing draws
// (DigitCharacter::animate off).
class DigitRowFit : public engine::Component {
 public:
  static constexpr float kLaneFit = 1.25f;  // a 1.5 lane less a clear gap

  engine::Transform* row = nullptr;  // the rig's digitsTransform, a child of this object
  float maxWidth = kLaneFit;

  // The anchor's scale for a row whose centring put it at local x `rowX` (the display places a
  // row of n characters at −spacing × (n − 1) / 2): 1 up to maxWidth, then less.
  [[nodiscard]] float ScaleFor(float rowX) const;

  void Awake() override;
  void Update() override;

 private:
  glm::vec3 rest_{0.f};  // the anchor's own place
};

}  // namespace art
