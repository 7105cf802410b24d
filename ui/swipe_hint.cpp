// SwipeHint: shown on the first level until the body has moved sideways enough.
#include "ui/swipe_hint.h"

#include "core/CORE.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "player/player_controller.h"

#include "engine/world/world.h"

#include <algorithm>
#include <cmath>

namespace Kavrin::Core {

// Hides itself at once unless this is the first level, then waits for the player to steer and
// fades out. Update first watches the body's x, then, once leaving_ is set, only runs the fade.
void SwipeHint::Start() {
  const GameData* data = CORE::Data;
  if (data == nullptr || data->LastLevel() != 0) {
    gameObject().SetActive(false);
    return;
  }
  if (const engine::Label* text = label.get()) baseAlpha_ = text->color.a;
}

void SwipeHint::Update() {
  engine::Label* text = label.get();
  if (leaving_) {
    // Unscaled time lets the fade finish even while the game is stopped. After 0.14 of the 0.35
    // seconds, 0.6 of the starting alpha is left.
    fade_ += world().time.unscaledDeltaTime();
    const float left = std::max(0.f, 1.f - fade_ / kFadeSeconds);
    if (text != nullptr) text->color.a = baseAlpha_ * left;
    if (left <= 0.f) gameObject().SetActive(false);
    return;
  }
  const GameData* data = CORE::Data;
  const Scripts::Main::PlayerController* player = Scripts::Main::PlayerController::Instance;
  const engine::Transform* body = player != nullptr ? player->body() : nullptr;
  if (data == nullptr || body == nullptr || !IsPlaying(data->GameState())) return;
  const float x = body->localPosition().x;
  if (!startX_) startX_ = x;
  // Measured from the starting x in either direction, so small moves back and forth do not add up.
  if (std::abs(x - *startX_) >= kSteeredUnits) leaving_ = true;
}

}  // namespace Kavrin::Core
