// PlayerMovementController: turns input into movement of the player. A state machine on the
// player's root beside PlayerController: at scene start it picks the input state of its
// `moveType` — swipe steering (this game's), or one of three joystick states kept for other
// kinds of game — and Die() replaces that with a death state. It also holds the numbers
// others read: the forward `speed` PlayerController applies every frame (velocity = speed ×
// physics step, so 150 runs 3 units a second at the 0.02 s step), the roll-mode speed factor,
// and the swipe sensitivity and clamp.
// Leaves out path finding: `navMesh` is only switched on or off.
#pragma once

#include <memory>
#include <vector>

#include "core/states/state_machine.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Kavrin::Scripts::Main {
class Animator;
}

namespace Kavrin::Tools::Player {

class Joystick;

class PlayerMovementController : public States::StateMachine {
 public:
  enum class MoveTypes : int { Swipe = 0, JoystickWalk = 1, JoystickFloat = 2 };

  MoveTypes moveType = MoveTypes::Swipe;
  float speed = 1.f;                      // the template sets the real forward speed
  float playerRuloSpeedMultiplier = 1.f;  // "Rulo_Speed" from scene start
  float sensivity = 1.f;                  // body units per surface pixel per second of frame time
  float swipeClamp = 3.f;                 // largest sideways body offset either side
  bool moveWithPhsyics = false;           // joystick walking moves the rigid body
  float rotationSpeed = 5.f;              // turning rate of the floating joystick state
  bool limitWithNavmesh = false;
  bool dieWithRagdoll = false;
  Scripts::Main::Animator* animator = nullptr;  // float "Speed", triggers "Die" and "Recover"
  engine::GameObject* ragdoll = nullptr;        // inactive copy of the character
  engine::Component* navMesh = nullptr;         // keeps the player on walkable ground when enabled
  engine::Rigidbody* rb = nullptr;
  Joystick* joystick = nullptr;
  engine::Collider* playerCollider = nullptr;

  void Awake() override;
  void Start() override;
  // Switches to a new death state; RevertState brings the input state back.
  void Die();

 private:
  std::unique_ptr<States::State> inputState_;
  std::vector<std::unique_ptr<States::State>> deaths_;  // kept: the machine may still point at one
};

}  // namespace Kavrin::Tools::Player
