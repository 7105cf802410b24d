// Death: animation trigger or ragdoll swap.
#include "player/movement/death.h"

#include <cstddef>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "player/animator.h"
#include "player/movement/player_movement_controller.h"

namespace Kavrin::Tools::Player {
namespace {

void SetRagdollKinematic(engine::GameObject* ragdoll, bool kinematic) {
  if (ragdoll == nullptr) return;
  for (engine::Rigidbody* body : ragdoll->GetComponentsInChildren<engine::Rigidbody>(true))
    body->isKinematic = kinematic;
}

// The object itself first, then its descendants depth-first, inactive ones too.
void CollectTransforms(engine::Transform& t, std::vector<engine::Transform*>& out) {
  // Parents must come before children: moving a parent carries its children along, so each child's
  // world pose has to be written after its parent's to stay as copied.
  out.push_back(&t);
  for (engine::Transform* child : t.children()) CollectTransforms(*child, out);
}

}  // namespace

// The ragdoll's bodies are held kinematic from construction on, so they do not fall before a death
// releases them.
Death::Death(PlayerMovementController& owner) : State("Death"), player(owner) {
  SetRagdollKinematic(player.ragdoll, true);
}

void Death::OnStart() {
  // OnStop tests this same flag, so it must keep its value while the state is current; otherwise
  // the swap would be undone without having been made, or left in place.
  if (!player.dieWithRagdoll) {
    if (player.animator != nullptr) player.animator->SetTrigger("Die");
    return;
  }
  // The character's own collider and body are taken out of the simulation before the ragdoll
  // appears, so the two do not push each other.
  if (player.playerCollider != nullptr) player.playerCollider->SetEnabled(false);
  if (player.moveWithPhsyics && player.rb != nullptr) player.rb->isKinematic = true;
  if (player.animator != nullptr && player.ragdoll != nullptr) {
    // Pose the ragdoll bone by bone like the character (same hierarchy, same order).
    std::vector<engine::Transform*> from;
    std::vector<engine::Transform*> to;
    CollectTransforms(player.animator->transform(), from);
    CollectTransforms(player.ragdoll->transform(), to);
    // Bones are paired by index alone. With 20 character transforms and 18 in the ragdoll, the
    // first 18 are copied and the rest ignored, so an extra node early in one hierarchy would
    // shift every later pair.
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
      to[i]->SetPosition(from[i]->position());
      to[i]->SetRotation(from[i]->rotation());
    }
  }
  if (player.ragdoll != nullptr) player.ragdoll->SetActive(true);
  if (player.animator != nullptr) player.animator->gameObject().SetActive(false);
  // Released last, so the bodies start falling from the copied pose and not from the one the
  // ragdoll had before.
  SetRagdollKinematic(player.ragdoll, false);
}

void Death::OnStop() {
  if (!player.dieWithRagdoll) {
    if (player.animator != nullptr) player.animator->SetTrigger("Recover");
    return;
  }
  if (player.playerCollider != nullptr) player.playerCollider->SetEnabled(true);
  if (player.moveWithPhsyics && player.rb != nullptr) player.rb->isKinematic = false;
  // Frozen again before it is hidden, which leaves it ready for the next OnStart. The fallen pose
  // is not copied back, so the character reappears in its own.
  SetRagdollKinematic(player.ragdoll, true);
  if (player.ragdoll != nullptr) player.ragdoll->SetActive(false);
  if (player.animator != nullptr) player.animator->gameObject().SetActive(true);
}

}  // namespace Kavrin::Tools::Player
