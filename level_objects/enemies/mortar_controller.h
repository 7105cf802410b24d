// MortarController: a launcher holding a load of numbers. Each projectile hit counts its
// counter down and fills its two-part charge display; when the counter reaches exactly 0 it
// fires its numbers onto the track ahead — small enemies first, then enemy numbers, in the order
// they were loaded — with fresh random values, then sinks into the track.
//
// Counter: hitRequiredToBlast counts down by one per hit, through 0 (the launch, label hidden)
// to −1 (one more shake and fill); hits below 0 are ignored. A mortar that starts at 0 never
// launches.
// Template layout: the mortar's object carries this component and a trigger collider tagged
// "Mortar" (the player bumps off it); `numbersTransform` is the parent of the loaded numbers;
// `bottom` and `top` are the charge display, their materials' "_FillRate" lit from 0.5 and 0.25.
// The two number templates have their controller on the first child, as the level uses them.
// Leaves out the look of the launch (the Animator's "Shoot" and the smoke are art's to answer).
#pragma once

#include "core/level_data/i_level_object.h"

#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/scene/scene.h"
#include "engine/sequence/sequence.h"
#include "engine/tween/tween.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Kavrin::Scripts::Main {
class Animator;
}

namespace Kavrin {

class MortarController : public engine::Component, public Tools::LevelEditor::Independent::ILevelObject {
 public:
  struct PrefabData {
    int hitRequiredToBlast = 0;  // hits still needed; counts down
    int smallNumberCount = 0;    // small enemies loaded
    int regularNumberCount = 0;  // enemy numbers loaded
    friend bool operator==(const PrefabData&, const PrefabData&) = default;
  };

  // Loaded numbers wait inside at a tenth of their size.
  static constexpr float kLoadedScale = 0.1f;
  static constexpr float kShakePower = 0.05f;
  static constexpr float kShakeSeconds = 0.2f;
  static constexpr int kShakeVibrato = 10;
  static constexpr float kShakeElasticity = 1.f;
  // Charge display: the lower part fills until it passes this, then the upper part.
  static constexpr float kBottomFullAt = 0.82f;
  static constexpr float kBottomFillPerHalf = 0.32f;  // over half the hits
  static constexpr float kTopFillPerHalf = 0.45f;
  // Fresh values of the launched numbers, inclusive.
  static constexpr int kRegularValueMin = 10;
  static constexpr int kRegularValueMax = 499;
  static constexpr int kSmallValueMin = 1;
  static constexpr int kSmallValueMax = 39;
  // The launch.
  static constexpr float kShootToSmoke = 0.2f;
  static constexpr float kLandingAhead = 5.f;    // the first number lands this far ahead ...
  static constexpr float kLandingSpacing = 2.f;  // ... and each next one this much further
  static constexpr float kLandingSpread = 1.f;   // sideways, either way
  static constexpr float kJumpPower = 4.f;
  static constexpr float kJumpSeconds = 1.f;
  static constexpr float kGrowSeconds = 0.2f;
  static constexpr float kBetweenLaunches = 0.1f;
  static constexpr float kSinkDelay = 0.25f;
  static constexpr float kSinkY = -2.f;
  static constexpr float kSinkSeconds = 0.25f;

  PrefabData Data;

  // --- record properties ---
  int& hitRequiredToBlast() { return Data.hitRequiredToBlast; }
  [[nodiscard]] int hitRequiredToBlast() const { return Data.hitRequiredToBlast; }
  int& smallNumberCount() { return Data.smallNumberCount; }
  [[nodiscard]] int smallNumberCount() const { return Data.smallNumberCount; }
  int& regularNumberCount() { return Data.regularNumberCount; }
  [[nodiscard]] int regularNumberCount() const { return Data.regularNumberCount; }

  // --- template ---
  std::string regularNumberPrefab;  // an enemy number template
  std::string smallNumberPrefab;    // a small enemy template
  engine::Ref<Scripts::Main::Animator> mortarAnim;
  engine::Transform* numbersTransform = nullptr;  // null: the mortar itself
  engine::Ref<engine::ParticleSystem> smokeBurst;
  engine::Ref<engine::MeshRenderer> bottom;
  engine::Ref<engine::MeshRenderer> top;
  engine::Ref<engine::TextMesh> countText;

  // --- runtime ---
  std::vector<engine::ObjectRef> numbers;  // loaded, in launch order
  float bottomFillRate = 0.5f;
  float topFillRate = 0.25f;
  int firstValue = 0;  // hitRequiredToBlast at the start
  float shakingTimer = 0.f;
  float shakeRate = 0.f;
  glm::vec3 _initializedScale{1.f};
  engine::TweenHandle punchTween;
  engine::SequenceHandle launch;

  void Start() override;
  void Update() override;

  [[nodiscard]] std::string SaveParameters() const override;
  void LoadParameters(std::string_view json) override;

  // One projectile hit.
  void ChargeUp();

 private:
  void LoadNumbers(const std::string& templateName, int count);
  void Shake();
  void FillCharge();
  void GiveFreshValues();
  [[nodiscard]] engine::Steps LaunchSequence();
  void LaunchNumber(int index);
};

}  // namespace Kavrin
