// The draw list walk.
#include "engine/ui/draw_list.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"

#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

// A turn of the screen plane, p -> R p + t, with R the turn the renderer draws (screen y runs
// down, positive angles turn counter-clockwise as seen).
struct Turn {
  float degrees = 0.f;
  glm::vec2 t{0.f};

  [[nodiscard]] glm::vec2 Rotate(glm::vec2 p) const {
    if (degrees == 0.f) return p;
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return {p.x * c + p.y * s, -p.x * s + p.y * c};
  }
  [[nodiscard]] glm::vec2 Apply(glm::vec2 p) const { return Rotate(p) + t; }
  [[nodiscard]] bool identity() const { return degrees == 0.f && t == glm::vec2(0.f); }
  // This turn after `inner`.
  [[nodiscard]] Turn After(const Turn& inner) const { return {degrees + inner.degrees, Rotate(inner.t) + t}; }
  [[nodiscard]] static Turn About(glm::vec2 pivot, float degrees) {
    Turn turn{degrees, {}};
    turn.t = pivot - turn.Rotate(pivot);
    return turn;
  }
};

}  // namespace

void CollectDrawList(const Scene& scene, std::vector<UIDrawItem>& out) {
  out.clear();
  // What the turns of each object's parents do to its children (only objects under a turn).
  std::unordered_map<const GameObject*, Turn> turns;
  for (const Canvas* canvas : detail::CanvasesInDrawOrder(scene)) {
    const float pixelsPerUnit = canvas->scaleFactor();
    detail::WalkCanvas(*canvas, [&](const detail::UINode& node) {
      const GameObject& object = *node.object;
      UIDrawItem base;
      base.object = &object;
      base.screen = canvas->CanvasToScreen(node.canvasBox());
      base.pivotPixels = canvas->CanvasToScreen(node.canvasPivot());
      base.rotationDegrees = object.transform().localEulerAngles().z;
      // A turned parent carries its children round its pivot: the item moves by where its own
      // pivot goes and turns by every angle above it as well as its own.
      const Transform* parent = object.transform().parent();
      const auto found = parent != nullptr ? turns.find(&parent->gameObject()) : turns.end();
      const Turn above = found != turns.end() ? found->second : Turn{};
      const Turn children = above.After(Turn::About(base.pivotPixels, base.rotationDegrees));
      if (!children.identity()) turns[&object] = children;
      if (!above.identity()) {
        const glm::vec2 moved = above.Apply(base.pivotPixels) - base.pivotPixels;
        base.screen.min += moved;
        base.screen.max += moved;
        base.pivotPixels += moved;
        base.rotationDegrees += above.degrees;
      }
      base.sortOrder = canvas->sortOrder;
      if (const Selectable* control = object.GetComponent<Selectable>()) {
        base.pressed = control->pressed();
        base.interactable = control->interactable && node.interactable && control->enabled();
      }
      for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;  // also skips destroyed ones
        UIDrawItem item = base;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
          item.image = image;
          item.color = image->color;
        } else if (const auto* label = dynamic_cast<const Label*>(component.get())) {
          item.label = label;
          item.color = label->color;
          item.fontPixels = label->fontSize * pixelsPerUnit * std::abs(node.toCanvas.scale.y);
        } else {
          continue;
        }
        item.color.a *= node.alpha;
        if (item.color.a <= 0.f) continue;
        out.push_back(item);
      }
    });
  }
}

}  // namespace engine
