// Digit characters: the pose table as one function, and the component that applies it.
#include "art/digit_character.h"

#include "art/palette.h"
#include "art/template_parts.h"

#include "player/animator.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/world/world.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace art {
namespace {

using Kavrin::Scripts::Main::Animator;

constexpr float kTau = 6.2831853f;
constexpr float kRecoilSeconds = 0.15f;
constexpr float kJumpSeconds = 0.6f;
constexpr float kCollapseSeconds = 0.45f;
constexpr int kCollapsed = 2;  // "randomN" value of the fall-over

struct Gait {
  float stepsPerSecond;
  float swingDegrees;
  float bob;
  float leanDegrees;
};
constexpr Gait kSprint{2.8f, 42.f, 0.045f, 9.f};
constexpr Gait kRun{2.1f, 32.f, 0.035f, 6.f};

constexpr float kLegGap = 0.07f;
constexpr float kGlyphCellWidth = 0.32f;  // art/number_templates.cpp's digit cell
// The leg box stops 0.05 short of kLegLength and the shoe fills the rest, so the sole ends exactly
// at kLegLength below the hip.
const glm::vec3 kLegSize{0.055f, kLegLength - 0.05f, 0.06f};
const glm::vec3 kShoeSize{0.085f, 0.05f, 0.13f};

DigitPose Run(const Gait& gait, float time, float phase) {
  DigitPose pose;
  const float a = kTau * gait.stepsPerSecond * 0.5f * time + phase;
  const float swing = std::sin(a) * gait.swingDegrees;
  pose.legSwing[0] = swing;
  pose.legSwing[1] = -swing;
  // The body is highest when the legs pass each other (sine 0) and lowest at full stride. The
  // absolute value gives two bobs per cycle, one for each step.
  pose.offset.y = std::abs(std::cos(a)) * gait.bob;
  pose.tiltDegrees.x = gait.leanDegrees;
  pose.tiltDegrees.z = std::sin(a) * 3.f;
  return pose;
}

// The mesh's origin is the hip, so turning a leg's transform swings it from the top. It is built
// once and shared by both legs of each character.
MeshPtr LegMesh() {
  static const MeshPtr mesh = [] {
    auto leg = std::make_shared<engine::Mesh>();
    engine::AppendBox(*leg, {0.f, -kLegSize.y * 0.5f, 0.f}, kLegSize, palette::kLeg);
    engine::AppendBox(*leg, {0.f, -kLegLength + kShoeSize.y * 0.5f, 0.03f}, kShoeSize, palette::kShoe);
    return MeshPtr(leg);
  }();
  return mesh;
}

}  // namespace

// Layers the pose in a fixed order: the state's base motion, then recoil and jump on top, then the
// collapse, which blends away whatever came before. It keeps no state, so equal inputs give equal
// poses.
DigitPose ComputeDigitPose(const DigitPoseInput& in) {
  DigitPose pose;
  if (in.state == "sprint") {
    pose = Run(kSprint, in.time, in.phaseOffset);
  } else if (in.state == "run2") {
    pose = Run(kRun, in.time, in.phaseOffset);
  } else if (in.state == "idle3_dance1") {
    const float a = kTau * 1.f * in.time + in.phaseOffset;
    pose.tiltDegrees.z = std::sin(a) * 12.f;
    pose.offset.y = std::abs(std::sin(a)) * 0.06f;
    pose.offset.x = std::sin(a) * 0.02f;
    // Each leg follows one half of the sine and rests during the other, so the hop lifts them in
    // turn.
    pose.legSwing[0] = std::max(0.f, std::sin(a)) * 30.f;
    pose.legSwing[1] = std::max(0.f, -std::sin(a)) * 30.f;
  } else {  // "idle" and anything the rig does not know: breathe
    const float a = kTau * 0.6f * in.time + in.phaseOffset;
    pose.scale = {1.f - std::sin(a) * 0.015f, 1.f + std::sin(a) * 0.03f, 1.f};
  }

  // Shots kick the glyph back; jumps tuck the legs and stretch the glyph a little.
  const float recoil = std::clamp(in.recoil, 0.f, 1.f);
  pose.offset.z -= 0.05f * recoil;
  pose.tiltDegrees.x -= 8.f * recoil;
  const float jump = std::clamp(in.jump, 0.f, 1.f);
  // Both legs move towards the same 55 degrees, whatever the stride: a leg at -42 with jump 0.5 is
  // at 6.5.
  for (float& swing : pose.legSwing) swing = glm::mix(swing, 55.f, jump);
  pose.scale.y *= 1.f + 0.08f * jump;
  pose.scale.x *= 1.f - 0.04f * jump;

  if (in.randomN == kCollapsed) {
    // Falls backwards onto the road, legs up, and stays there.
    const float t = std::clamp(in.sinceCollapse / kCollapseSeconds, 0.f, 1.f);
    // Smoothstep, slow at both ends: t = 0.25 gives about 0.16. At t = 1 the fallen pose fully
    // replaces the base motion, so a running state no longer shows.
    const float ease = t * t * (3.f - 2.f * t);
    pose.tiltDegrees = glm::mix(pose.tiltDegrees, glm::vec3(-85.f, 0.f, 8.f), ease);
    pose.offset = glm::mix(pose.offset, glm::vec3(0.f, -kLegLength * 0.9f, -0.1f), ease);
    pose.scale = glm::mix(pose.scale, glm::vec3(1.f), ease);
    pose.legSwing[0] = glm::mix(pose.legSwing[0], 70.f, ease);
    pose.legSwing[1] = glm::mix(pose.legSwing[1], 50.f, ease);
  }
  return pose;
}

