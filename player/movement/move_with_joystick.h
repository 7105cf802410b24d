// MoveWithJoystick: walking with the on-screen joystick by moving the transform — the player
// faces the stick's direction and moves speed units a second at full deflection. Kept for
// other kinds of game; this one steers by swipe.
#pragma once

#include "core/states/state.h"

namespace Kavrin::Scripts::Main {
class Animator;
}

namespace Kavrin::Tools::Player {

class Joystick;
class PlayerMovementController;

class MoveWithJoystick : public States::State {
 public:
  explicit MoveWithJoystick(PlayerMovementController& player);

  void OnStart() override;
  void OnStop() override;
  void OnUpdate() override;

  PlayerMovementController& player;
  Joystick* joystick;
  Scripts::Main::Animator* animator;
};

// The walk shared with MoveWithJoystickRB: look along the stick, move the transform, and
// set the animator's "Speed" to the stick's length.
void WalkWithJoystick(PlayerMovementController& player, const Joystick* joystick, Scripts::Main::Animator* animator);
// Shows or hides the joystick widget (none: nothing).
void ShowJoystick(Joystick* joystick, bool show);

}  // namespace Kavrin::Tools::Player
