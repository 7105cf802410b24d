// Hit tests: which UI object a screen point lands on.
//
// The topmost raycast target under the point wins: canvases by sortOrder (higher first),
// inside a canvas the later sibling over the earlier and children over their parent — the
// reverse of the draw order. A raycast target is an enabled Image or Label with
// raycastTarget set, on an active object, not under a CanvasGroup with blocksRaycasts off.
// Transparent targets still catch touches (a clear full-screen Image is a touch blocker).
// Hits use the laid-out rect with scales; rotation is ignored.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class GameObject;
class Scene;
class Selectable;

struct UIHit {
  GameObject* object = nullptr;   // the raycast target hit, or null
  Selectable* control = nullptr;  // the enabled Button/Toggle on it or its nearest parent
  explicit operator bool() const { return object != nullptr; }
};

[[nodiscard]] UIHit RaycastUI(const Scene& scene, glm::vec2 pixel);
// A raycast target lies under the point now (so a tap there belongs to the UI).
[[nodiscard]] bool IsPointerOverUI(const Scene& scene, glm::vec2 pixel);

}  // namespace engine
