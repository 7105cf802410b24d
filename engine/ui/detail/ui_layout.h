// The layout walk shared by UIRect queries, hit tests and the draw list. No guarantees:
// engine/ui internals.
//
// Each object under a canvas is a node. Its rect is computed in its parent's unscaled frame
// (`local`), and `toCanvas` maps that frame to canvas units, carrying every scale above and
// the node's own scale about its pivot. Children lay out against `local` with `toCanvas`
// as their starting map, which is how a parent's scale reaches its whole subtree.
#pragma once

#include "engine/ui/ui_box.h"

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace engine {
class Canvas;
class GameObject;
class Scene;
}  // namespace engine

namespace engine::detail {

struct UIMap {
  glm::vec2 scale{1.f};
  glm::vec2 offset{0.f};
  [[nodiscard]] glm::vec2 Apply(glm::vec2 p) const { return offset + scale * p; }
  [[nodiscard]] UIBox Apply(const UIBox& b) const {
    const glm::vec2 a = Apply(b.min);
    const glm::vec2 c = Apply(b.max);
    return {glm::min(a, c), glm::max(a, c)};  // a negative scale mirrors
  }
};

struct UINode {
  const GameObject* object = nullptr;
  const Canvas* canvas = nullptr;
  UIBox local;           // in the parent's unscaled frame
  glm::vec2 pivot{0.f};  // in that frame
  UIMap parentToCanvas;  // the parent's map: how `local` and `pivot` reach canvas units
  UIMap toCanvas;        // the map children start from: parentToCanvas after the own scale
  float alpha = 1.f;     // product of the CanvasGroup alphas down to here
  bool blocksRaycasts = true;
  bool interactable = true;

  [[nodiscard]] UIBox canvasBox() const { return toCanvas.Apply(local); }
  [[nodiscard]] glm::vec2 canvasPivot() const { return parentToCanvas.Apply(pivot); }
};

// The node of a canvas's own object: the whole canvas.
[[nodiscard]] UINode RootNode(const Canvas& canvas);
[[nodiscard]] UINode ChildNode(const UINode& parent, const GameObject& child);
// The node of any object, computed up its parents; false when no canvas is above it.
bool NodeOf(const GameObject& object, UINode& out);

// Enabled canvases on active objects, bottom first.
[[nodiscard]] std::vector<const Canvas*> CanvasesInDrawOrder(const Scene& scene);
// Visits the active objects of a canvas parents first, children in sibling order: the draw
// order, back to front. Stops at objects that carry a canvas of their own.
void WalkCanvas(const Canvas& canvas, const std::function<void(const UINode&)>& visit);

}  // namespace engine::detail
