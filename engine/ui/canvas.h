// Canvas: the root of a screen-space UI tree. It maps canvas units (a reference resolution
// the layout is written in, y up, origin bottom-left) to screen pixels (y down, origin
// top-left, as Input reports fingers). The scale factor follows the current screen size
// (Input::screenWidth/Height), so a resize or rotation re-lays everything out at once.
//
// Scale modes:
//   Fit                 the reference rectangle fits inside the screen (the smaller of the
//                       two ratios); on a tall phone the canvas grows taller than the
//                       reference, so top- and bottom-anchored elements stay on screen.
//   MatchWidthOrHeight  blends the width ratio (match 0) and the height ratio (match 1)
//                       logarithmically, so 0.5 treats doubling and halving evenly.
//
// The canvas covers the screen less its safe area (pixels kept clear for a notch, rounded
// corners or a home bar): on each side the larger of `safeAreaInsets` and the screen's own
// (Input::safeAreaInsets, set by the platform), so everything anchored stays inside it. With `maxAspect`
// set (width / height), a screen wider than that shows the canvas as a centred column of that
// shape (letterboxed at the sides) instead of spreading the corners apart on a desktop window.
//
// Several canvases draw in sortOrder (higher on top; equal orders in creation order). A
// canvas below another canvas is its own full-screen root with its own order.
// Left out: world-space and camera canvases, pixel snapping.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_box.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class CanvasScaleMode { Fit, MatchWidthOrHeight };

class Canvas : public Component {
 public:
  Canvas() = default;
  explicit Canvas(glm::vec2 reference, int order = 0) : referenceResolution(reference), sortOrder(order) {}

  glm::vec2 referenceResolution{1080.f, 1920.f};
  CanvasScaleMode scaleMode = CanvasScaleMode::Fit;
  float match = 0.f;  // MatchWidthOrHeight only: 0 width .. 1 height
  int sortOrder = 0;
  glm::vec4 safeAreaInsets{0.f};  // pixels: left, top, right, bottom
  float maxAspect = 0.f;          // 0: any shape

  // Pixels of the current screen (the reference resolution when the scene has no world).
  [[nodiscard]] glm::vec2 screenSize() const;
  // The part of the screen the canvas covers, in pixels (min = top-left).
  [[nodiscard]] UIBox pixelArea() const;
  // Pixels per canvas unit.
  [[nodiscard]] float scaleFactor() const;
  // The canvas rectangle in canvas units: (0,0) to pixelArea's size / scaleFactor.
  [[nodiscard]] glm::vec2 size() const;

  [[nodiscard]] glm::vec2 ScreenToCanvas(glm::vec2 pixel) const;
  [[nodiscard]] glm::vec2 CanvasToScreen(glm::vec2 point) const;
  [[nodiscard]] UIBox CanvasToScreen(const UIBox& box) const;  // min becomes the top-left
};

}  // namespace engine
