// The shake throttle of every level object that projectiles hit: the rate it reads when its
// scene starts — the remote "Shake_Rate_DRD" on Android, else "Shake_Rate" (through the game
// data's properties, or the same keys straight from the remote configuration when a scene has
// no game data) — and the check each shake passes first. Leaves out advancing shakingTimer
// with the frame time and the punch itself: each object does those in its own way.
#pragma once

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/remote_params.h"

namespace Kavrin {

[[nodiscard]] inline float ShakeRateForPlatform() {
  const bool android = Core::Context().isAndroid;
  if (const Core::GameData* data = Core::CORE::Data) return android ? data->Shake_Rate_DRD() : data->Shake_Rate();
  return Core::Remote::Read(android ? Core::Remote::Shake_Rate_DRD : Core::Remote::Shake_Rate);
}

// True when at least shakeRate has passed since the last shake (and shakingTimer starts again
// from 0); false drops the shake, it is not queued.
[[nodiscard]] inline bool PassShakeThrottle(float& shakingTimer, float shakeRate) {
  if (shakingTimer < shakeRate) return false;
  shakingTimer = 0.f;
  return true;
}

}  // namespace Kavrin
