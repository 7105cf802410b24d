// Enemy numbers: scene start, the run, shield hits, shakes, collection and the pipe ride.
#include "level_objects/enemies/enemy_number_controller.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/level_data/parameter_fields.h"
#include "core/level_manager.h"
#include "core/settings_keys.h"
#include "level_objects/enemies/shake_rate.h"
#include "level_objects/props/pipe_controller.h"
#include "player/digit_mesh_display.h"
#include "player/mesh_materials.h"

#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "engine/world/world.h"

#include <array>
#include <cstdint>
#include <limits>

namespace Kavrin::Scripts::Main {
namespace {

namespace Params = Tools::LevelEditor::Independent;
namespace Display = DigitMeshDisplay;
using Record = EnemyNumberController::PrefabData;

// Drives an enemy number through its states: waiting, running, shielded, riding a pipe, collected.
// Start settles the value, the container and the hits per shield piece, so it has to run before
// hits are handled. From then on hits go either to the shield or to the value, and isPassable
// tells which stage has been reached. Shield hits and value hits share one shake timer and one
// punch tween, while the run and the pipe ride are separate tweens that a punch leaves alone.
constexpr std::array<Params::ParameterField<Record>, 8> kFields{{
    Params::Field<&Record::myValue>("myValue"),
    Params::Field<&Record::canMove>("canMove"),
    Params::Field<&Record::isMoving>("isMoving"),
    Params::Field<&Record::isLastInLevel>("isLastInLevel"),
    Params::Field<&Record::isFinishlineNumber>("isFinishlineNumber"),
    Params::Field<&Record::isArmored>("isArmored"),
    Params::Field<&Record::isSmallNumber>("isSmallNumber"),
    Params::Field<&Record::hitRequiredToBreakShield>("hitRequiredToBreakShield"),
}};

constexpr const char* kAfterPipeState = "idle3_dance1";
constexpr const char* kSprintState = "sprint";

}  // namespace

// Rows are ordered from most passes to fewest, so the first match is the highest band reached.
// With 50 levels and last level 120, the thresholds are 297, 247, 197, 147 and 97; 120 first
// exceeds 97, so the row for 2 passes applies and adds −100 to 49.
const EnemyNumberController::RepeatPassBand* EnemyNumberController::RepeatPassBandFor(int lastLevel, int levelCount) {
  for (const RepeatPassBand& band : kRepeatPassBands) {
    // Widened to 64 bits before multiplying, so a large level count cannot overflow int.
    const std::int64_t threshold = static_cast<std::int64_t>(band.passes) * levelCount + band.offset;
    if (lastLevel > threshold) return &band;
  }
  return nullptr;
}

// --- scene start and frames ---

void EnemyNumberController::Start() {
  Data.isMoving = Data.canMove;
  _initializedScale = transform().localScale();
  // Remembered now because the parent changes when the player adopts the enemy on collection.
  container_ = &ParentOrSelf().gameObject();
  // An armoured enemy stays closed until enough pieces are shot away.
  if (Data.isArmored) {
    isPassable = false;
    if (engine::GameObject* s = shield.get()) s->SetActive(true);
    // A shield with no pieces never opens through hits.
    hitPoint = shieldPieces.empty()
                   ? std::numeric_limits<float>::infinity()
                   : static_cast<float>(Data.hitRequiredToBreakShield) / static_cast<float>(shieldPieces.size());
  } else {
    isPassable = true;
  }
  shakeRate = ShakeRateForPlatform();
  if (!Data.isLastInLevel && !isOfferNumber && !isFightOfferNumber) {
    // Has to come before the draw below, so that the first digits already include the shift.
    ApplyRepeatPassShift();
    meshTimer = Display::kMeshTimerStart;
  }
  SetMeshNumber();
  if (Data.isSmallNumber) container().SetLocalScale(glm::vec3(kSmallNumberScale));
}

void EnemyNumberController::ApplyRepeatPassShift() {
  // Without a level manager (offer and claim displays) there is no level list to have looped.
  const Core::LevelManager* levels = Core::CORE::LevelManager;
  if (levels == nullptr) return;
  const engine::SettingsStore* store = Core::Context().store;
  const int lastLevel = store != nullptr ? store->GetInt(Core::Keys::LastLevel, Core::Keys::LastLevelDefault)
                                         : Core::Keys::LastLevelDefault;
  const RepeatPassBand* band = RepeatPassBandFor(lastLevel, levels->totalLevelNumber);
  if (band == nullptr) return;
  // Range leaves out its upper bound, hence the + 1: the last row can add 19 but not 20. The sum
  // stops at the int limits instead of wrapping.
  Data.myValue = SaturatingAdd(Data.myValue, world().random.Range(band->minAdd, band->maxAdd + 1));
}

void EnemyNumberController::Update() {
  if (Data.canMove && PlayHasStarted()) StartRunning();
  AdvanceThrottleTimers();
}

void EnemyNumberController::StartRunning() {
  Data.canMove = false;
  CrossFadeAnimators(kRunState);
  RunForward(container(), kRunDistance, kRunSeconds, RunTweenOn::Container, [this] { HideWithShield(); });
}

// --- parameters ---

std::string EnemyNumberController::SaveParameters() const { return Params::SaveParameterRecord(Data, kFields); }

void EnemyNumberController::LoadParameters(std::string_view json) {
  Params::LoadParameterRecord(Data, kFields, json, "EnemyNumberController");
}

// --- hits ---

void EnemyNumberController::IncreaseMyValue(int value) {
  Data.myValue = SaturatingAdd(Data.myValue, value);
  if (Data.isFinishlineNumber && Data.myValue >= 0) scene().Destroy(gameObject());
  ShakeIt(gameObject(), kHitShakePower);
  SetMeshNumber();
}

// Hits are banked in hitCount and spent hitPoint at a time. With hitPoint 1.5, the first hit
// leaves 1 and removes nothing, the second makes 2, removes one piece and keeps 0.5, and the third
// makes 1.5 and removes another.
void EnemyNumberController::BreakTheShield() {
  // Nothing left to break: no count, no shake.
  std::erase_if(shieldPieces, [](const engine::ObjectRef& piece) { return !piece; });
  if (shieldPieces.empty()) return;
  hitCount += 1.f;
  if (!cracksEnabled) {
    // Runs before the first piece is removed, so the cracks reach the whole shield; cracksEnabled
    // keeps later hits from restarting the fade.
    FadeInCracks();
    cracksEnabled = true;
  }
  // hitPoint below 1 takes several pieces per hit, above 1 needs several hits per piece.
  while (hitCount >= hitPoint) {
    if (engine::GameObject* piece = NearestShieldPiece()) {
      world().tweens.Scale(*piece, 0.f, kPieceShrinkSeconds);
      // The piece leaves the list at once although it is still shrinking, otherwise the next
      // search could pick it again.
      std::erase_if(shieldPieces, [piece](const engine::ObjectRef& p) { return p.get() == piece; });
    } else if (hitPoint <= 0.f) {
      break;  // a zero-hit shield: every piece is gone and nothing would count down
    }
    // Also spent when no piece was found, so a positive hitPoint brings the loop to an end.
    hitCount -= hitPoint;
  }
  // With 40 pieces and 10 required hits, six hits leave 16 pieces and the seventh leaves 12, which
  // opens the shield before all are gone. A shield of 15 pieces or fewer opens on its first hit.
  if (static_cast<int>(shieldPieces.size()) <= kOpenShieldPieces) OpenShield();
  if (engine::GameObject* s = shield.get()) ShakeIt(*s, kHitShakePower);
}

void EnemyNumberController::FadeInCracks() {
  for (const engine::ObjectRef& ref : shieldPieces) {
    engine::GameObject* piece = ref.get();
    MeshMaterials* materials = piece != nullptr ? piece->GetComponent<MeshMaterials>() : nullptr;
    if (materials == nullptr) continue;
    // The setter reads the current colour on each step and replaces only its alpha, so the tint is
    // kept.
    world().tweens.To<float>(
        *materials, [materials] { return materials->colour().a; },
        [materials](float a) {
          glm::vec4 c = materials->colour();
          c.a = a;
          materials->SetColour(c);
        },
        1.f, kCrackFadeSeconds);
  }
}

// Nearest means the lowest world z, not a measured distance. Emptied references are skipped, and
// null tells the caller that no piece is left.
engine::GameObject* EnemyNumberController::NearestShieldPiece() {
  engine::GameObject* nearest = nullptr;
  float nearestZ = 0.f;
  for (const engine::ObjectRef& ref : shieldPieces) {
    engine::GameObject* piece = ref.get();
    if (piece == nullptr) continue;
    const float z = piece->transform().position().z;
    if (nearest == nullptr || z < nearestZ) {  // strict: the earliest piece wins a tie
      nearest = piece;
      nearestZ = z;
    }
  }
  return nearest;
}

// Called again by hits that land after the opening. The tween check keeps a sink in progress from
// restarting, and isPassable, set last, lets the effect play on the first call only.
void EnemyNumberController::OpenShield() {
  if (engine::GameObject* s = shield.get(); s != nullptr && !shieldSink_.IsActive())
    shieldSink_ = world().tweens.LocalMoveY(*s, kShieldSinkY, kShieldSinkSeconds);
  if (!isPassable)
    if (FeedbackSequence* effect = shieldEfects.get()) effect->PlayFeedbacks();
  isPassable = true;
}

void EnemyNumberController::ShakeIt(engine::GameObject& shakeObject, float shakePower) {
  if (!PassShakeThrottle(shakingTimer, shakeRate)) return;
  punchTween.Kill();  // only the punch: a run goes on through hits
  PunchFromRest(shakeObject, shakePower);
}

// --- collection ---

void EnemyNumberController::Collect() {
  _isCollected = true;
  // Collider off, the moves into the player and the shrink; then the enemy and its shield go.
  PlayCollection([this] { HideWithShield(); });
}

// The shield hangs under the container rather than under this object, so hiding the number alone
// would leave it standing.
void EnemyNumberController::HideWithShield() {
  gameObject().SetActive(false);
  if (engine::GameObject* s = shield.get()) s->SetActive(false);
}

// --- digits ---

void EnemyNumberController::SetMeshNumber() {
  if (!Display::PassRedrawThrottle(meshTimer)) return;
  Display::DrawEnemyNumber(*this, Data.myValue, EnemyDigitSet(), Display::SelectedMoneySymbol());
}

void EnemyNumberController::PreviewMeshNumber() {
  PreviewEnemyDigits(Data.myValue, "ENEMY_PREVIEW_NO_GAME_DATA", "an enemy number");
}

// --- pipe ride ---

void EnemyNumberController::OnTriggerEnter(engine::Collider& other) {
  // A second contact during a ride is ignored; it would start another path and record the slots' x
  // while they are displaced.
  if (!other.gameObject().CompareTag("Pipe") || isInsidePipe) return;
  RideThroughPipe(other.gameObject());
}

void EnemyNumberController::RideThroughPipe(engine::GameObject& pipeObject) {
  auto* pipe = pipeObject.GetComponentInParent<Kavrin::PipeController>();
  // Leaves before isInsidePipe is set, since without a ride nothing would clear it again.
  if (pipe == nullptr) return;
  std::vector<glm::vec3> path = pipe->GetPipePath();
  pipe->AnimatePipe();
  isInsidePipe = true;
  // The path is a local copy, so lowering it does not move the pipe's own points.
  for (glm::vec3& point : path) point.y -= kPipePathDrop;
  world()
      .tweens.Path(*this, std::move(path), kPipeRideSpeed, engine::PathType::Linear, kPipePathResolution)
      .SetSpeedBased()
      .OnComplete([this] { LeavePipe(); });
  // The digits tumble while the number is inside.
  slotPositionsX_.clear();
  // Each x is stored before its slot starts to move, in the order of DigitTransforms, because
  // LeavePipe hands both lists over to be matched when the slots are restored.
  for (engine::Transform* slot : DigitTransforms) {
    slotPositionsX_.push_back(slot->localPosition().x);
    world().tweens.LocalMoveX(*slot, kPipeSlotX, kPipeSlotMoveSeconds).SetDelay(kPipeSlotDelay);
    Display::RotateDigitSlot(world(), *slot);
  }
}

void EnemyNumberController::LeavePipe() {
  isInsidePipe = false;
  CrossFadeAnimators(kAfterPipeState);
  engine::Tweens& tweens = world().tweens;
  tweens.MoveY(*this, 0.f, kAfterPipeSeconds);
  // The target is fixed from the z at the exit: leaving at 12 leads to 32. Covering 20 units in
  // 2.5 s is 8 units per second, the same pace as the ride.
  tweens.MoveZ(*this, transform().position().z + kAfterPipeForward, kAfterPipeSeconds).OnComplete([this] {
    CrossFadeAnimators(kSprintState);
  });
  Display::RevertDigitSlots(world(), DigitTransforms, slotPositionsX_);
}

// --- helpers ---

engine::Transform& EnemyNumberController::container() const {
  // Falls back to the current parent, or to the enemy itself, before Start has run or once the
  // remembered root is gone.
  if (engine::GameObject* root = container_.get()) return root->transform();
  return ParentOrSelf();
}

}  // namespace Kavrin::Scripts::Main
