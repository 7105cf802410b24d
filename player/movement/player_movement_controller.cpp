// PlayerMovementController: the choice of input state and the death switch.
#include "player/movement/player_movement_controller.h"

#include "core/remote_params.h"
#include "player/movement/death.h"
#include "player/movement/float_with_joystick.h"
#include "player/movement/move_with_joystick.h"
#include "player/movement/move_with_joystick_rb.h"
#include "player/movement/move_with_swipe.h"

namespace Kavrin::Tools::Player {

void PlayerMovementController::Awake() {
  // Sets the component either way, overriding whatever enabled state it had before.
  if (navMesh != nullptr) navMesh->SetEnabled(limitWithNavmesh);
}

void PlayerMovementController::Start() {
  playerRuloSpeedMultiplier = Core::Remote::Read(Core::Remote::Rulo_Speed);
  switch (moveType) {
    case MoveTypes::Swipe: inputState_ = std::make_unique<MoveWithSwipe>(*this); break;
    case MoveTypes::JoystickWalk:
      // Only joystick walking reads this flag; the other move types ignore it.
      if (moveWithPhsyics)
        inputState_ = std::make_unique<MoveWithJoystickRB>(*this);
      else
        inputState_ = std::make_unique<MoveWithJoystick>(*this);
      break;
    case MoveTypes::JoystickFloat: inputState_ = std::make_unique<FloatWithJoystick>(*this); break;
  }
  // The machine gets a bare pointer; inputState_ keeps ownership, also while a death state runs.
  ChangeState(inputState_.get());  // an unknown type leaves no state
}

// Each call adds a fresh Death and removes none. Growing the vector moves only the owning
// pointers, so a state the machine already points at stays where it is.
void PlayerMovementController::Die() {
  deaths_.push_back(std::make_unique<Death>(*this));
  ChangeState(deaths_.back().get());
}

}  // namespace Kavrin::Tools::Player
