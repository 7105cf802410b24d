// Multiplier enemies: scene start, the run, hits with the finish-line rule, shakes, collection
// and the clamped redraw.
#include "level_objects/enemies/enemy_mux_controller.h"

#include "core/CORE.h"
#include "core/game_data.h"
#include "core/level_data/parameter_fields.h"
#include "level_objects/enemies/shake_rate.h"
#include "player/animator.h"
#include "player/digit_mesh_display.h"

#include "engine/physics/physics.h"
#include "engine/world/world.h"

#include <array>

namespace Kavrin::Scripts::Main {
namespace {

namespace Params = Tools::LevelEditor::Independent;
namespace Display = DigitMeshDisplay;
using Record = EnemyMuxController::PrefabData;

constexpr std::array<Params::ParameterField<Record>, 5> kFields{{
    Params::Field<&Record::myValue>("myValue"),
    Params::Field<&Record::canMove>("canMove"),
    Params::Field<&Record::isMoving>("isMoving"),
    Params::Field<&Record::isLastInLevel>("isLastInLevel"),
    Params::Field<&Record::isFinishlineNumber>("isFinishlineNumber"),
}};

constexpr const char* kRunState = "run2";

const Core::CharacterData& EnemyDigitSet() {
  static const Core::CharacterData kNone;
  return Core::CORE::Data != nullptr ? Core::CORE::Data->EnemyData : kNone;
}

}  // namespace

void EnemyMuxController::Start() {
  Data.isMoving = Data.canMove;
  _initializedScale = transform().localScale();
  shakeRate = ShakeRateForPlatform();
  SetMeshNumber();
}

void EnemyMuxController::Update() {
  if (Data.canMove && Core::CORE::Data != nullptr && Core::IsPlaying(Core::CORE::Data->GameState())) StartRunning();
  const float dt = world().time.deltaTime();
  shakingTimer += dt;
  meshTimer += dt;
}

void EnemyMuxController::StartRunning() {
  Data.canMove = false;
  for (Animator* animator : gameObject().GetComponentsInChildren<Animator>()) animator->CrossFadeInFixedTime(kRunState, 0.f);
  // The container runs, but the tween is bound to this enemy so that its shake stops the run.
  engine::Transform* parent = transform().parent();
  const engine::ObjectRef container(parent != nullptr ? &parent->gameObject() : &gameObject());
  const glm::vec3 target = transform().position() + transform().forward() * kRunDistance;
  world()
      .tweens
      .To<glm::vec3>(
          *this,
          [container] {
            const engine::GameObject* c = container.get();
            return c != nullptr ? c->transform().position() : glm::vec3(0.f);
          },
          [container](glm::vec3 p) {
            if (engine::GameObject* c = container.get()) c->transform().SetPosition(p);
          },
          target, kRunSeconds)
      .OnComplete([this] { gameObject().SetActive(false); });
}

// --- parameters ---

std::string EnemyMuxController::SaveParameters() const { return Params::SaveParameterRecord(Data, kFields); }

void EnemyMuxController::LoadParameters(std::string_view json) {
  Params::LoadParameterRecord(Data, kFields, json, "EnemyMuxController");
}

// --- hits ---

void EnemyMuxController::IncreaseMyValue(int value) {
  Data.myValue += static_cast<float>(value);
  if (Data.isFinishlineNumber && Data.myValue >= 0.f) scene().Destroy(gameObject());
  ShakeIt();
  SetMeshNumber();
}

void EnemyMuxController::ShakeIt() {
  if (shakingTimer < shakeRate) return;
  shakingTimer = 0.f;
  world().tweens.Kill(gameObject());  // the run as well
  transform().SetLocalScale(_initializedScale);
  punchTween = world().tweens.PunchScale(gameObject(), glm::vec3(kShakePower), kShakeSeconds, kShakeVibrato,
                                         kShakeElasticity);
}

// --- collection ---

void EnemyMuxController::Collect() {
  for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>()) collider->SetEnabled(false);
  _isCollected = true;
  punchTween.Kill();  // the shrink owns the scale from now on
  engine::Tweens& tweens = world().tweens;
  tweens.LocalMove(transform(), kCollectedPosition, kCollectMoveSeconds).OnComplete([this] {
    world().tweens.LocalMoveY(transform(), kCollectedLiftY, kCollectMoveSeconds);
  });
  tweens.Scale(transform(), 0.f, kCollectMoveSeconds).OnComplete([this] { gameObject().SetActive(false); });
}

// --- digits ---

void EnemyMuxController::SetMeshNumber() {
  if (!Display::PassRedrawThrottle(meshTimer)) return;
  Display::DrawMultiplier(*this, Data.myValue, EnemyDigitSet(), Display::SelectedMoneySymbol());
}

}  // namespace Kavrin::Scripts::Main
