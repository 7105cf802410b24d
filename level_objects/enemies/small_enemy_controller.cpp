// Small enemies: scene start, the run, the sideways drift in the stack, hits, shakes, the bob
// and the redraw.
#include "level_objects/enemies/small_enemy_controller.h"

#include "core/level_data/parameter_fields.h"
#include "level_objects/enemies/shake_rate.h"
#include "player/digit_mesh_display.h"
#include "player/projectiles/number_stack_controller.h"

#include "engine/world/world.h"

#include <algorithm>
#include <array>

namespace Kavrin::Scripts::Main {
namespace {

namespace Params = Tools::LevelEditor::Independent;
namespace Display = DigitMeshDisplay;
using Record = SmallEnemyController::PrefabData;

constexpr std::array<Params::ParameterField<Record>, 1> kFields{{
    Params::Field<&Record::myValue>("myValue"),
}};

}  // namespace

void SmallEnemyController::Start() {
  _initializedScale = transform().localScale();
  shakeRate = ShakeRateForPlatform();
  SetMeshNumber();
}

void SmallEnemyController::Update() {
  if (canMove && PlayHasStarted()) StartRunning();
  AdvanceThrottleTimers();
  if (isInTheStack) FollowStack(world().time.deltaTime());
}

void SmallEnemyController::StartRunning() {
  canMove = false;
  CrossFadeAnimators(kRunState);
  // The container outlives a number taken into the stack: one that rides there stays.
  RunForward(ParentOrSelf(), kRunDistance, kRunSeconds, RunTweenOn::Container, [this] {
    if (!isInTheStack) gameObject().SetActive(false);
  });
}

void SmallEnemyController::FollowStack(float dt) {
  const auto* stack = gameObject().GetComponentInParent<NumberStackController>();
  if (stack == nullptr) return;
  const engine::Transform* follow = stack->followTarget != nullptr ? stack->followTarget : &stack->transform();
  const float targetX = follow->position().x + firstXValue;
  glm::vec3 p = transform().position();
  const float step = kStackDriftSpeed * dt;
  p.x += std::clamp(targetX - p.x, -step, step);
  transform().SetPosition(p);
}

// --- parameters ---

std::string SmallEnemyController::SaveParameters() const { return Params::SaveParameterRecord(Data, kFields); }

void SmallEnemyController::LoadParameters(std::string_view json) {
  Params::LoadParameterRecord(Data, kFields, json, "SmallEnemyController");
}

// --- hits ---

void SmallEnemyController::IncreaseMyValue(int value) {
  Data.myValue = SaturatingAdd(Data.myValue, value);
  ShakeIt(gameObject(), kHitShakePower);
  SetMeshNumber();
}

void SmallEnemyController::ShakeIt(engine::GameObject& shakeObject, float shakePower) {
  if (!PassShakeThrottle(shakingTimer, shakeRate)) return;
  world().tweens.Kill(gameObject());  // every tween on it, not only the punch
  PunchFromRest(shakeObject, shakePower);
}

void SmallEnemyController::Bounce() {
  bounce_.Kill();
  bounce_ = world()
                .tweens.LocalMoveY(transform(), kBounceHeight, kBounceSeconds)
                .SetRelative()
                .SetDelay(kBounceDelay)
                .SetLoops(-1, engine::LoopType::Yoyo);
}

// --- digits ---

void SmallEnemyController::SetMeshNumber() {
  if (!Display::PassRedrawThrottle(meshTimer)) return;
  Display::DrawSmallEnemyNumber(*this, Data.myValue, EnemyDigitSet(), Display::SelectedMoneySymbol());
}

void SmallEnemyController::PreviewMeshNumber() {
  // The preview also sets the materials: the enemy member draws the same row with them.
  PreviewEnemyDigits(Data.myValue, "SMALL_ENEMY_PREVIEW_NO_GAME_DATA", "a small enemy");
}

}  // namespace Kavrin::Scripts::Main
