// MultiplierGateController: every gate the player runs through, one component for seven kinds
// chosen by the power type of its parameter record:
//   FIRERATE, RANGE  hand the player a fire-rate or range amount; shooting the gate raises it
//   FINISHGATE       passable with a value of at least finishGateValue (the finish's club gates)
//   JUMPERGATE       opens the trampoline "Trambolin" behind it while the player's value is high enough
//   STAIRGATE        each projectile hit builds a stair step; the player climbs what was built,
//                    then drops back to the road: at once when unfinished, past the stairway
//                    ground's end when complete
//   ROLLGATE         switches the player into roll mode and places the roll finisher ahead
//   MERGEGATE        merges the small numbers the player has stacked
// Touching a gate disables the gates beside it (colliders within 1 unit on `layerMask`), so of
// two side-by-side gates only one is ever taken.
//
// Template layout (art/gate_templates.cpp builds it): the gate object carries this component
// and a trigger collider tagged "Multiplier"; its first child is the panel (`gate`). The gate's
// parent holds the eraser and the stairway ground beside it, and, for finish gates, the
// FinishGateHandler. Stair steps come from a pool and are world-placed roots, so sinking the
// gate leaves them standing.
//
// Leaves out the authoring-time preview refresh on load: during play LoadParameters only stores
// the record (SetValueTextPreview is there for authoring tools to call).
#pragma once

#include "core/level_data/i_level_object.h"
#include "core/level_data/parameter_fields.h"

#include "engine/physics/physics.h"
#include "engine/render/presentation.h"
#include "engine/scene/scene.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Kavrin::Scripts::Main {

class PlayerController;
class StairwayGround;

class MultiplierGateController : public engine::Component, public Tools::LevelEditor::Independent::ILevelObject {
 public:
  enum class PowerType : std::int32_t {
    FIRERATE = 0,
    RANGE = 1,
    FINISHGATE = 2,
    JUMPERGATE = 3,
    STAIRGATE = 4,
    ROLLGATE = 5,
    MERGEGATE = 6,
  };

  struct PrefabData {
    PowerType myPowerType = PowerType::FIRERATE;
    float fireRateGateValue = 0.f;    // negative: a bad gate
    float rangeGateValue = 0.f;       // negative: a bad gate
    float finishGateValue = 0.f;      // value needed to pass
    float jumperGateValue = 0.f;      // value needed to use the trampoline
    std::int32_t stairGateValue = 0;  // hits still needed to complete the staircase
    float moveClamp = 0.f;            // half-width of the sway, world x
    bool IsMoveable = false;
    bool isUpperGate = false;  // also works while the player is in a jump
  };
  PrefabData Data;

  // The record's fields as read/write properties.
  PowerType& myPowerType() { return Data.myPowerType; }
  [[nodiscard]] PowerType myPowerType() const { return Data.myPowerType; }
  float& fireRateGateValue() { return Data.fireRateGateValue; }
  [[nodiscard]] float fireRateGateValue() const { return Data.fireRateGateValue; }
  float& rangeGateValue() { return Data.rangeGateValue; }
  [[nodiscard]] float rangeGateValue() const { return Data.rangeGateValue; }
  float& finishGateValue() { return Data.finishGateValue; }
  [[nodiscard]] float finishGateValue() const { return Data.finishGateValue; }
  float& jumperGateValue() { return Data.jumperGateValue; }
  [[nodiscard]] float jumperGateValue() const { return Data.jumperGateValue; }
  std::int32_t& stairGateValue() { return Data.stairGateValue; }
  [[nodiscard]] std::int32_t stairGateValue() const { return Data.stairGateValue; }
  float& moveClamp() { return Data.moveClamp; }
  [[nodiscard]] float moveClamp() const { return Data.moveClamp; }
  bool& IsMoveable() { return Data.IsMoveable; }
  [[nodiscard]] bool IsMoveable() const { return Data.IsMoveable; }
  bool& isUpperGate() { return Data.isUpperGate; }
  [[nodiscard]] bool isUpperGate() const { return Data.isUpperGate; }

