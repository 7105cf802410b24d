// ScreenBleed: negative margins as large as the canvas's gaps to the screen's edges.
#include "art/screen_bleed.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace art {

void ScreenBleed::Fit() {
  auto* rect = gameObject().GetComponent<engine::UIRect>();
  const engine::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
  if (canvas == nullptr) return;
  const float scale = canvas->scaleFactor();
  if (scale <= 0.f) return;
  const engine::UIBox area = canvas->pixelArea();  // pixels, y down
  const glm::vec2 screen = canvas->screenSize();
  // Canvas units, y up: (left, bottom) and (right, top).
  const glm::vec2 low{area.min.x / scale, (screen.y - area.max.y) / scale};
  const glm::vec2 high{(screen.x - area.max.x) / scale, area.min.y / scale};
  rect->Stretch(-low, -high);
}

}  // namespace art
