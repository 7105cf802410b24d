// ReferenceBinder: the depth-first search by name and the list of missing names.
#include "ui/detail/ui_references.h"

namespace Kavrin::Core::detail {
namespace {

engine::GameObject* FindBelow(engine::GameObject& object, std::string_view name) {
  if (object.name() == name) return &object;
  for (engine::Transform* child : object.transform().children())
    if (engine::GameObject* found = FindBelow(child->gameObject(), name)) return found;
  return nullptr;
}

}  // namespace

engine::GameObject* ReferenceBinder::Find(std::string_view name) const { return FindBelow(root_, name); }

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
