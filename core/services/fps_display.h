// FPSDisplay: the frame counter of the settings panel. Every frame it smooths the real frame
// time (unclamped: the clock caps long frames at 0.25 s, which would never show under 4 FPS)
// and shows it as "16ms\n60.0 FPS" in fpsText; frames given no time are skipped. The UI
// manager shows or hides the panel from the FPS setting.
// Left out: the target frame rate of 300 the counter asks for on phones — our platforms pace
// frames by the display (requestAnimationFrame, swap interval), so there is nothing to ask.
#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/label.h"

#include <string>

namespace Kavrin::Core {

class FPSDisplay : public engine::Component {
 public:
  engine::Ref<engine::Label> fpsText;
  float deltaTime = 0.f;  // smoothed frame time, seconds

  void Update() override;

  // "16ms\n60.0 FPS" for a frame time in seconds; "0ms\n0.0 FPS" before any frame.
  [[nodiscard]] static std::string FormatFrameTime(float seconds);
};

}  // namespace Kavrin::Core
