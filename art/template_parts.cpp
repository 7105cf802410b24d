/*
 * Builders call these to assemble templates; the returned references let them add tags, renderers
 * or further children.
 */
#include "art/template_parts.h"

namespace art {

MeshPtr Box(glm::vec3 size, glm::vec4 colour) { return std::make_shared<engine::Mesh>(engine::MakeBox(size, colour)); }

// The position is relative to the parent: y -0.5 under a stage centred at 0.5 lands on 0.
engine::GameObject& Child(engine::Scene& scene, engine::Transform& parent, std::string name, glm::vec3 position) {
  engine::GameObject& child = scene.CreateObject(std::move(name), &parent);
  child.transform().SetLocalPosition(position);
  return child;
}

// The centre is an offset from the object's origin; half the height stands the box on it.
engine::BoxCollider& Trigger(engine::GameObject& object, glm::vec3 size, glm::vec3 centre) {
  auto& collider = object.AddComponent<engine::BoxCollider>(size, centre);
  collider.SetTrigger(true);
  return collider;
}

}  // namespace art
