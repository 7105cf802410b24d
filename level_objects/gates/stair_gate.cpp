// The stair gate's part of MultiplierGateController: the ground placed at scene start, a step
// built by each hit, the climb when the player passes, and the removal of steps and ground.
#include "level_objects/gates/multiplier_gate_controller.h"
#include "level_objects/gates/stairway_ground.h"
#include "player/player_controller.h"

#include "engine/world/world.h"

namespace Kavrin::Scripts::Main {
namespace {

// Each step is 0.15 high and 0.15 deep.
constexpr float kStairStep = 0.15f;
constexpr float kStairGroundDrop = 1.f;           // the ground's centre lies this far below its top step
constexpr float kLowerTargetHeight = 0.5f;        // world y of lowerTarget on a stair gate
constexpr float kRemoveStairsPerStep = 0.05f;     // climbing takes 0.05 s a step...
constexpr float kRemoveStairsAfterClimb = 4.25f;  // ...then the stairs stay this long
constexpr float kRemoveStairsAfterDrop = 1.f;     // an unfinished staircase goes sooner
constexpr float kStepPunch = 0.2f;
constexpr float kStepPunchSeconds = 0.25f;
constexpr int kStepPunchVibrato = 10;
constexpr float kStepPunchElasticity = 1.f;

void SetActive(const engine::ObjectRef& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void MultiplierGateController::PlaceStairway() {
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
}

void MultiplierGateController::StairHit(int /*damage*/) {
  // One hit is one step whatever the damage; the completing hit raises the ground instead.
  Data.stairGateValue -= 1;
  if (Data.stairGateValue <= 0) {
    Data.stairGateValue = 0;
    SetActive(stairGround, true);
    if (StairwayGround* stairway = Stairway()) stairway->ReleaseNumbers();
  } else {
    BuildStairStep();
  }
}

void MultiplierGateController::PassStairs(PlayerController& player) {
  const int k = totalStairCount - Data.stairGateValue;  // hits taken so far
  const float climbSeconds = kRemoveStairsPerStep * static_cast<float>(k);
  player.ClimbTheStairs(k);
  SlideDown();
  SetActive(eraser, false);
  engine::Scheduler& scheduler = world().scheduler;
  scheduler.Invoke(*this, "RemoveStairs", climbSeconds + kRemoveStairsAfterClimb, [this] { RemoveStairs(); });
  if (Data.stairGateValue > 0) {
    player.DropBackToRoad(k);
    scheduler.Invoke(*this, "RemoveStairs", climbSeconds + kRemoveStairsAfterDrop, [this] { RemoveStairs(); });
  } else if (StairwayGround* ground = Stairway()) {
    // A completed staircase leads onto the ground; its end brings the player back down.
    ground->Carry(player);
  }
}

void MultiplierGateController::BuildStairStep() {
  if (stairPrefab.empty()) return;
  const float c = static_cast<float>(currentStairCount);
  const glm::vec3 at = transform().position() + firstStairPos + glm::vec3(0.f, kStairStep * c, kStairStep * c);
  engine::GameObject* step = world().pools.Spawn(stairPrefab, at, glm::quat(1.f, 0.f, 0.f, 0.f));
  if (step == nullptr) return;
  stairs.emplace_back(step);
  world().tweens.PunchScale(*step, glm::vec3(kStepPunch), kStepPunchSeconds, kStepPunchVibrato, kStepPunchElasticity);
  ++currentStairCount;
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
