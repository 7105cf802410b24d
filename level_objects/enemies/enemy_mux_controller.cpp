// Multiplier enemies: scene start, the run, hits with the finish-line rule, shakes, collection
// and the clamped redraw.
#include "level_objects/enemies/enemy_mux_controller.h"

#include "core/level_data/parameter_fields.h"
#include "level_objects/enemies/shake_rate.h"
#include "player/digit_mesh_display.h"

#include "engine/world/world.h"

#include <array>

namespace Kavrin::Scripts::Main {
namespace {

namespace Params = Tools::LevelEditor::Independent;
namespace Display = DigitMeshDisplay;
using Record = EnemyMuxController::PrefabData;

// Runs a multiplier enemy from scene start to collection. Start records the resting scale and
// draws the digits, Update begins the run once play has started, and each hit changes the stored
// percentage before asking for a shake and a redraw. Those two requests sit behind separate timers
// that Update advances, so a hit can count without being seen. One field table serves both saving
// and loading, which keeps their keys the same.
constexpr std::array<Params::ParameterField<Record>, 5> kFields{{
    Params::Field<&Record::myValue>("myValue"),
    Params::Field<&Record::canMove>("canMove"),
    Params::Field<&Record::isMoving>("isMoving"),
    Params::Field<&Record::isLastInLevel>("isLastInLevel"),
    Params::Field<&Record::isFinishlineNumber>("isFinishlineNumber"),
}};

}  // namespace

void EnemyMuxController::Start() {
  Data.isMoving = Data.canMove;
  // Taken before any punch starts, because a scale read in mid-punch would become the wrong
  // resting size.
  _initializedScale = transform().localScale();
  shakeRate = ShakeRateForPlatform();
  SetMeshNumber();
}

void EnemyMuxController::Update() {
  if (Data.canMove && PlayHasStarted()) StartRunning();
  AdvanceThrottleTimers();
}

void EnemyMuxController::StartRunning() {
  // Cleared first so that Update starts the run once; a run stopped by a hit is therefore not
  // resumed.
  Data.canMove = false;
  CrossFadeAnimators(kRunState);
  // The container runs, but the tween is bound to this enemy so that its shake stops the run.
  RunForward(ParentOrSelf(), kRunDistance, kRunSeconds, RunTweenOn::Number, [this] { gameObject().SetActive(false); });
}

// --- parameters ---

std::string EnemyMuxController::SaveParameters() const { return Params::SaveParameterRecord(Data, kFields); }

void EnemyMuxController::LoadParameters(std::string_view json) {
  Params::LoadParameterRecord(Data, kFields, json, "EnemyMuxController");
}

// --- hits ---

void EnemyMuxController::IncreaseMyValue(int value) {
  Data.myValue += static_cast<float>(value);
  // From −10, a hit of 10 gives exactly 0, which is enough to remove a finish-line enemy.
  if (Data.isFinishlineNumber && Data.myValue >= 0.f) scene().Destroy(gameObject());
  ShakeIt();
  SetMeshNumber();
}

void EnemyMuxController::ShakeIt() {
  // A shake dropped here also leaves the run going, since the kill comes after this check.
  if (!PassShakeThrottle(shakingTimer, shakeRate)) return;
  world().tweens.Kill(gameObject());  // the run as well
  PunchFromRest(gameObject(), kHitShakePower);
}

// --- collection ---

void EnemyMuxController::Collect() {
  _isCollected = true;
  PlayCollection([this] { gameObject().SetActive(false); });
}

// --- digits ---

void EnemyMuxController::SetMeshNumber() {
  if (!Display::PassRedrawThrottle(meshTimer)) return;
  Display::DrawMultiplier(*this, Data.myValue, EnemyDigitSet(), Display::SelectedMoneySymbol());
}

}  // namespace Kavrin::Scripts::Main
