// MoveWithSwipe: finger movement to the body's sideways position.
#include "player/movement/move_with_swipe.h"

#include <glm/common.hpp>

#include "core/CORE.h"
#include "core/game_data.h"
#include "engine/core/log.h"
#include "engine/world/world.h"
#include "player/movement/player_movement_controller.h"
#include "player/player_controller.h"

namespace Kavrin::Tools::Player {

using Scripts::Main::PlayerController;

MoveWithSwipe::MoveWithSwipe(PlayerMovementController& owner) : State("MoveWithSwipe"), player(owner) {}

// Both handlers capture this state, so they must leave the listener lists before it is gone.
MoveWithSwipe::~MoveWithSwipe() {
  if (TouchInput* touch = touch_.get()) {
    touch->RemoveFingerUpdate(fingerToken_);
    touch->RemoveFingerInactive(releaseToken_);
  }
}

// The component is looked up until one is found, then kept for later starts.
void MoveWithSwipe::OnStart() {
  TouchInput* touch = touch_.get();
  if (touch == nullptr) {
    touch = player.gameObject().GetComponent<TouchInput>();
    if (touch == nullptr) {
      engine::LogWarn("PLAYER_NO_TOUCH_INPUT",
                      "player '" + player.gameObject().name() + "' has no TouchInput; swipe steering hears no fingers");
      return;
    }
    touch_ = touch;
  }
  fingerToken_ = touch->AddFingerUpdate([this](const engine::Finger& f) { OnFingerUpdate(f); });
  // Tokens start at 1, so 0 means not yet registered; a restart after OnStop adds no second
  // release handler.
  if (releaseToken_ == 0)
    releaseToken_ = touch->AddFingerInactive([this](const engine::Finger& f) { OnFingerRelease(f); });
}

void MoveWithSwipe::OnStop() {
  if (TouchInput* touch = touch_.get()) touch->RemoveFingerUpdate(fingerToken_);
  // No listener has token 0, so another stop or the destructor then removes nothing.
  fingerToken_ = 0;
}

void MoveWithSwipe::OnFingerUpdate(const engine::Finger& finger) {
  // Only in play, and only the real player.
  if (Core::CORE::Data == nullptr || Core::CORE::Data->GameState() != Core::GameStates::OnGame) return;
  PlayerController* controller = player.gameObject().GetComponent<PlayerController>();
  if (controller != nullptr && controller->isFakePlayer) return;
  // The body moves sideways within the clamp; y and z stay.
  if (player.transform().childCount() == 0) return;
  engine::Transform* body = player.transform().GetChild(0);
  glm::vec3 local = body->localPosition();
  // With 0.02 s, 50 pixels and sensitivity 1 the step is 1 unit: from 2.5 the body would reach
  // 3.5, and a clamp of 3 holds it at 3.
  local.x = glm::clamp(local.x + player.world().time.deltaTime() * finger.delta.x * player.sensivity,
                       -player.swipeClamp, player.swipeClamp);
  body->SetLocalPosition(local);
  // Takes the raw finger movement, so the ball still turns when the body is held at the clamp.
  if (controller != nullptr) controller->SetTurnRotation(finger.delta.x);
}

void MoveWithSwipe::OnFingerRelease(const engine::Finger& /*finger*/) {
  // TouchInput delivers a lifted finger's update before its release, so this zero comes after that
  // finger's last turn. No game-state check here: the ball straightens outside play too.
  if (PlayerController* real = PlayerController::Instance) real->SetTurnRotation(0.f);
}

}  // namespace Kavrin::Tools::Player
