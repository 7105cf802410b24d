// Native vibration: desktops have no motor, so a pattern is dropped here. The haptics service
// has already put the preset in the event log, which is what native and headless runs check.
#include "engine/platform/vibration.h"

namespace engine::platform {

void Vibrate(std::span<const int> /*patternMs*/) {}

}  // namespace engine::platform
