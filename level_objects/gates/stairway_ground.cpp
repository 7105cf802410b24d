// StairwayGround: adopting and releasing the enemy numbers on the raised ground, and letting a
// climber down at its end.
#include "level_objects/gates/stairway_ground.h"

#include "player/player_controller.h"

#include "engine/physics/physics.h"

namespace Kavrin::Scripts::Main {
namespace {

// The drop straight off the edge: no stairs left to cover, one jump down to the road.
constexpr int kStairsLeftAtTheEnd = 0;

}  // namespace

void StairwayGround::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("EnemyNumber")) return;
  engine::GameObject& number = other.gameObject();
  number.transform().SetParent(&transform(), true);
  myChilds.emplace_back(&number);
}

void StairwayGround::ReleaseNumbers() {
  if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
  for (const engine::ObjectRef& child : myChilds)
    if (engine::GameObject* number = child.get()) number->transform().SetParent(nullptr, true);
}

void StairwayGround::Carry(PlayerController& climber) { climber_ = &climber.gameObject(); }

PlayerController* StairwayGround::Climber() const {
  engine::GameObject* object = climber_.get();
  return object != nullptr ? object->GetComponent<PlayerController>() : nullptr;
}

void StairwayGround::Update() {
  PlayerController* climber = Climber();
  if (climber == nullptr) return;
  // Still climbing, or thrown back onto the stairs: the ground carries it on.
  if (climber->transform().position().z < FarEndZ()) return;
  DropClimber();
}

void StairwayGround::DropClimber() {
  PlayerController* climber = Climber();
  climber_ = nullptr;
  if (climber != nullptr) climber->DropBackToRoad(kStairsLeftAtTheEnd);
}

float StairwayGround::FarEndZ() const {
  const engine::Transform& t = transform();
  return t.position().z + 0.5f * t.lossyScale().z;
}

}  // namespace Kavrin::Scripts::Main
