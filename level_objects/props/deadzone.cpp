// Deadzone: the contact.
#include "level_objects/props/deadzone.h"

#include "player/player_controller.h"

#include "engine/physics/physics.h"

namespace Kavrin {

void Deadzone::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // The fight opponent's fall is its own: the real player's level goes on.
  auto* touched = other.gameObject().GetComponentInParent<Scripts::Main::PlayerController>();
  if (touched != nullptr && touched->isFakePlayer) {
    touched->LevelFailFeedback();
    return;
  }
  if (Scripts::Main::PlayerController* player = Scripts::Main::PlayerController::Instance) player->LevelFailFeedback();
}

}  // namespace Kavrin
