// The shake throttle every hit level object reads when its scene starts: the remote
// "Shake_Rate_DRD" on Android, else "Shake_Rate" (through the game data's properties, or the
// same keys straight from the remote configuration when a scene has no game data).
#pragma once

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/remote_params.h"

namespace Kavrin {

[[nodiscard]] inline float ShakeRateForPlatform() {
  const bool android = Core::Context().isAndroid;
  if (const Core::GameData* data = Core::CORE::Data)
    return android ? data->Shake_Rate_DRD() : data->Shake_Rate();
  return Core::Remote::Read(android ? Core::Remote::Shake_Rate_DRD : Core::Remote::Shake_Rate);
}

}  // namespace Kavrin
