// Mortars: loading at scene start, the count-down with its shake and charge display, fresh
// values for the load, and the launch sequence.
#include "level_objects/enemies/mortar_controller.h"

#include "core/game_context.h"
#include "core/level_data/parameter_fields.h"
#include "level_objects/enemies/enemy_number_controller.h"
#include "level_objects/enemies/shake_rate.h"
#include "level_objects/enemies/small_enemy_controller.h"
#include "player/animator.h"

#include "engine/services/event_log.h"
#include "engine/world/world.h"

#include <array>

namespace Kavrin {
namespace {

namespace Params = Tools::LevelEditor::Independent;
using Record = MortarController::PrefabData;
using Scripts::Main::EnemyNumberController;
using Scripts::Main::SmallEnemyController;

// Holds a load of enemy numbers and fires them after a set count of hits. Start instantiates the
// load, shrunken, and remembers the initial count; ChargeUp then counts down, shakes and fills the
// charge display. The hit that reaches 0 starts a timed sequence and gives the numbers new values,
// after which they are released one by one in list order. The numbers list is the thread through
// it all: its order decides both launch time and landing distance.
constexpr std::array<Params::ParameterField<Record>, 3> kFields{{
    Params::Field<&Record::hitRequiredToBlast>("hitRequiredToBlast"),
    Params::Field<&Record::smallNumberCount>("smallNumberCount"),
    Params::Field<&Record::regularNumberCount>("regularNumberCount"),
}};

constexpr const char* kShootTrigger = "Shoot";
constexpr const char* kFillRate = "_FillRate";

}  // namespace

// --- scene start and frames ---

void MortarController::Start() {
  shakeRate = ShakeRateForPlatform();
  _initializedScale = transform().localScale();
  // Small ones first: they are the first to fly.
  LoadNumbers(smallNumberPrefab, Data.smallNumberCount);
  LoadNumbers(regularNumberPrefab, Data.regularNumberCount);
  // Kept apart because the record's own count goes down with hits, while the charge steps need the
  // starting count.
  firstValue = Data.hitRequiredToBlast;
  if (engine::TextMesh* text = countText.get()) text->text = std::to_string(Data.hitRequiredToBlast);
}

void MortarController::LoadNumbers(const std::string& templateName, int count) {
  engine::Transform& parent = numbersTransform != nullptr ? *numbersTransform : transform();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* number = scene().Instantiate(templateName, &parent);
    // The same name would fail on each further pass, so the loop stops here.
    if (number == nullptr) return;  // unknown template, already logged
    number->transform().SetLocalPosition(glm::vec3(0.f));
    // LaunchNumber grows the number back to full size once it is in the air.
    number->transform().SetLocalScale(glm::vec3(kLoadedScale));
    numbers.emplace_back(number);
  }
}

void MortarController::Update() { shakingTimer += world().time.deltaTime(); }

// --- parameters ---

std::string MortarController::SaveParameters() const { return Params::SaveParameterRecord(Data, kFields); }

void MortarController::LoadParameters(std::string_view json) {
  Params::LoadParameterRecord(Data, kFields, json, "MortarController");
}

// --- hits ---

void MortarController::ChargeUp() {
  // Past −1 the mortar is spent.
  if (Data.hitRequiredToBlast < 0) return;
  --Data.hitRequiredToBlast;
  if (engine::TextMesh* text = countText.get()) text->text = std::to_string(Data.hitRequiredToBlast);
  // Headless runs and level designers see each hit and the launch in the event log.
  if (engine::EventLog* events = Core::Context().events)
    events->Write("hit", engine::Json{{"object", "mortar"}, {"left", Data.hitRequiredToBlast}});
  Shake();
  FillCharge();
  // Exactly 0 launches; the hit to −1 after it only shakes and fills.
  if (Data.hitRequiredToBlast != 0) return;
  if (engine::TextMesh* text = countText.get()) text->gameObject().SetActive(false);
  if (engine::EventLog* events = Core::Context().events)
    events->Write("launch", engine::Json{{"object", "mortar"}, {"numbers", static_cast<int>(numbers.size())}});
  launch = world().sequences.Start(*this, LaunchSequence());
  GiveFreshValues();
}

