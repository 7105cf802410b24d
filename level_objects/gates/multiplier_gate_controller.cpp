// MultiplierGateController: set-up, labels and colours, the player's and the projectiles'
// contacts, growth by hits, shaking and sinking; the kinds as one table. The stair gate's
// own code is in stair_gate.cpp.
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

constexpr float kShakePunch = 0.1f;
constexpr float kShakeSeconds = 0.2f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.f;

constexpr float kSwaySeconds = 3.5f;
constexpr float kNeighbourRadius = 1.f;
constexpr float kFloatingTextSpread = 0.4f;
// Hit texts rise from over the gate's frame (its top bar at 1.36), clear of the labels below.
constexpr float kFloatingTextY = 1.8f;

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

// --- the kinds ---

struct MultiplierGateController::Kind {
  const char* name;  // the type label, as the level data names the kind
  // Texts: the value label's text (nullptr: left as it is, or hidden with hideValue); the type
  // label's text in place of the name (nullptr: the name), or hidden.
  std::string (*valueText)(const PrefabData&);
  bool hideValue;
  const char* typeText;
  bool hideType;
  bool previewTexts;                                      // the editor preview writes the texts too
  void (MultiplierGateController::*dress)(bool preview);  // the kind's own parts and layout
  // Colour: the panel from the record and the player's value, then orange over it in play.
  std::string_view (*panel)(const PrefabData&, int playersValue);
  bool orange;
  // A shot's damage (nullptr: shots fly through), and what passing does (nullptr: nothing here).
  void (MultiplierGateController::*hit)(int damage);
  void (MultiplierGateController::*pass)(PlayerController& player);
};

namespace {

using Record = MultiplierGateController::PrefabData;

std::string FireRateText(const Record& d) { return FormatAmount(d.fireRateGateValue); }
std::string RangeText(const Record& d) { return FormatAmount(d.rangeGateValue); }
std::string FinishText(const Record& d) { return "> " + FormatNumber(d.finishGateValue) + "$"; }
std::string JumperText(const Record& d) { return ">" + FormatNumber(d.jumperGateValue) + "$"; }
std::string StairText(const Record& d) { return std::to_string(std::max(d.stairGateValue, 0)) + " HIT"; }

std::string_view GoodUnlessBad(float amount) { return amount < 0.f ? GateMaterials::Red : GateMaterials::Green; }
std::string_view FireRatePanel(const Record& d, int) { return GoodUnlessBad(d.fireRateGateValue); }
std::string_view RangePanel(const Record& d, int) { return GoodUnlessBad(d.rangeGateValue); }
std::string_view FinishPanel(const Record& d, int value) {
  return d.finishGateValue <= static_cast<float>(value) ? GateMaterials::Green : GateMaterials::Red;
}

}  // namespace

const MultiplierGateController::Kind& MultiplierGateController::KindOf(PowerType type) {
  using G = MultiplierGateController;
  // clang-format off
  static const std::array<Kind, 7> kinds{{
    // name          value text     hide   type text  hide   preview dress            panel           orange hit               pass
      {"FIRERATE",   &FireRateText, false, nullptr,   false, true,   nullptr,         &FireRatePanel, false, &G::GrowFireRate, &G::PassFireRate},
      {"RANGE",      &RangeText,    false, nullptr,   false, true,   nullptr,         &RangePanel,    false, &G::GrowRange,    &G::PassRange},
      {"FINISHGATE", &FinishText,   false, nullptr,   true,  true,   nullptr,         &FinishPanel,   false, nullptr,          &G::PassFinish},
      {"JUMPERGATE", &JumperText,   false, nullptr,   true,  true,   &G::DressJumper, nullptr,        false, nullptr,          nullptr},
      {"STAIRGATE",  &StairText,    false, nullptr,   false, false,  nullptr,         nullptr,        true,  &G::StairHit,     &G::PassStairs},
      {"ROLLGATE",   nullptr,       true,  "EVOLVE!", false, false,  &G::DressRoll,   nullptr,        true,  nullptr,          &G::PassRoll},
      {"MERGEGATE",  nullptr,       true,  "MERGE!",  false, false,  &G::DressMerge,  nullptr,        true,  nullptr,          &G::PassMerge},
  }};
  // clang-format on
  // A number the level data made up: no label, green, and nothing happens.
  static const Kind unknown{"", nullptr, false, nullptr, false, false, nullptr, nullptr, false, nullptr, nullptr};
  const auto index = static_cast<std::size_t>(type);
  return index < kinds.size() ? kinds[index] : unknown;
}

const char* MultiplierGateController::PowerTypeName(PowerType type) { return KindOf(type).name; }

std::string MultiplierGateController::SaveParameters() const { return Loader::SaveParameterRecord(Data, kFields); }

void MultiplierGateController::LoadParameters(std::string_view json) {
  Loader::LoadParameterRecord(Data, kFields, json, "MultiplierGate");
}

// --- scene start ---

