// FPSDisplay: the smoothing step and the text.
#include "core/services/fps_display.h"

#include "engine/world/world.h"

#include <cstdio>

namespace Kavrin::Core {
namespace {

constexpr float kSmoothing = 0.1f;  // share of the newest frame in the running value

}  // namespace

void FPSDisplay::Update() {
  // The real frame time, not the clock's clamped one: a 600 ms frame reads 1.7 FPS, not 4.
  // A frame given no time (the first after a pause, a reload's start) is not a frame shown.
  const float frame = world().time.realDeltaTime();
  if (frame > 0.f) deltaTime += (frame - deltaTime) * kSmoothing;
  if (engine::Label* label = fpsText.get()) label->text = FormatFrameTime(deltaTime);
}

std::string FPSDisplay::FormatFrameTime(float seconds) {
  const double ms = seconds > 0.f ? static_cast<double>(seconds) * 1000.0 : 0.0;
  const double fps = seconds > 0.f ? 1.0 / static_cast<double>(seconds) : 0.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.0fms\n%.1f FPS", ms, fps);
  return text;
}

}  // namespace Kavrin::Core
