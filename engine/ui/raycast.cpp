// Hit tests walk the draw order and keep the last target under the point.
#include "engine/ui/raycast.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

// One matching graphic is enough: an object with a disabled Image and an enabled Label that has
// raycastTarget set still counts.
bool IsRaycastTarget(const GameObject& object) {
  for (const Image* image : object.GetComponents<Image>())
    if (image->enabled() && image->raycastTarget) return true;
  for (const Label* label : object.GetComponents<Label>())
    if (label->enabled() && label->raycastTarget) return true;
  return false;
}

// A disabled control does not end the climb: with a disabled Button on the object and an enabled
// Toggle on its parent, the Toggle is returned. The interactable flag is left for the caller to
// test.
Selectable* ControlOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
    for (Selectable* s : t->gameObject().GetComponents<Selectable>())
      if (s->enabled()) return s;
  return nullptr;
}

}  // namespace

UIHit RaycastUI(const Scene& scene, glm::vec2 pixel) {
  const GameObject* top = nullptr;
  for (const Canvas* canvas : detail::CanvasesInDrawOrder(scene)) {
    const glm::vec2 point = canvas->ScreenToCanvas(pixel);
    detail::WalkCanvas(*canvas, [&](const detail::UINode& node) {
      // Each match overwrites the one before, so the walk must run to its end: if A and then B
      // contain the point, B is kept.
      if (node.blocksRaycasts && IsRaycastTarget(*node.object) && node.canvasBox().Contains(point)) top = node.object;
    });
  }
  if (top == nullptr) return {};
  GameObject& hit = top->transform().gameObject();  // the scene's objects are not const
  return {&hit, ControlOf(hit)};
}

bool IsPointerOverUI(const Scene& scene, glm::vec2 pixel) { return static_cast<bool>(RaycastUI(scene, pixel)); }

}  // namespace engine