void MortarController::Shake() {
  if (shakingTimer < shakeRate) return;
  shakingTimer = 0.f;
  // An interrupted punch leaves the scale part-way, so the resting scale is put back before the
  // next punch; otherwise the size would drift.
  world().tweens.Kill(gameObject());
  transform().SetLocalScale(_initializedScale);
  punchTween =
      world().tweens.PunchScale(gameObject(), glm::vec3(kShakePower), kShakeSeconds, kShakeVibrato, kShakeElasticity);
}

// With 7 hits, half is 3.5 and each hit adds a 3.5th of the part's fill. The limit is tested
// before adding, so the bottom may end slightly above kBottomFullAt, and only the following hit
// starts on the top.
void MortarController::FillCharge() {
  // Half the hits fill each part; a mortar that needed no hits has no charge to show.
  if (firstValue <= 0) return;
  const float half = static_cast<float>(firstValue) * 0.5f;
  if (bottomFillRate <= kBottomFullAt) {
    bottomFillRate += kBottomFillPerHalf / half;
    if (engine::MeshRenderer* r = bottom.get()) r->material().SetFloat(kFillRate, bottomFillRate);
  } else {
    topFillRate += kTopFillPerHalf / half;
    if (engine::MeshRenderer* r = top.get()) r->material().SetFloat(kFillRate, topFillRate);
  }
}

void MortarController::GiveFreshValues() {
  engine::Random& random = world().random;
  for (const engine::ObjectRef& ref : numbers) {
    engine::GameObject* number = ref.get();
    if (number == nullptr) continue;
    if (auto* small = number->GetComponentInChildren<SmallEnemyController>(true)) {
      // Assigned rather than added, so whatever the number held before is replaced. The + 1 makes
      // the maximum itself possible, as Range leaves out its upper bound.
      small->myValue() = random.Range(kSmallValueMin, kSmallValueMax + 1);
      small->SetMeshNumber();
    } else if (auto* regular = number->GetComponentInChildren<EnemyNumberController>(true)) {
      regular->myValue() = random.Range(kRegularValueMin, kRegularValueMax + 1);
      regular->SetMeshNumber();
    }
  }
}

// --- launch ---

engine::Steps MortarController::LaunchSequence() {
  engine::Steps steps;
  steps.Do([this] {
    if (Scripts::Main::Animator* animator = mortarAnim.get()) animator->SetTrigger(kShootTrigger);
  });
  steps.Wait(kShootToSmoke);
  steps.Do([this] {
    if (engine::ParticleSystem* smoke = smokeBurst.get()) smoke->Play();
  });
  for (int i = 0; i < static_cast<int>(numbers.size()); ++i) {
    // The index is captured by value, so each step keeps its own number after the loop has ended.
    steps.Do([this, i] { LaunchNumber(i); });
    steps.Wait(kBetweenLaunches);
  }
  steps.Do([this] { world().tweens.MoveY(gameObject(), kSinkY, kSinkSeconds).SetDelay(kSinkDelay); });
  return steps;
}

void MortarController::LaunchNumber(int index) {
  engine::GameObject* number = numbers[static_cast<size_t>(index)].get();
  // A number that is gone is skipped, but its pause still passes and the others keep their landing
  // places.
  if (number == nullptr) return;
  // Detached before the jump, so that the mortar's sinking at the end does not drag it down.
  number->transform().SetParent(nullptr, true);
  const float r = world().random.Range(-kLandingSpread, kLandingSpread);
  // Index 0 lands kLandingAhead beyond the mortar and each later one kLandingSpacing further, so
  // they do not pile up. The sideways spread is around world x 0, not around the mortar.
  const float z = transform().position().z + kLandingSpacing * static_cast<float>(index) + kLandingAhead;
  engine::Tweens& tweens = world().tweens;
  tweens.Jump(*number, glm::vec3(r, 0.f, z), kJumpPower, 1, kJumpSeconds);
  tweens.Scale(*number, 1.f, kGrowSeconds);
}

}  // namespace Kavrin
