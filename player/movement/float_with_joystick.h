// FloatWithJoystick: the floating joystick walk — the player's forward eases toward the
// stick's direction at `rotationSpeed` and it glides along its forward at speed × stick
// length. A stick shorter than 0.05 only sets the animator's "Speed".
#pragma once

#include "core/states/state.h"

namespace Kavrin::Scripts::Main {
class Animator;
}

namespace Kavrin::Tools::Player {

class Joystick;
class PlayerMovementController;

class FloatWithJoystick : public States::State {
 public:
  static constexpr float kDeadZone = 0.05f;

  explicit FloatWithJoystick(PlayerMovementController& player);

  void OnStart() override;
  void OnStop() override;
  void OnUpdate() override;

  PlayerMovementController& player;
  Joystick* joystick;
  Scripts::Main::Animator* animator;
  float rotationSpeed;
};

}  // namespace Kavrin::Tools::Player
