// UIBox: an axis-aligned box, min and max corners. Canvas units have y up (min is the
// bottom-left corner); screen pixels have y down (min is the top-left corner).
// Half-open on purpose: a box of zero width or height contains no point, so a control
// scaled to 0 (a button waiting to pop in) cannot be hit.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct UIBox {
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};

  [[nodiscard]] glm::vec2 size() const { return max - min; }
  [[nodiscard]] glm::vec2 center() const { return (min + max) * 0.5f; }
  [[nodiscard]] float width() const { return max.x - min.x; }
  [[nodiscard]] float height() const { return max.y - min.y; }
  [[nodiscard]] bool empty() const { return !(max.x > min.x && max.y > min.y); }
  [[nodiscard]] bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

}  // namespace engine
