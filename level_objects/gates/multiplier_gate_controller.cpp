// MultiplierGateController: set-up, labels and colours, the player's and the projectiles'
// contacts, growth by hits, the staircase, shaking and sinking.
#include "level_objects/gates/multiplier_gate_controller.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/services/haptic_manager.h"
#include "level_objects/enemies/shake_rate.h"
#include "level_objects/gates/finish_gate_handler.h"
#include "level_objects/gates/gate_materials.h"
#include "level_objects/gates/stairway_ground.h"
#include "player/player_controller.h"
#include "player/projectiles/projectile_controller.h"

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/services/event_log.h"
#include "engine/world/world.h"

#include <algorithm>
#include <cstdio>

namespace Kavrin::Scripts::Main {
namespace {

namespace Loader = Tools::LevelEditor::Independent;

// Stairs: each step is 0.15 high and 0.15 deep.
constexpr float kStairStep = 0.15f;
constexpr float kStairGroundDrop = 1.f;           // the ground's centre lies this far below its top step
constexpr float kLowerTargetHeight = 0.5f;        // world y of lowerTarget on a stair gate
constexpr float kRemoveStairsPerStep = 0.05f;     // climbing takes 0.05 s a step...
constexpr float kRemoveStairsAfterClimb = 4.25f;  // ...then the stairs stay this long
constexpr float kRemoveStairsAfterDrop = 1.f;     // an unfinished staircase goes sooner
constexpr float kStepPunch = 0.2f;
constexpr float kStepPunchSeconds = 0.25f;

constexpr float kShakePunch = 0.1f;
constexpr float kShakeSeconds = 0.2f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.f;

constexpr float kSwaySeconds = 3.5f;
constexpr float kNeighbourRadius = 1.f;
constexpr float kFloatingTextSpread = 0.4f;

// Roll finisher: across the track, 22 units ahead, just under the road surface.
constexpr float kRollFinisherSide = 0.75f;
constexpr float kRollFinisherY = -0.57f;
constexpr float kRollFinisherAhead = 22.f;

// Jumper gates stand taller: label and panel raised, panel twice as high.
constexpr glm::vec3 kJumperValuePos{0.f, 0.5f, 0.f};
constexpr glm::vec3 kJumperPanelPos{0.f, 0.35f, 0.f};
constexpr glm::vec3 kJumperPanelScale{1.5f, 2.f, 0.f};
// The editor's neutral layout.
constexpr glm::vec3 kPreviewPos{0.f, -0.131f, 0.f};
constexpr glm::vec3 kPreviewPanelScale{1.5f, 1.f, 0.f};

constexpr int kDefaultLayer = 0;
constexpr const char* kTrampolineName = "Trambolin";

// Numbers as the platform's general format writes them: no trailing zeros, 10 not 10.0.
std::string FormatNumber(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}
// A gate amount: "+10" for a good gate, "-5" for a bad one.
std::string FormatAmount(float value) { return value < 0.f ? FormatNumber(value) : "+" + FormatNumber(value); }

// The player whose collider was touched: its controller sits on the root of the hierarchy.
PlayerController* PlayerOf(const engine::Collider& other) {
  return other.gameObject().GetComponentInParent<PlayerController>();
}

int PlayersValue() { return PlayerController::Instance != nullptr ? PlayerController::Instance->myValue : 0; }

void Vibrate(engine::HapticPreset preset) {
  if (Core::CORE::Haptics != nullptr) Core::CORE::Haptics->Vibrate(preset);
}

void SetActive(const engine::ObjectRef& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

void SetText(const engine::Ref<engine::TextMesh>& label, std::string text) {
  if (engine::TextMesh* l = label.get()) l->text = std::move(text);
}

void ShowLabel(const engine::Ref<engine::TextMesh>& label, bool shown) {
  if (engine::TextMesh* l = label.get()) l->gameObject().SetActive(shown);
}

}  // namespace

const std::array<MultiplierGateController::Field, 9> MultiplierGateController::kFields{{
    Loader::Field<&PrefabData::myPowerType>("myPowerType"),
    Loader::Field<&PrefabData::fireRateGateValue>("fireRateGateValue"),
    Loader::Field<&PrefabData::rangeGateValue>("rangeGateValue"),
    Loader::Field<&PrefabData::finishGateValue>("finishGateValue"),
    Loader::Field<&PrefabData::jumperGateValue>("jumperGateValue"),
    Loader::Field<&PrefabData::stairGateValue>("stairGateValue"),
    Loader::Field<&PrefabData::moveClamp>("moveClamp"),
    Loader::Field<&PrefabData::IsMoveable>("IsMoveable"),
    Loader::Field<&PrefabData::isUpperGate>("isUpperGate"),
}};

const char* MultiplierGateController::PowerTypeName(PowerType type) {
  switch (type) {
    case PowerType::FIRERATE: return "FIRERATE";
    case PowerType::RANGE: return "RANGE";
    case PowerType::FINISHGATE: return "FINISHGATE";
    case PowerType::JUMPERGATE: return "JUMPERGATE";
    case PowerType::STAIRGATE: return "STAIRGATE";
    case PowerType::ROLLGATE: return "ROLLGATE";
    case PowerType::MERGEGATE: return "MERGEGATE";
  }
  return "";  // a number the level data made up: no label
}

std::string MultiplierGateController::SaveParameters() const { return Loader::SaveParameterRecord(Data, kFields); }

void MultiplierGateController::LoadParameters(std::string_view json) {
  Loader::LoadParameterRecord(Data, kFields, json, "MultiplierGate");
}

// --- scene start ---

void MultiplierGateController::Start() {
  shakeRate = ShakeRateForPlatform();

  if (Data.myPowerType == PowerType::STAIRGATE) {
    totalStairCount = Data.stairGateValue;
    const float n = static_cast<float>(totalStairCount);
    if (engine::GameObject* ground = stairGround.get()) {
      engine::Transform& t = ground->transform();
      const float halfLength = t.localScale().z * 0.5f;
      t.SetLocalPosition({0.f, kStairStep * n - kStairGroundDrop, kStairStep * n - kStairStep + halfLength});
    }
    if (engine::GameObject* target = lowerTarget.get()) {
      engine::Transform& t = target->transform();
      t.SetPosition({0.f, kLowerTargetHeight, t.position().z});
    }
    SetActive(eraser, true);
  } else {
    SetActive(stairGround, false);
  }

  SetValueText();

  if (Data.IsMoveable) StartSway();

  if (Data.myPowerType == PowerType::JUMPERGATE) {
    engine::GameObject* trampoline = scene().Find(kTrampolineName);
    jumperCollider = trampoline != nullptr ? trampoline->GetComponent<engine::Collider>() : nullptr;
    if (!jumperCollider)
      engine::LogWarn("GATE_TRAMPOLINE_MISSING", "a jumper gate found no 'Trambolin'; it opens nothing");
  }

  _myNeighborGates.clear();
  for (engine::Collider* c : world().physics.OverlapSphere(transform().position(), kNeighbourRadius, layerMask))
    _myNeighborGates.emplace_back(c);
}

void MultiplierGateController::StartSway() {
  engine::Transform& t = transform();
  const bool startRight = world().random.Range(0, 2) == 1;
  const float startX = startRight ? Data.moveClamp : -Data.moveClamp;
  glm::vec3 p = t.position();
  p.x = startX;
  t.SetPosition(p);
  const float endX = startX < 0.f ? Data.moveClamp : -Data.moveClamp;
  world()
      .tweens.MoveX(gameObject(), endX, kSwaySeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

// --- labels and colour ---

void MultiplierGateController::SetValueText() {
  SetText(myType, PowerTypeName(Data.myPowerType));
  WriteTypeTexts(false);
  PaintPanel(true);
}

void MultiplierGateController::SetValueTextPreview() {
  // Authoring only: a gate missing some of its parts still previews what it has.
  SetText(myType, PowerTypeName(Data.myPowerType));
  gameObject().SetTag("Multiplier");
  ShowLabel(myType, true);
  SetActive(jumperSideObject, false);
  if (engine::TextMesh* value = myValue.get()) value->transform().SetLocalPosition(kPreviewPos);
  if (engine::GameObject* panel = gate.get()) {
    panel->transform().SetLocalPosition(kPreviewPos);
    panel->transform().SetLocalScale(kPreviewPanelScale);
  }
  switch (Data.myPowerType) {
    case PowerType::FIRERATE:
    case PowerType::RANGE:
    case PowerType::FINISHGATE:
    case PowerType::JUMPERGATE: WriteTypeTexts(true); break;
    default: break;
  }
  PaintPanel(false);
}

void MultiplierGateController::WriteTypeTexts(bool preview) {
  switch (Data.myPowerType) {
    case PowerType::FIRERATE: SetText(myValue, FormatAmount(Data.fireRateGateValue)); break;
    case PowerType::RANGE: SetText(myValue, FormatAmount(Data.rangeGateValue)); break;
    case PowerType::FINISHGATE:
      SetText(myValue, "> " + FormatNumber(Data.finishGateValue) + "$");
      ShowLabel(myType, false);
      break;
    case PowerType::JUMPERGATE:
      SetText(myValue, ">" + FormatNumber(Data.jumperGateValue) + "$");
      ShowLabel(myType, false);
      SetActive(jumperSideObject, true);
      // The player tells a jumper gate by its tag; off the gate layer no neighbour search finds it.
      gameObject().SetTag("JumperGate");
      if (!preview) gameObject().SetLayer(kDefaultLayer);
      if (engine::TextMesh* value = myValue.get()) value->transform().SetLocalPosition(kJumperValuePos);
      if (engine::GameObject* panel = gate.get()) {
        panel->transform().SetLocalPosition(kJumperPanelPos);
        panel->transform().SetLocalScale(kJumperPanelScale);
      }
      break;
    case PowerType::STAIRGATE: SetText(myValue, std::to_string(std::max(Data.stairGateValue, 0)) + " HIT"); break;
    case PowerType::ROLLGATE:
      SetText(myType, "EVOLVE!");
      ShowLabel(myValue, false);
      SetActive(rollImage, true);
      break;
    case PowerType::MERGEGATE:
      SetText(myType, "MERGE!");
      ShowLabel(myValue, false);
      SetActive(mergeImage, true);
      break;
  }
}

void MultiplierGateController::PaintPanel(bool orangeOverride) {
  engine::GameObject* panel = gate.get();
  engine::MeshRenderer* renderer = panel != nullptr ? panel->GetComponent<engine::MeshRenderer>() : nullptr;
  if (renderer == nullptr) return;
  std::string_view material = GateMaterials::Green;
  switch (Data.myPowerType) {
    case PowerType::FINISHGATE:
      material = Data.finishGateValue <= static_cast<float>(PlayersValue()) ? GateMaterials::Green : GateMaterials::Red;
      break;
    case PowerType::FIRERATE:
      if (Data.fireRateGateValue < 0.f) material = GateMaterials::Red;
      break;
    case PowerType::RANGE:
      if (Data.rangeGateValue < 0.f) material = GateMaterials::Red;
      break;
    default: break;
  }
  if (orangeOverride) {
    const PowerType t = Data.myPowerType;
    if (t == PowerType::STAIRGATE || t == PowerType::ROLLGATE || t == PowerType::MERGEGATE)
      material = GateMaterials::Orange;
  }
  SetMaterial(*renderer, material);
}

// --- every frame ---

void MultiplierGateController::Update() {
  shakingTimer += world().time.deltaTime();
  if (Data.myPowerType != PowerType::JUMPERGATE) return;
  const bool ok = Data.jumperGateValue <= static_cast<float>(PlayersValue());
  if (engine::GameObject* panel = gate.get())
    if (auto* renderer = panel->GetComponent<engine::MeshRenderer>())
      SetMaterial(*renderer, ok ? GateMaterials::Green : GateMaterials::Red);
  canPass = ok;
  if (engine::Collider* trampoline = jumperCollider.get()) trampoline->SetEnabled(ok);
}

// --- contacts ---

void MultiplierGateController::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) {
    TouchedByPlayer(other);
  } else if (other.gameObject().CompareTag("Projectile")) {
    const PowerType t = Data.myPowerType;
    if (t == PowerType::FIRERATE || t == PowerType::RANGE || t == PowerType::STAIRGATE) TouchedByProjectile(other);
  }
}

void MultiplierGateController::TouchedByPlayer(engine::Collider& other) {
  for (const engine::Ref<engine::Collider>& neighbour : _myNeighborGates)
    if (engine::Collider* c = neighbour.get()) c->SetEnabled(false);
  PlayerController* player = PlayerOf(other);
  // The phone answers the player's own touches, not the fight opponent's.
  if (player == nullptr || !player->isFakePlayer) Vibrate(engine::HapticPreset::RigidImpact);

  if (player == nullptr) return;
  if (player->isJumpState && !Data.isUpperGate) return;  // jumped over a lower gate

  switch (Data.myPowerType) {
    case PowerType::FIRERATE:
      player->SetStatus(Data.fireRateGateValue, "fire rate");
      SlideDown();
      break;
    case PowerType::RANGE:
      player->SetStatus(Data.rangeGateValue, "range");
      SlideDown();
      break;
    case PowerType::FINISHGATE: {
      player->CollideFinishGate(Data.finishGateValue, this);
      // The confetti plays whether the player got through or not.
      engine::Transform* parent = transform().parent();
      if (parent != nullptr)
        if (auto* handler = parent->gameObject().GetComponent<FinishGateHandler>()) handler->PlayParticle();
      break;
    }
    case PowerType::JUMPERGATE: break;  // the player handles the "JumperGate" tag
    case PowerType::STAIRGATE: {
      const int k = totalStairCount - Data.stairGateValue;  // hits taken so far
      const float climbSeconds = kRemoveStairsPerStep * static_cast<float>(k);
      player->ClimbTheStairs(k);
      SlideDown();
      SetActive(eraser, false);
      engine::Scheduler& scheduler = world().scheduler;
      scheduler.Invoke(*this, "RemoveStairs", climbSeconds + kRemoveStairsAfterClimb, [this] { RemoveStairs(); });
      if (Data.stairGateValue > 0) {
        player->DropBackToRoad(k);
        scheduler.Invoke(*this, "RemoveStairs", climbSeconds + kRemoveStairsAfterDrop, [this] { RemoveStairs(); });
      } else if (StairwayGround* ground = Stairway()) {
        // A completed staircase leads onto the ground; its end brings the player back down.
        ground->Carry(*player);
      }
      break;
    }
    case PowerType::ROLLGATE: {
      if (engine::GameObject* finisher = rollFinisher.get()) {
        const engine::Transform* parent = transform().parent();
        const bool gateOnRight = parent != nullptr && parent->localPosition().x > 0.f;
        finisher->transform().SetLocalPosition(
            {gateOnRight ? -kRollFinisherSide : kRollFinisherSide, kRollFinisherY, kRollFinisherAhead});
      }
      player->Evolve2Roll();
      SetActive(rollFinisher, true);
      SlideDown();
      break;
    }
    case PowerType::MERGEGATE:
      // The finish merges the stack too: the log tells a merge gate's apart.
      if (engine::EventLog* events = Core::Context().events) events->Write("move", engine::Json{{"name", "merge"}});
      player->CollectStackedNumbers();
      SlideDown();
      break;
  }
}

void MultiplierGateController::TouchedByProjectile(engine::Collider& other) {
  auto* projectile = other.gameObject().GetComponentInParent<ProjectileController>();
  if (PlayerController::Instance != nullptr) PlayerController::Instance->SetProjectileHaptic();
  const int damage = projectile != nullptr ? projectile->myDamage : 0;
  engine::GameObject& shot = projectile != nullptr ? projectile->gameObject() : other.gameObject();
  world().pools.Despawn(shot);
  IncreaseGateValue(damage);
  ShakeIt();
}

void MultiplierGateController::IncreaseGateValue(int damage) {
  switch (Data.myPowerType) {
    case PowerType::FIRERATE: Data.fireRateGateValue += static_cast<float>(damage); break;
    case PowerType::RANGE: Data.rangeGateValue += static_cast<float>(damage); break;
    case PowerType::STAIRGATE:
      // One hit is one step whatever the damage; the completing hit raises the ground instead.
      Data.stairGateValue -= 1;
      if (Data.stairGateValue <= 0) {
        Data.stairGateValue = 0;
        SetActive(stairGround, true);
        if (StairwayGround* stairway = Stairway()) stairway->ReleaseNumbers();
      } else {
        BuildStairStep();
      }
      break;
    default: return;  // the other gates let projectiles fly through
  }
  if (shakingTimer >= shakeRate) ShowFloatingText(damage);
  SetValueText();
}

void MultiplierGateController::BuildStairStep() {
  if (stairPrefab.empty()) return;
  const float c = static_cast<float>(currentStairCount);
  const glm::vec3 at = transform().position() + firstStairPos + glm::vec3(0.f, kStairStep * c, kStairStep * c);
  engine::GameObject* step = world().pools.Spawn(stairPrefab, at, glm::quat(1.f, 0.f, 0.f, 0.f));
  if (step == nullptr) return;
  stairs.emplace_back(step);
  world().tweens.PunchScale(*step, glm::vec3(kStepPunch), kStepPunchSeconds, kPunchVibrato, kPunchElasticity);
  ++currentStairCount;
}

void MultiplierGateController::ShowFloatingText(int damage) {
  if (incTextPrefab.empty()) return;
  engine::Transform& t = transform();
  engine::GameObject* text = world().pools.Spawn(incTextPrefab, t.position(), t.rotation(), &t);
  if (text == nullptr) return;
  text->transform().SetLocalPosition({world().random.Range(-kFloatingTextSpread, kFloatingTextSpread), 0.f, 0.f});
  if (auto* label = text->GetComponentInChildren<engine::TextMesh>(true)) label->text = "+" + std::to_string(damage);
}

// --- shake, slide, stairs ---

void MultiplierGateController::ShakeIt() {
  if (shakingTimer < shakeRate) return;
  shakingTimer = 0.f;
  // Killing every tween on the gate also ends a moving gate's sway for good.
  world().tweens.Kill(gameObject());
  transform().SetLocalScale(glm::vec3(1.f));
  world().tweens.PunchScale(gameObject(), glm::vec3(kShakePunch), kShakeSeconds, kPunchVibrato, kPunchElasticity);
}

void MultiplierGateController::SlideDown() {
  const float y = transform().position().y;
  world().tweens.MoveY(gameObject(), -y, slideDownTime).OnComplete([this] {
    world().tweens.Kill(gameObject());
    gameObject().SetActive(false);
  });
}

void MultiplierGateController::RemoveStairs() {
  for (const engine::ObjectRef& step : stairs)
    if (engine::GameObject* s = step.get(); s != nullptr && world().pools.IsSpawned(*s)) world().pools.Despawn(*s);
  stairs.clear();
  CloseStairway();
}

void MultiplierGateController::RemoveStairgateSystem() { RemoveStairs(); }

void MultiplierGateController::CloseStairway() {
  // Whoever still runs on the ground comes down with it.
  if (StairwayGround* stairway = Stairway()) stairway->DropClimber();
  SetActive(stairGround, false);
}

StairwayGround* MultiplierGateController::Stairway() const {
  engine::GameObject* ground = stairGround.get();
  return ground != nullptr ? ground->GetComponent<StairwayGround>() : nullptr;
}

}  // namespace Kavrin::Scripts::Main
