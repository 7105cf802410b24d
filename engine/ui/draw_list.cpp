// The draw list walk.
#include "engine/ui/draw_list.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"

#include <cmath>

namespace engine {

void CollectDrawList(const Scene& scene, std::vector<UIDrawItem>& out) {
  out.clear();
  for (const Canvas* canvas : detail::CanvasesInDrawOrder(scene)) {
    const float pixelsPerUnit = canvas->scaleFactor();
    detail::WalkCanvas(*canvas, [&](const detail::UINode& node) {
      const GameObject& object = *node.object;
      UIDrawItem base;
      base.object = &object;
      base.screen = canvas->CanvasToScreen(node.canvasBox());
      base.pivotPixels = canvas->CanvasToScreen(node.canvasPivot());
      base.rotationDegrees = object.transform().localEulerAngles().z;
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
