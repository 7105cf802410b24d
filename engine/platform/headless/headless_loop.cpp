// The headless backend: no window, no graphics, no real clock. Frames of a fixed simulated
// length run back to back as fast as the machine allows, so a run is repeatable to the bit.
// Deliberately absent: input (scripts queue it through the App), pausing, rendering.
#include "engine/platform/platform.h"

#include <cmath>

namespace engine::platform {

int RunHeadless(App& app, const HeadlessDesc& desc) {
  const double frame = desc.frameSeconds > 0.0 ? desc.frameSeconds : 1.0 / 60.0;
  // A frame count, not a running sum of seconds: no rounding drift decides the last frame.
  const long long frames =
      desc.maxSeconds > 0.0 ? static_cast<long long>(std::ceil(desc.maxSeconds / frame - 1e-9)) : 0;
  app.Init(false);
  for (long long i = 0; i < frames; ++i)
    if (!app.Frame(frame)) break;
  app.Shutdown();
  return 0;
}

}  // namespace engine::platform
