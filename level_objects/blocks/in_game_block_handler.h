// InGameBlockHandler: a cage on the track with hit points, holding an enemy number. Each
// projectile hit lowers the block's value by its damage and fills the progress material; at 0
// or below the block breaks — collider off, its two visible parts hidden — and the caged number
// drops out onto the track, from then on an ordinary enemy number. Running into an intact block
// bumps the player (the player's side, by the tag "InGameBlock").
//
// Template layout: the block's object carries this component and a trigger collider tagged
// "InGameBlock"; children 0 and 1 are its visible parts; `mr` carries the progress material
// ("_FillRate", from 0.5; it stops changing once it has reached 1.2); `number` is the caged
// enemy number, whose container is released (to the scene root) when the block breaks.
// The caged number shows exactly myNumberValue: LoadNumber, 0.1 s after the start, overrides
// whatever the number set for itself (the repeat-pass shift included).
// Several hits may arrive in the physics step that breaks the block: the number is released
// once. Leaves out the look of the fill (the material's shader answers "_FillRate").
#pragma once

#include "core/level_data/i_level_object.h"

#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/scene/scene.h"

#include <string>
#include <string_view>

namespace Kavrin::Scripts::Main {
class EnemyNumberController;
}

namespace Kavrin {

class InGameBlockHandler : public engine::Component, public Tools::LevelEditor::Independent::ILevelObject {
 public:
  struct PrefabData {
    int myValue = 0;        // hit points; counts down by damage
    int myNumberValue = 0;  // given to the caged number
    friend bool operator==(const PrefabData&, const PrefabData&) = default;
  };

  static constexpr float kLoadNumberDelay = 0.1f;
  static constexpr float kShakePunch = 0.1f;
  static constexpr float kShakeSeconds = 0.1f;
  static constexpr int kShakeVibrato = 10;
  static constexpr float kShakeElasticity = 1.f;
  static constexpr float kFillPerValue = 0.7f;  // over the block's first value
  static constexpr float kFillLimit = 1.2f;
  static constexpr float kReleaseDrop = 1.25f;  // the number falls this far onto the track
  static constexpr float kReleaseJumpPower = 0.75f;
  static constexpr int kReleaseJumps = 2;
  static constexpr float kReleaseSeconds = 0.5f;

  PrefabData Data;

  int& myValue() { return Data.myValue; }
  [[nodiscard]] int myValue() const { return Data.myValue; }
  int& myNumberValue() { return Data.myNumberValue; }
  [[nodiscard]] int myNumberValue() const { return Data.myNumberValue; }

  // --- template ---
  engine::Ref<engine::MeshRenderer> mr;
  engine::Ref<engine::TextMesh> myText;
  engine::Ref<Scripts::Main::EnemyNumberController> number;

  // --- runtime ---
  float shakingTimer = 0.f;
  float shakeRate = 0.f;
  float fillRate = 0.5f;
  int firstValue = 0;  // myValue at the start

  void Start() override;
  void Update() override;

  [[nodiscard]] std::string SaveParameters() const override;
  void LoadParameters(std::string_view json) override;

  // One projectile hit of damage `amount`.
  void SetValue(int amount);
  void ShakeIt();
  // Gives the caged number myNumberValue and redraws it (scheduled by name at the start).
  void LoadNumber();
  void FillProgressMaterial(int amount);

  [[nodiscard]] bool isBroken() const { return broken_; }

 private:
  void Break();

  bool broken_ = false;
};

}  // namespace Kavrin
