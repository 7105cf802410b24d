// Death: the state that replaces the input state when the movement controller dies. Without
// `dieWithRagdoll` it fires the animator trigger "Die" (and "Recover" when left); with it the
// character is swapped for its ragdoll copy posed like it, whose bodies then fall. Leaving the
// state (RevertState) swaps back.
#pragma once

#include "core/states/state.h"

namespace Kavrin::Tools::Player {

class PlayerMovementController;

class Death : public States::State {
 public:
  explicit Death(PlayerMovementController& player);

  void OnStart() override;
  void OnStop() override;
  void OnUpdate() override {}

  PlayerMovementController& player;
};

}  // namespace Kavrin::Tools::Player