  // --- template ---
  engine::Ref<engine::TextMesh> myValue;  // value label
  engine::Ref<engine::TextMesh> myType;   // type label
  engine::ObjectRef gate;                 // the panel; its renderer shows the gate's colour
  std::string incTextPrefab;              // pooled floating text of a hit's damage
  engine::ObjectRef jumperSideObject;     // side pieces of jumper gates
  std::string stairPrefab;                // pooled stair step
  engine::ObjectRef stairGround;          // carries StairwayGround
  engine::ObjectRef eraser;               // "Eraser" trigger beside a stair gate
  engine::ObjectRef lowerTarget;
  engine::ObjectRef rollImage;
  engine::ObjectRef mergeImage;
  engine::ObjectRef rollFinisher;  // "RollFinisher" trigger; its first child has a mesh renderer
  engine::LayerMask layerMask = engine::LayerMask::Nothing();  // layers searched for neighbours

  // --- runtime ---
  engine::Ref<engine::Collider> jumperCollider;  // the trampoline (jumper gates)
  std::int32_t checkPointIndex = 0;              // block index of the finish piece holding this gate
  std::int32_t gateValueIndex = 0;               // index of this gate's value in the finish gate list
  bool canPass = false;                          // jumper gate: the player's value is high enough
  std::int32_t bumpCount = 0;                    // bounces off this jumper gate (counted by the player)
  float shakingTimer = 0.f;
  float shakeRate = 0.f;
  float slideDownTime = 0.2f;
  std::vector<engine::Ref<engine::Collider>> _myNeighborGates;
  glm::vec3 firstStairPos{0.f, -0.5f, 0.0751f};  // first step, from the gate
  std::int32_t currentStairCount = 0;
  std::int32_t totalStairCount = 0;  // stairGateValue at scene start
  std::vector<engine::ObjectRef> stairs;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  [[nodiscard]] std::string SaveParameters() const override;
  void LoadParameters(std::string_view json) override;

  void SetValueText();
  void SetValueTextPreview();
  void SlideDown();
  void ShakeIt();
  void IncreaseGateValue(int damage);
  void RemoveStairgateSystem();
  void RemoveStairs();
  // Hides the stairway ground; a player still running on it drops back to the road.
  void CloseStairway();

  // "FIRERATE", "RANGE", ... as the type label shows them.
  [[nodiscard]] static const char* PowerTypeName(PowerType type);

 private:
  // One row per gate kind (multiplier_gate_controller.cpp): its texts, colour, hit rule and
  // pass action. An unknown kind gets a row that shows and does nothing.
  struct Kind;
  [[nodiscard]] static const Kind& KindOf(PowerType type);

  void TouchedByPlayer(engine::Collider& other);
  void TouchedByProjectile(engine::Collider& other);
  void ShowFloatingText(int damage);
  void StartSway();
  // The labels of one type; `preview` leaves the layer alone (the editor's variant).
  void WriteTypeTexts(bool preview);
  // The panel's colour from the record and the player's value.
  void PaintPanel(bool orangeOverride);

  // What the kinds do beyond their texts (the rows point at these).
  void DressJumper(bool preview);
  void DressRoll(bool preview);
  void DressMerge(bool preview);
  void GrowFireRate(int damage);
  void GrowRange(int damage);
  void PassFireRate(PlayerController& player);
  void PassRange(PlayerController& player);
  void PassFinish(PlayerController& player);
  void PassRoll(PlayerController& player);
  void PassMerge(PlayerController& player);

  // The stair gate (stair_gate.cpp, beside StairwayGround).
  void PlaceStairway();
  void StairHit(int damage);
  void PassStairs(PlayerController& player);
  void BuildStairStep();
  [[nodiscard]] StairwayGround* Stairway() const;

  using Field = Tools::LevelEditor::Independent::ParameterField<PrefabData>;
  static const std::array<Field, 9> kFields;
};

}  // namespace Kavrin::Scripts::Main
