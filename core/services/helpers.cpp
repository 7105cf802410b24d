// Helpers: component replacement and the local bounds walk.
#include "core/services/helpers.h"

#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"

#include <glm/common.hpp>

namespace Kavrin::Tools::Extensions {
namespace {

void Grow(engine::Bounds& box, glm::vec3 point) {
  box.min = glm::min(box.min, point);
  box.max = glm::max(box.max, point);
}

// The object itself, then its children depth first in child order.
void Visit(const engine::Transform& root, const engine::Transform& node, engine::Bounds& box) {
  for (const engine::MeshRenderer* renderer : node.gameObject().GetComponents<engine::MeshRenderer>()) {
    if (!renderer->mesh) continue;
    const glm::vec3 corners[] = {renderer->mesh->boundsMin(), renderer->mesh->boundsMax()};
    for (glm::vec3 corner : corners) Grow(box, root.InverseTransformPoint(node.TransformPoint(corner)));
  }
  for (const engine::Transform* child : node.children()) Visit(root, *child, box);
}

}  // namespace

glm::vec3 Helpers::With(glm::vec3 v, Components replace) {
  return {replace.x.value_or(v.x), replace.y.value_or(v.y), replace.z.value_or(v.z)};
}

engine::Bounds Helpers::GetLocalBoundsForObject(const engine::GameObject& object) {
  engine::Bounds box;  // size 0 at the origin
  Visit(object.transform(), object.transform(), box);
  return box;
}

}  // namespace Kavrin::Tools::Extensions
