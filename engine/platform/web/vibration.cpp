// Web vibration: hands the pattern to the browser (web/js/vibration.js).
#include "engine/platform/vibration.h"

#include "engine/platform/web/js_imports.h"

namespace engine::platform {

void Vibrate(std::span<const int> patternMs) {
  if (patternMs.empty()) return;
  digitrunner_vibrate(patternMs.data(), static_cast<int>(patternMs.size()));
}

}  // namespace engine::platform
