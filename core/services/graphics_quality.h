// The graphics quality presets: what DeviceQualitySetter's choice (its GraphicsQualityPreset)
// changes in the drawing of a frame.
//   preset                 pixel ratio at most   blob shadows   particles
//   project default (-1)   2                     yes            all
//   medium-low (2)         1.5                   yes            60 %
//   low (0)                1                     no             35 %
// A phone at 3× draws 2.25 times fewer pixels at 2 (the browser scales the picture up), and
// software-drawn or weak phones pay for every pixel; any other preset index is the default.
#pragma once

namespace Kavrin::Core {

struct GraphicsQuality {
  float maxPixelRatio = 2.f;  // the drawing surface's pixels per CSS pixel, at most
  bool shadows = true;
  float particleShare = 1.f;  // of each effect's particles, emitted
};

[[nodiscard]] constexpr GraphicsQuality QualityOfPreset(int preset) {
  switch (preset) {
    case 0: return {.maxPixelRatio = 1.f, .shadows = false, .particleShare = 0.35f};
    case 2: return {.maxPixelRatio = 1.5f, .shadows = true, .particleShare = 0.6f};
    default: return {};
  }
}

}  // namespace Kavrin::Core
