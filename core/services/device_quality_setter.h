// DeviceQualitySetter: on weaker Android phones, lowers the graphics quality and the physics
// rate once, when the component is created, judged by the device's memory (MB) and processor
// frequency (MHz) from Context(), and reports the choice to analytics:
//   not Android                      nothing
//   2048 < memory <= 5120, or cpu < 2200   medium-low preset  (the processor test comes first)
//   memory <= 2048 (cpu >= 2200)     low preset
//   otherwise                        nothing; the default preset stays
// A figure the platform does not tell (0) is left out of the judgement: a browser never tells
// the processor speed, so an Android browser is judged by its memory alone, and by nothing
// when it does not say that either.
// after either change: custom event "device_quality_setting" {quality_index: 2 (whichever
// preset), memory, processor} with level LastLevel + 1, or −1 before the game data exists.
// The chosen preset and the vertical-sync switch are kept in GraphicsQualityPreset and VSync
// for the renderer; the flags and these stay set for the rest of the run.
// Left out: what the presets contain (the renderer's business).
#pragma once

#include "engine/scene/component.h"

namespace Kavrin::Core {

class DeviceQualitySetter : public engine::Component {
 public:
  const int LOW_QUALITY = 0;
  const int MEDIUM_LOW_QUALITY = 2;
  static inline bool IsLowQuality = false;
  static inline bool IsMediumLowQuality = false;

  static constexpr int kProjectDefaultPreset = -1;
  static inline int GraphicsQualityPreset = kProjectDefaultPreset;
  static inline bool VSync = true;

  void Awake() override;

  // Neither sets the preset: the caller does that first.
  void SetQualityLow();
  void SetQualityMediumLow();
};

}  // namespace Kavrin::Core
