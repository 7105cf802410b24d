// Anchor layout through the parent chain, and the back-to-front walk over the canvases.
#include "engine/ui/detail/ui_layout.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>

namespace engine::detail {
namespace {

// Combines into the values already in the node, so ChildNode has to copy the parent's alpha and
// flags before calling this.
void ApplyGroups(const GameObject& object, UINode& node) {
  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (!group->enabled()) continue;
    node.alpha *= group->alpha;
    node.interactable = node.interactable && group->interactable;
    node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
  }
}

void Walk(const UINode& node, const std::function<void(const UINode&)>& visit) {
  visit(node);
  for (const Transform* child : node.object->transform().children()) {
    const GameObject& object = child->gameObject();
    // Skipping the object here drops its whole subtree, since the recursion is the only way down.
    if (!object.activeInHierarchy() || object.destroyed()) continue;
    // The test ignores whether the canvas is enabled. CanvasesInDrawOrder omits disabled ones, so
    // everything below a disabled nested canvas goes unvisited.
    if (object.GetComponent<Canvas>() != nullptr) continue;  // walked as its own canvas
    Walk(ChildNode(node, object), visit);
  }
}

}  // namespace

UINode RootNode(const Canvas& canvas) {
  UINode node;
  node.object = &canvas.gameObject();
  node.canvas = &canvas;
  // Both maps stay at identity because the root's frame already is canvas units. The canvas
  // object's own scale is not applied.
  node.local = {glm::vec2(0.f), canvas.size()};
  node.pivot = node.local.center();
  ApplyGroups(*node.object, node);
  return node;
}

UINode ChildNode(const UINode& parent, const GameObject& child) {
  // No UIRect: stretched over the parent with no margins.
  const UIRect* rect = child.GetComponent<UIRect>();
  const glm::vec2 anchorMin = rect != nullptr ? rect->anchorMin : glm::vec2(0.f);
  const glm::vec2 anchorMax = rect != nullptr ? rect->anchorMax : glm::vec2(1.f);
  const glm::vec2 pivot = rect != nullptr ? rect->pivot : glm::vec2(0.5f);
  const glm::vec2 anchoredPosition = rect != nullptr ? rect->anchoredPosition : glm::vec2(0.f);
  const glm::vec2 sizeDelta = rect != nullptr ? rect->sizeDelta : glm::vec2(0.f);

  UINode node;
  node.object = &child;
  node.canvas = parent.canvas;
  node.alpha = parent.alpha;
  node.blocksRaycasts = parent.blocksRaycasts;
  node.interactable = parent.interactable;

  const glm::vec2 parentSize = parent.local.size();
  const glm::vec2 anchorLo = parent.local.min + anchorMin * parentSize;
  const glm::vec2 anchorHi = parent.local.min + anchorMax * parentSize;
  // sizeDelta is added to the anchor span, so a negative value makes margins. In a parent spanning
  // 0 to 1000 with anchors 0 and 1, pivot 0.5 and sizeDelta -40, the size is 960, the pivot sits
  // at 500 and the rect runs from 20 to 980.
  const glm::vec2 size = (anchorHi - anchorLo) + sizeDelta;
  node.pivot = anchorLo + (anchorHi - anchorLo) * pivot + anchoredPosition;
  node.local = {node.pivot - size * pivot, node.pivot + size * (glm::vec2(1.f) - pivot)};

  // toCanvas(p) = parent(pivot + s * (p - pivot)).
  const glm::vec3 scale3 = child.transform().localScale();
  const glm::vec2 s(scale3.x, scale3.y);
  node.parentToCanvas = parent.toCanvas;
  node.toCanvas.scale = parent.toCanvas.scale * s;
  // Chosen so that the pivot stays put under the object's own scale. With an identity parent,
  // pivot 100 and s 2, the offset is -100: 100 still maps to 100, while 150 maps to 200.
  node.toCanvas.offset = parent.toCanvas.Apply(node.pivot - s * node.pivot);

  ApplyGroups(child, node);
  return node;
}

// Climbs to the nearest canvas, enabled or not, then lays out back down to the object. An object
// carrying a canvas itself leaves the chain empty and gets the root node. On failure `out` is left
// untouched.
bool NodeOf(const GameObject& object, UINode& out) {
  std::vector<const GameObject*> chain;  // object up to (not including) the canvas object
  const Canvas* canvas = nullptr;
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    canvas = t->gameObject().GetComponent<Canvas>();
    if (canvas != nullptr) break;
    chain.push_back(&t->gameObject());
  }
  if (canvas == nullptr) return false;
  UINode node = RootNode(*canvas);
  // The chain was gathered from the object upwards, so it is read in reverse: each node needs its
  // parent's finished rect and map.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) node = ChildNode(node, **it);
  out = node;
  return true;
}

std::vector<const Canvas*> CanvasesInDrawOrder(const Scene& scene) {
  std::vector<const Canvas*> canvases;
  for (const Canvas* c : scene.FindObjectsOfType<Canvas>())
    if (c->enabled()) canvases.push_back(c);
  // The sort must be stable so that canvases with equal sortOrder keep the order in which the
  // scene returned them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

void WalkCanvas(const Canvas& canvas, const std::function<void(const UINode&)>& visit) {
  Walk(RootNode(canvas), visit);
}

}  // namespace engine::detail
