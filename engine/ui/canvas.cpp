// Canvas scale factor and the canvas <-> pixel mapping.
#include "engine/ui/canvas.h"

#include "engine/core/assert.h"
#include "engine/scene/game_object.h"
#include "engine/world/world.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec2 Canvas::screenSize() const {
  if (!scene().hasWorld()) return referenceResolution;
  const Input& input = world().input;
  return {static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
}

UIBox Canvas::pixelArea() const {
  const glm::vec2 screen = screenSize();
  // glm::max compares component by component, so each side independently keeps the larger of its
  // two insets.
  const glm::vec4 insets =
      scene().hasWorld() ? glm::max(safeAreaInsets, world().input.safeAreaInsets()) : safeAreaInsets;
  UIBox area{{insets.x, insets.y}, {screen.x - insets.z, screen.y - insets.w}};
  area.max = glm::max(area.max, area.min);  // insets larger than the screen leave an empty area
  const glm::vec2 size = area.max - area.min;
  // A zero height skips the trim. With maxAspect 0.5, a 2000x1000 area is 1500 pixels too wide, so
  // 750 comes off each side and a centred 500x1000 column remains.
  if (maxAspect > 0.f && size.y > 0.f && size.x > size.y * maxAspect) {
    const float trim = (size.x - size.y * maxAspect) * 0.5f;
    area.min.x += trim;
    area.max.x -= trim;
  }
  return area;
}

float Canvas::scaleFactor() const {
  const UIBox area = pixelArea();
  const glm::vec2 screen = area.max - area.min;
  ENGINE_ASSERT(referenceResolution.x > 0.f && referenceResolution.y > 0.f, "a canvas needs a reference resolution");
  // Returning 1 also keeps zero out of the log2 calls below and out of the divisions by this
  // factor in size and ScreenToCanvas.
  if (screen.x <= 0.f || screen.y <= 0.f) return 1.f;  // a minimised window: nothing is drawn anyway
  const float sx = screen.x / referenceResolution.x;
  const float sy = screen.y / referenceResolution.y;
  if (scaleMode == CanvasScaleMode::Fit) return std::min(sx, sy);
  const float t = std::clamp(match, 0.f, 1.f);
  // Averaging exponents makes opposite ratios cancel: with sx 2, sy 0.5 and t 0.5 the logs 1 and
  // -1 average to 0, giving a factor of 1, where a linear blend would give 1.25.
  return std::exp2(std::log2(sx) * (1.f - t) + std::log2(sy) * t);
}

glm::vec2 Canvas::size() const {
  const UIBox area = pixelArea();
  return (area.max - area.min) / scaleFactor();
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixel) const {
  const float s = scaleFactor();
  const UIBox area = pixelArea();
  // Canvas y is measured up from the area's bottom edge, hence the subtraction from max.y. This
  // must stay the exact inverse of CanvasToScreen.
  return {(pixel.x - area.min.x) / s, (area.max.y - pixel.y) / s};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 point) const {
  const float s = scaleFactor();
  const UIBox area = pixelArea();
  return {area.min.x + point.x * s, area.max.y - point.y * s};
}

UIBox Canvas::CanvasToScreen(const UIBox& box) const {
  const glm::vec2 a = CanvasToScreen(box.min);
  const glm::vec2 b = CanvasToScreen(box.max);
  // The y flip turns the box's lower corner into the larger pixel y, so min and max are picked
  // again per axis.
  return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace engine
