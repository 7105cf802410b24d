// Small enemies: scene start, the run, the sideways drift in the stack, hits, shakes, the bob
// and the redraw.
#include "level_objects/enemies/small_enemy_controller.h"

#include "core/CORE.h"
#include "core/game_data.h"
#include "core/level_data/parameter_fields.h"
#include "economy/shop_controller.h"
#include "level_objects/enemies/shake_rate.h"
#include "player/animator.h"
#include "player/digit_mesh_display.h"
#include "player/projectiles/number_stack_controller.h"

#include "engine/core/log.h"
#include "engine/world/world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Kavrin::Scripts::Main {
namespace {

namespace Params = Tools::LevelEditor::Independent;
namespace Display = DigitMeshDisplay;
using Record = SmallEnemyController::PrefabData;

constexpr std::array<Params::ParameterField<Record>, 1> kFields{{
    Params::Field<&Record::myValue>("myValue"),
}};

constexpr const char* kRunState = "run2";

int SaturatingAdd(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
}

const Core::CharacterData& EnemyDigitSet() {
  static const Core::CharacterData kNone;
  return Core::CORE::Data != nullptr ? Core::CORE::Data->EnemyData : kNone;
}

}  // namespace

void SmallEnemyController::Start() {
  _initializedScale = transform().localScale();
  shakeRate = ShakeRateForPlatform();
  SetMeshNumber();
}

void SmallEnemyController::Update() {
  if (canMove && Core::CORE::Data != nullptr && Core::IsPlaying(Core::CORE::Data->GameState())) StartRunning();
  const float dt = world().time.deltaTime();
  shakingTimer += dt;
  meshTimer += dt;
  if (isInTheStack) FollowStack(dt);
}

void SmallEnemyController::StartRunning() {
  canMove = false;
  for (Animator* animator : gameObject().GetComponentsInChildren<Animator>()) animator->CrossFadeInFixedTime(kRunState, 0.f);
  engine::Transform* parent = transform().parent();
  engine::Transform& container = parent != nullptr ? *parent : transform();
  const glm::vec3 target = transform().position() + transform().forward() * kRunDistance;
  // The container outlives a number taken into the stack: one that rides there stays.
  const engine::Ref<SmallEnemyController> self(this);
  world().tweens.Move(container, target, kRunSeconds).OnComplete([self] {
    if (SmallEnemyController* number = self.get(); number != nullptr && !number->isInTheStack)
      number->gameObject().SetActive(false);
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
  if (shakingTimer < shakeRate) return;
  shakingTimer = 0.f;
  world().tweens.Kill(gameObject());
  transform().SetLocalScale(_initializedScale);
  punchTween = world().tweens.PunchScale(shakeObject, glm::vec3(shakePower), kShakeSeconds, kShakeVibrato,
                                         kShakeElasticity);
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
  const auto* data = scene().FindObjectOfType<Core::GameData>(true);
  if (data == nullptr) {
    engine::LogWarn("SMALL_ENEMY_PREVIEW_NO_GAME_DATA", "no GameData in the scene to preview a small enemy with; "
                                                        "the digits are left as they are");
    return;
  }
  const auto* shop = scene().FindObjectOfType<ShopController>(true);
  // The preview also sets the materials: the enemy member draws the same row with them.
  Display::DrawEnemyNumber(*this, Data.myValue, data->EnemyData, Display::SelectedMoneySymbol(shop));
}

}  // namespace Kavrin::Scripts::Main
