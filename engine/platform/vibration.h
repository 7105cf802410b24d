// The device's vibration motor, for the haptics service (engine/services/haptics.h).
//   web     the browser's vibration API: navigator.vibrate(pattern); phones without one, and
//           browsers that refuse it (iOS Safari, no user gesture yet), simply stay still
//   native  nothing: desktops have no motor; the haptics service still records the preset
// The pattern alternates vibrate and pause durations in milliseconds, starting with vibrate.
#pragma once

#include <span>

namespace engine::platform {

void Vibrate(std::span<const int> patternMs);

}  // namespace engine::platform
