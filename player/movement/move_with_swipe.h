// MoveWithSwipe: this game's steering. Each finger update moves the player's body sideways by
// frame time × horizontal finger movement (pixels) × sensitivity, held within ±swipeClamp, and
// turns the roll ball the same way; lifting the finger straightens the ball. Only while the
// game is OnGame, and never for the fight opponent. The fingers come from the TouchInput on
// the player's root (none there: PLAYER_NO_TOUCH_INPUT, no steering).
// As with the original's events, stopping the state removes only the finger handler; the
// release handler stays until the state dies.
#pragma once

#include "core/states/state.h"
#include "engine/scene/scene.h"
#include "player/movement/touch_input.h"

namespace engine {
struct Finger;
}

namespace Kavrin::Tools::Player {

class PlayerMovementController;

class MoveWithSwipe : public States::State {
 public:
  explicit MoveWithSwipe(PlayerMovementController& player);
  ~MoveWithSwipe() override;

  void OnStart() override;
  void OnStop() override;
  void OnUpdate() override {}

  void OnFingerUpdate(const engine::Finger& finger);
  void OnFingerRelease(const engine::Finger& finger);

  PlayerMovementController& player;

 private:
  engine::Ref<TouchInput> touch_;
  TouchInput::Token fingerToken_ = 0;
  TouchInput::Token releaseToken_ = 0;
};

}  // namespace Kavrin::Tools::Player
