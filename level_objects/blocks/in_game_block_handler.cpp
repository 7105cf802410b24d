// In-game blocks: scene start, hits with their shake and fill, and the release of the number.
#include "level_objects/blocks/in_game_block_handler.h"

#include "core/game_context.h"
#include "core/level_data/parameter_fields.h"
#include "level_objects/enemies/enemy_number_controller.h"
#include "level_objects/enemies/shake_rate.h"

#include "engine/physics/physics.h"
#include "engine/services/event_log.h"
#include "engine/world/world.h"

#include <array>

namespace Kavrin {
namespace {

namespace Params = Tools::LevelEditor::Independent;
using Record = InGameBlockHandler::PrefabData;

// Saving and loading share this table, so a field added to the record needs an entry here to take
// part in either.
constexpr std::array<Params::ParameterField<Record>, 2> kFields{{
    Params::Field<&Record::myValue>("myValue"),
    Params::Field<&Record::myNumberValue>("myNumberValue"),
}};

constexpr const char* kFillRate = "_FillRate";
constexpr int kVisibleParts = 2;

}  // namespace

// Data must hold its loaded values by now, since both the text and the fill's divisor are taken
// from myValue here.
void InGameBlockHandler::Start() {
  shakeRate = ShakeRateForPlatform();
  if (engine::TextMesh* text = myText.get()) text->text = std::to_string(Data.myValue);
  // After the number's own start, so the cage has the last word on its value.
  world().scheduler.Invoke(*this, "LoadNumber", kLoadNumberDelay, [this] { LoadNumber(); });
  // SetValue lowers Data.myValue, so the starting amount is kept apart as the fixed base for the
  // fill.
  firstValue = Data.myValue;
}

void InGameBlockHandler::LoadNumber() {
  Scripts::Main::EnemyNumberController* caged = number.get();
  if (caged == nullptr) return;
  caged->myValue() = Data.myNumberValue;
  caged->SetMeshNumber();
}

void InGameBlockHandler::Update() { shakingTimer += world().time.deltaTime(); }

// --- parameters ---

std::string InGameBlockHandler::SaveParameters() const { return Params::SaveParameterRecord(Data, kFields); }

void InGameBlockHandler::LoadParameters(std::string_view json) {
  Params::LoadParameterRecord(Data, kFields, json, "InGameBlockHandler");
}

// --- hits ---

void InGameBlockHandler::SetValue(int amount) {
  Data.myValue -= amount;
  if (engine::TextMesh* text = myText.get()) text->text = std::to_string(Data.myValue);
  if (engine::EventLog* events = Core::Context().events)
    events->Write("hit", engine::Json{{"object", "cage"}, {"left", Data.myValue}});
  ShakeIt();
  FillProgressMaterial(amount);
  // A hit may overshoot, as 3 minus 5 leaves -2, hence the test for zero or less. The broken_ flag
  // keeps later hits from releasing the number twice.
  if (Data.myValue <= 0 && !broken_) Break();
}

// Hits arriving sooner than shakeRate after the last shake skip only the shake; SetValue still
// counts and fills for them.
void InGameBlockHandler::ShakeIt() {
  if (shakingTimer < shakeRate) return;
  shakingTimer = 0.f;
  world().tweens.Kill(gameObject());
  // A punch killed midway leaves the scale wherever it was, so it returns to 1 before the next
  // punch starts.
  transform().SetLocalScale(glm::vec3(1.f));
  world().tweens.PunchScale(gameObject(), glm::vec3(kShakePunch), kShakeSeconds, kShakeVibrato, kShakeElasticity);
}

void InGameBlockHandler::FillProgressMaterial(int amount) {
  if (fillRate >= kFillLimit) return;
  // A block that started with no hit points has nothing to fill towards.
  if (firstValue <= 0) return;
  // The share is relative to the starting value: with firstValue 20, a hit of 5 adds a quarter of
  // kFillPerValue. The limit is tested before adding, so the last step may pass it.
  fillRate += kFillPerValue / static_cast<float>(firstValue) * static_cast<float>(amount);
  if (engine::MeshRenderer* renderer = mr.get()) renderer->material().SetFloat(kFillRate, fillRate);
}

// The colliders and the first children are switched off even when there is no number to release.
void InGameBlockHandler::Break() {
  broken_ = true;
  for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>()) collider->SetEnabled(false);
  engine::Transform& t = transform();
  for (int i = 0; i < kVisibleParts && i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(false);
  Scripts::Main::EnemyNumberController* caged = number.get();
  if (caged == nullptr) return;
  // The number's container leaves the cage, so the number runs and is collected as any other.
  engine::Transform* container = caged->transform().parent();
  // When the number sits in a holder below the block, the holder is released. When its parent is
  // the block itself, or it has none, the number's own transform is used, so the block is never
  // the thing that jumps.
  engine::Transform& released = container != nullptr && container != &t ? *container : caged->transform();
  released.SetParent(nullptr, true);
  // The landing point is measured after the parent is removed, kReleaseDrop below where the
  // released object then stands.
  const glm::vec3 landing = released.position() - glm::vec3(0.f, kReleaseDrop, 0.f);
  world().tweens.Jump(released, landing, kReleaseJumpPower, kReleaseJumps, kReleaseSeconds);
}

}  // namespace Kavrin