void MultiplierGateController::Start() {
  shakeRate = ShakeRateForPlatform();

  if (Data.myPowerType == PowerType::STAIRGATE)
    PlaceStairway();
  else
    SetActive(stairGround, false);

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
  if (KindOf(Data.myPowerType).previewTexts) WriteTypeTexts(true);
  PaintPanel(false);
}

void MultiplierGateController::WriteTypeTexts(bool preview) {
  const Kind& kind = KindOf(Data.myPowerType);
  if (kind.valueText != nullptr) SetText(myValue, kind.valueText(Data));
  if (kind.hideValue) ShowLabel(myValue, false);
  if (kind.typeText != nullptr) SetText(myType, kind.typeText);
  if (kind.hideType) ShowLabel(myType, false);
  if (kind.dress != nullptr) (this->*kind.dress)(preview);
}

void MultiplierGateController::DressJumper(bool preview) {
  SetActive(jumperSideObject, true);
  // The player tells a jumper gate by its tag; off the gate layer no neighbour search finds it.
  gameObject().SetTag("JumperGate");
  if (!preview) gameObject().SetLayer(kDefaultLayer);
  if (engine::TextMesh* value = myValue.get()) value->transform().SetLocalPosition(kJumperValuePos);
  if (engine::GameObject* panel = gate.get()) {
    panel->transform().SetLocalPosition(kJumperPanelPos);
    panel->transform().SetLocalScale(kJumperPanelScale);
  }
}

void MultiplierGateController::DressRoll(bool /*preview*/) { SetActive(rollImage, true); }
void MultiplierGateController::DressMerge(bool /*preview*/) { SetActive(mergeImage, true); }

void MultiplierGateController::PaintPanel(bool orangeOverride) {
  engine::GameObject* panel = gate.get();
  engine::MeshRenderer* renderer = panel != nullptr ? panel->GetComponent<engine::MeshRenderer>() : nullptr;
  if (renderer == nullptr) return;
  const Kind& kind = KindOf(Data.myPowerType);
  std::string_view material = kind.panel != nullptr ? kind.panel(Data, PlayersValue()) : GateMaterials::Green;
  if (orangeOverride && kind.orange) material = GateMaterials::Orange;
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
    if (KindOf(Data.myPowerType).hit != nullptr) TouchedByProjectile(other);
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
  // A jumper gate does nothing here: the player handles the "JumperGate" tag.
  if (const Kind& kind = KindOf(Data.myPowerType); kind.pass != nullptr) (this->*kind.pass)(*player);
}

void MultiplierGateController::PassFireRate(PlayerController& player) {
  player.SetStatus(Data.fireRateGateValue, "fire rate");
  SlideDown();
}

void MultiplierGateController::PassRange(PlayerController& player) {
  player.SetStatus(Data.rangeGateValue, "range");
  SlideDown();
}

void MultiplierGateController::PassFinish(PlayerController& player) {
  player.CollideFinishGate(Data.finishGateValue, this);
  // The confetti plays whether the player got through or not.
  engine::Transform* parent = transform().parent();
  if (parent != nullptr)
    if (auto* handler = parent->gameObject().GetComponent<FinishGateHandler>()) handler->PlayParticle();
}

void MultiplierGateController::PassRoll(PlayerController& player) {
  if (engine::GameObject* finisher = rollFinisher.get()) {
    const engine::Transform* parent = transform().parent();
    const bool gateOnRight = parent != nullptr && parent->localPosition().x > 0.f;
    finisher->transform().SetLocalPosition(
        {gateOnRight ? -kRollFinisherSide : kRollFinisherSide, kRollFinisherY, kRollFinisherAhead});
  }
  player.Evolve2Roll();
  SetActive(rollFinisher, true);
  SlideDown();
}

void MultiplierGateController::PassMerge(PlayerController& player) {
  // The finish merges the stack too: the log tells a merge gate's apart.
  if (engine::EventLog* events = Core::Context().events) events->Write("move", engine::Json{{"name", "merge"}});
  player.CollectStackedNumbers();
  SlideDown();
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
  const Kind& kind = KindOf(Data.myPowerType);
  if (kind.hit == nullptr) return;  // the other gates let projectiles fly through
  (this->*kind.hit)(damage);
  if (shakingTimer >= shakeRate) ShowFloatingText(damage);
  SetValueText();
}

void MultiplierGateController::GrowFireRate(int damage) { Data.fireRateGateValue += static_cast<float>(damage); }
void MultiplierGateController::GrowRange(int damage) { Data.rangeGateValue += static_cast<float>(damage); }

void MultiplierGateController::ShowFloatingText(int damage) {
  if (incTextPrefab.empty()) return;
  engine::Transform& t = transform();
  engine::GameObject* text = world().pools.Spawn(incTextPrefab, t.position(), t.rotation(), &t);
  if (text == nullptr) return;
  text->transform().SetLocalPosition(
      {world().random.Range(-kFloatingTextSpread, kFloatingTextSpread), kFloatingTextY, 0.f});
  if (auto* label = text->GetComponentInChildren<engine::TextMesh>(true)) label->text = "+" + std::to_string(damage);
}

// --- shake and slide ---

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

}  // namespace Kavrin::Scripts::Main
