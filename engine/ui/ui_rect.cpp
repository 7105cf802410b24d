// UIRect queries: each one lays out the parent chain afresh, so the answer always reflects
// the current screen size, anchors and tweened scales.
#include "engine/ui/ui_rect.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_layout.h"

namespace engine {

void UIRect::Stretch(glm::vec2 minMargin, glm::vec2 maxMargin) {
  anchorMin = glm::vec2(0.f);
  anchorMax = glm::vec2(1.f);
  pivot = glm::vec2(0.5f);
  // Both margins shrink the box; the pivot (centre) moves by half their difference.
  sizeDelta = -(minMargin + maxMargin);
  anchoredPosition = (minMargin - maxMargin) * 0.5f;
}

const Canvas* UIRect::canvas() const {
  for (const Transform* t = &transform(); t != nullptr; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

UIBox UIRect::canvasBox() const {
  detail::UINode node;
  return detail::NodeOf(gameObject(), node) ? node.canvasBox() : UIBox{};
}

UIBox UIRect::screenBox() const {
  detail::UINode node;
  return detail::NodeOf(gameObject(), node) ? node.canvas->CanvasToScreen(node.canvasBox()) : UIBox{};
}

glm::vec2 UIRect::canvasPivot() const {
  detail::UINode node;
  return detail::NodeOf(gameObject(), node) ? node.canvasPivot() : glm::vec2(0.f);
}

glm::vec2 UIRect::AnchoredPositionFor(glm::vec2 canvasPoint) const {
  detail::UINode node;
  if (!detail::NodeOf(gameObject(), node)) return anchoredPosition;
  const detail::UIMap& map = node.parentToCanvas;
  if (map.scale.x == 0.f || map.scale.y == 0.f) return anchoredPosition;  // a parent scaled to nothing
  const glm::vec2 pivotInParent = (canvasPoint - map.offset) / map.scale;
  return anchoredPosition + (pivotInParent - node.pivot);
}

}  // namespace engine
