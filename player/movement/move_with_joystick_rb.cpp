// MoveWithJoystickRB: rigid-body walking.
#include "player/movement/move_with_joystick_rb.h"

#include <glm/geometric.hpp>

#include "engine/physics/physics.h"
#include "player/animator.h"
#include "player/movement/joystick.h"
#include "player/movement/move_with_joystick.h"
#include "player/movement/player_movement_controller.h"

namespace Kavrin::Tools::Player {

// Body and collider are copied from the owner once, like the widget and animator. Each may be
// null, and the steps that need it are then skipped.
MoveWithJoystickRB::MoveWithJoystickRB(PlayerMovementController& owner)
    : State("MoveWithJoystickRB"),
      player(owner),
      joystick(owner.joystick),
      animator(owner.animator),
      rb(owner.rb),
      playerCollider(owner.playerCollider) {}

void MoveWithJoystickRB::OnStart() {
  ShowJoystick(joystick, true);
  if (rb != nullptr) rb->isKinematic = false;
  if (playerCollider != nullptr) playerCollider->SetTrigger(false);
}

void MoveWithJoystickRB::OnStop() {
  ShowJoystick(joystick, false);
  // Leaving sets fixed values and does not restore what OnStart found: the body ends kinematic and
  // the collider a trigger, whatever they were before.
  if (rb != nullptr) rb->isKinematic = true;
  if (playerCollider != nullptr) playerCollider->SetTrigger(true);
}

void MoveWithJoystickRB::OnUpdate() { WalkWithJoystick(player, joystick, animator); }

void MoveWithJoystickRB::OnFixedUpdate() {
  const float h = joystick != nullptr ? joystick->Horizontal() : 0.f;
  const float v = joystick != nullptr ? joystick->Vertical() : 0.f;
  // Speed 5 with the stick at (0.6,0.8) gives 3 along x and 4 along z. Writing 0 for y would
  // cancel the fall gained from gravity at every step.
  if (rb != nullptr) rb->velocity = glm::vec3(player.speed * h, rb->velocity.y, player.speed * v);
  // WalkWithJoystick sends the same stick length, so the order of frame and physics updates does
  // not matter to the animator.
  if (animator != nullptr) animator->SetFloat("Speed", glm::length(glm::vec3(h, 0.f, v)));
}

}  // namespace Kavrin::Tools::Player