// Looks the legs up by name, so they must exist before this runs; AddDigitCharacter creates them
// first. A part not found stays null and Apply skips it.
void DigitCharacter::Awake() {
  legs_ = transform().Find("legs");
  if (legs_ != nullptr) {
    leg_[0] = legs_->Find("legL");
    leg_[1] = legs_->Find("legR");
  }
  lastWritten_ = base_ = transform().localPosition();
}

void DigitCharacter::Update() {
  if (!animate) return;  // nothing draws: its triggers stay set (a flag each), nothing moves
  Animator* animator = gameObject().GetComponentInParent<Animator>();
  // A disabled animator holds its character still (jumps freeze the digits in the air).
  const float dt = animator != nullptr && !animator->enabled() ? 0.f : world().time.deltaTime();
  const float speed = animator != nullptr ? animator->speed : 1.f;
  time_ += dt * speed;
  // The fades run on plain dt, not scaled by the animator's speed. They come before the triggers
  // so a new shot or jump is posed at its full 1 this frame. With a disabled animator dt is 0, so
  // a jump stays fully tucked.
  recoil_ = std::max(0.f, recoil_ - dt / kRecoilSeconds);
  jump_ = std::max(0.f, jump_ - dt / kJumpSeconds);
  if (animator != nullptr && animator->ConsumeTrigger("Shoot")) recoil_ = 1.f;
  if (animator != nullptr && animator->ConsumeTrigger("isJump")) jump_ = 1.f;
  const int randomN = animator != nullptr ? animator->GetInteger("randomN") : 0;
  // Leaving the collapse clears the timer, so a later one falls from the start again.
  sinceCollapse_ = randomN == kCollapsed ? sinceCollapse_ + dt : 0.f;

  DigitPoseInput input;
  // The view borrows the animator's string, which is fine because the pose is computed before
  // Update returns.
  input.state = animator != nullptr ? std::string_view(animator->state) : std::string_view("idle");
  input.randomN = randomN;
  input.time = time_;
  input.sinceCollapse = sinceCollapse_;
  input.recoil = recoil_;
  input.jump = jump_;
  input.phaseOffset = phaseOffset;
  Apply(ComputeDigitPose(input));
}

void DigitCharacter::Apply(const DigitPose& pose) {
  engine::Transform& glyph = transform();
  // The display moves the glyph when it redraws: then its new place is the base.
  const glm::vec3 now = glyph.localPosition();
  // If the position is still what was written last frame, the old base holds; otherwise the
  // display has moved the glyph. Taking the current position each time would add the offset again
  // every frame and make the glyph drift.
  const glm::vec3 base = now == lastWritten_ ? base_ : now;
  base_ = base;
  lastWritten_ = base + pose.offset;
  glyph.SetLocalPosition(lastWritten_);
  glyph.SetLocalEulerAngles(pose.tiltDegrees);
  glyph.SetLocalScale(pose.scale);
  // The legs are children of the glyph, so its base height is subtracted to keep the hips on the
  // slot's foot line: base y = -0.1 puts them at -0.4.
  if (legs_ != nullptr) legs_->SetLocalPosition({0.f, kFootLineInSlot - base.y, 0.f});
  for (int i = 0; i < 2; ++i)
    if (leg_[i] != nullptr) leg_[i]->SetLocalEulerAngles({-pose.legSwing[i], 0.f, 0.f});
}

void AddDigitCharacter(engine::Scene& scene, engine::Transform& glyph, int slotIndex) {
  engine::GameObject& legs = Child(scene, glyph, "legs");
  const float x[2] = {-kLegGap, kLegGap};
  const char* names[2] = {"legL", "legR"};
  for (int i = 0; i < 2; ++i)
    Child(scene, legs.transform(), names[i], {x[i], 0.f, 0.f}).AddComponent<engine::MeshRenderer>(LegMesh());
  auto& character = glyph.gameObject().AddComponent<DigitCharacter>();
  // Odd slots start half a cycle later, so neighbours lead with opposite legs. The extra 0.35 per
  // slot keeps slots 0 and 2 from moving in step.
  character.phaseOffset = (slotIndex % 2 == 0 ? 0.f : glm::pi<float>()) + 0.35f * static_cast<float>(slotIndex);
}

void AddDigitRowFit(engine::Transform& row) {
  if (engine::Transform* anchor = row.parent()) anchor->gameObject().AddComponent<DigitRowFit>().row = &row;
}

float DigitRowFit::ScaleFor(float rowX) const {
  // The row spans its outer slots' centres plus one glyph.
  const float width = 2.f * std::abs(rowX) + kGlyphCellWidth;
  return width > maxWidth ? maxWidth / width : 1.f;
}

// Update scales from this stored place rather than the current one, so the lowering does not build
// up frame by frame.
void DigitRowFit::Awake() { rest_ = transform().localPosition(); }

void DigitRowFit::Update() {
  if (!DigitCharacter::animate || row == nullptr) return;
  // The row's x is local to the anchor, so the anchor's own scale does not feed back into the
  // measured width.
  const float scale = ScaleFor(row->localPosition().x);
  engine::Transform& anchor = transform();
  anchor.SetLocalScale(glm::vec3(scale));
  anchor.SetLocalPosition({rest_.x, rest_.y * scale, rest_.z});
}

}  // namespace art
