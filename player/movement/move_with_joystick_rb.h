// MoveWithJoystickRB: joystick walking through the rigid body — while it is current the body
// is dynamic and the player's collider solid, so walls stop the walker; each physics step
// sets the velocity from the stick (vertical velocity kept). Its frame update walks the
// transform as MoveWithJoystick does.
#pragma once

#include "core/states/state.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace Kavrin::Scripts::Main {
class Animator;
}

namespace Kavrin::Tools::Player {

class Joystick;
class PlayerMovementController;

class MoveWithJoystickRB : public States::State {
 public:
  explicit MoveWithJoystickRB(PlayerMovementController& player);

  void OnStart() override;
  void OnStop() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;

  PlayerMovementController& player;
  Joystick* joystick;
  Scripts::Main::Animator* animator;
  engine::Rigidbody* rb;
  engine::Collider* playerCollider;
};

}  // namespace Kavrin::Tools::Player
