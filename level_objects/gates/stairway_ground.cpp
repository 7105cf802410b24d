// StairwayGround: adopting and releasing the enemy numbers on the raised ground.
#include "level_objects/gates/stairway_ground.h"

#include "engine/physics/physics.h"

namespace Kavrin::Scripts::Main {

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

}  // namespace Kavrin::Scripts::Main
