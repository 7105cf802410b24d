// UIRect: where a UI object sits inside its parent's rect.
//
//   anchorMin/anchorMax  corners of the anchor box, as fractions (0..1) of the parent rect;
//                        equal anchors pin the object to one point, different ones stretch it
//   sizeDelta            size added to the anchor box (with equal anchors: the size itself)
//   pivot                the point of the object (fractions of its own size) that
//                        anchoredPosition places and that scaling happens about
//   anchoredPosition     the pivot's offset from its point in the anchor box
//
// Canvas units, y up. The parent rect is the nearest parent's rect (or the canvas); an
// object on a canvas without a UIRect lays out as if stretched over its parent with no
// margins. The object's Transform localScale (x, y) scales the rect and everything below
// about the pivot, so a Scale tween grows a button's drawing and its hit area alike. Move
// tweens go through To<glm::vec2> on anchoredPosition. Transform position is not used, and
// rotation only turns the drawing (see draw_list.h).
// Left out: layout groups, content size fitting, rotation in layout and hits.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_box.h"

#include <glm/vec2.hpp>

namespace engine {

class Canvas;

class UIRect final : public Component {
 public:
  UIRect() = default;
  // A fixed-size rect pinned to one anchor point.
  UIRect(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.f))
      : anchorMin(anchor), anchorMax(anchor), anchoredPosition(position), sizeDelta(size) {}

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.f};
  glm::vec2 sizeDelta{100.f};

  // Stretches over the parent rect with margins (left, bottom) and (right, top).
  void Stretch(glm::vec2 minMargin = glm::vec2(0.f), glm::vec2 maxMargin = glm::vec2(0.f));

  // The canvas this object lays out on (the nearest Canvas above, or on the object itself);
  // null when there is none.
  [[nodiscard]] const Canvas* canvas() const;
  // Computed now through the parent chain; an empty box when not on a canvas.
  [[nodiscard]] UIBox canvasBox() const;  // canvas units, y up, with the scales above
  [[nodiscard]] UIBox screenBox() const;  // pixels, y down
  [[nodiscard]] glm::vec2 canvasPivot() const;
  // The anchoredPosition that would put the pivot at `canvasPoint` (another object's
  // canvasPivot(), say), with the parents laid out as they are now.
  [[nodiscard]] glm::vec2 AnchoredPositionFor(glm::vec2 canvasPoint) const;
};

}  // namespace engine
