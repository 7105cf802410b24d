// Viewport maths and ViewportFromRect.
#include "engine/render/viewport.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Turns interface rects into camera viewports, and viewports into pixel rects. Apply picks the
// camera and stores what Viewport returns; Viewport checks the card and its canvas, then has
// ViewportOfScreenBox divide by the screen size and flip y. ViewportPixels goes from fractions to
// whole pixels, and ClampToScreen cuts such a rect to the screen.
PixelRect ViewportPixels(glm::vec4 viewport, int widthPx, int heightPx) {
  const auto edge = [](float fraction, int pixels) {
    return static_cast<int>(std::lround(fraction * static_cast<float>(pixels)));
  };
  const int x0 = edge(viewport.x, widthPx), x1 = edge(viewport.x + viewport.z, widthPx);
  const int y0 = edge(viewport.y, heightPx), y1 = edge(viewport.y + viewport.w, heightPx);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect ClampToScreen(const PixelRect& rect, int widthPx, int heightPx) {
  const int x0 = std::clamp(rect.x, 0, std::max(0, widthPx));
  const int y0 = std::clamp(rect.y, 0, std::max(0, heightPx));
  // The far edge is clamped from x0 up, so the width cannot turn negative. On a screen 100 wide, x
  // = -10 with width 30 becomes 0 to 20.
  const int x1 = std::clamp(rect.x + rect.width, x0, std::max(x0, widthPx));
  const int y1 = std::clamp(rect.y + rect.height, y0, std::max(y0, heightPx));
  return {x0, y0, x1 - x0, y1 - y0};
}

glm::vec4 ViewportOfScreenBox(const UIBox& box, glm::vec2 screenPixels) {
  if (screenPixels.x <= 0.f || screenPixels.y <= 0.f || box.empty()) return glm::vec4(0.f);
  // Screen pixels run down from the top; viewports up from the bottom.
  return {box.min.x / screenPixels.x, 1.f - box.max.y / screenPixels.y, box.width() / screenPixels.x,
          box.height() / screenPixels.y};
}

glm::vec4 ViewportFromRect::Viewport() const {
  const UIRect* card = rect.get();
  if (card == nullptr || !card->gameObject().activeInHierarchy() || card->gameObject().destroyed())
    return glm::vec4(0.f);
  const Canvas* canvas = card->canvas();
  if (canvas == nullptr || !canvas->enabled()) return glm::vec4(0.f);
  return ViewportOfScreenBox(card->screenBox(), canvas->screenSize());
}

void ViewportFromRect::Apply() {
  // The camera is looked up again on each call, and without one nothing is set.
  Camera* view = camera ? camera.get() : gameObject().GetComponent<Camera>();
  if (view != nullptr) view->viewport = Viewport();
}

}  // namespace engine
