// ReferenceBinder: one depth-first walk names the objects, then each field is a hash lookup.
#include "ui/detail/ui_references.h"

namespace Kavrin::Core::detail {

engine::GameObject* ReferenceBinder::Find(std::string_view name) const {
  if (!indexed_) {
    // Preorder, and the first of a name stays: what a depth-first search by name finds.
    std::vector<engine::GameObject*> stack{&root_};
    while (!stack.empty()) {
      engine::GameObject* object = stack.back();
      stack.pop_back();
      byName_.try_emplace(object->name(), object);
      const std::vector<engine::Transform*>& children = object->transform().children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    indexed_ = true;
  }
  const auto it = byName_.find(name);
  return it != byName_.end() ? it->second : nullptr;
}

void ReferenceBinder::Bind(std::string_view name, engine::ObjectRef& field) {
  if (field.get() != nullptr) return;
  if (engine::GameObject* object = Find(name))
    field = object;
  else
    missing_.emplace_back(name);
}

void ReferenceBinder::Bind(std::string_view containerName, std::vector<engine::ObjectRef>& field) {
  if (!field.empty()) return;
  engine::GameObject* container = Find(containerName);
  if (container == nullptr) {
    missing_.emplace_back(containerName);
    return;
  }
  for (engine::Transform* child : container->transform().children()) field.emplace_back(&child->gameObject());
}

}  // namespace Kavrin::Core::detail
