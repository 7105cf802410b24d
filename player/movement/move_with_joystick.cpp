// MoveWithJoystick: transform walking.
#include "player/movement/move_with_joystick.h"

#include <glm/geometric.hpp>

#include "engine/world/world.h"
#include "player/animator.h"
#include "player/movement/joystick.h"
#include "player/movement/look_rotation.h"
#include "player/movement/player_movement_controller.h"

namespace Kavrin::Tools::Player {

// The joystick and animator pointers are taken once, so the owner must have them set before it
// builds this state.
MoveWithJoystick::MoveWithJoystick(PlayerMovementController& owner)
    : State("MoveWithJoystick"), player(owner), joystick(owner.joystick), animator(owner.animator) {}

void MoveWithJoystick::OnStart() { ShowJoystick(joystick, true); }
void MoveWithJoystick::OnStop() { ShowJoystick(joystick, false); }
void MoveWithJoystick::OnUpdate() { WalkWithJoystick(player, joystick, animator); }

void WalkWithJoystick(PlayerMovementController& player, const Joystick* joystick, Scripts::Main::Animator* animator) {
  const float h = joystick != nullptr ? joystick->Horizontal() : 0.f;
  const float v = joystick != nullptr ? joystick->Vertical() : 0.f;
  engine::Transform& t = player.transform();
  const glm::vec3 input(h, 0.f, v);
  // A centred stick gives a zero direction, for which LookRotation returns its fallback. Passing
  // the current rotation keeps the last facing on release; the default would snap the player to
  // +z.
  t.SetRotation(LookRotation(input, glm::vec3(0.f, 1.f, 0.f), t.rotation()));
  const float step = player.speed * player.world().time.deltaTime();
  t.Translate(glm::vec3(h * step, 0.f, v * step));
  // Joystick holds its input to length 1, so the animator receives 0 at rest and at most about 1.
  if (animator != nullptr) animator->SetFloat("Speed", glm::length(input));
}

void ShowJoystick(Joystick* joystick, bool show) {
  // Joystick clears its input in OnDisable, so a deflection held when the widget is hidden does
  // not carry over to the next state that shows it.
  if (joystick != nullptr) joystick->gameObject().SetActive(show);
}

}  // namespace Kavrin::Tools::Player
