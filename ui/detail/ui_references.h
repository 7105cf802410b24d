// Wiring a screen component's references the way the scene set-up names them: every object a
// field refers to is named exactly like the field, somewhere below the component's object. The
// binder fills each field that is still empty with the first object of that name (depth first,
// inactive ones included) and collects the names it could not find, so the owner reports them
// in one log line instead of failing later one by one. UI_BIND(field) takes the name from the
// field itself, so the two can never drift apart. The tree is read once, at the first lookup,
// so a binder serves one round of binding over a tree nobody changes meanwhile.
// No guarantees: ui/ internals.
#pragma once

#include "engine/scene/scene.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Kavrin::Core::detail {

class ReferenceBinder {
 public:
  explicit ReferenceBinder(engine::GameObject& root) : root_(root) {}

  // What the field's type asks for: the object itself, its component of type T, or (a list)
  // the children of the object, in order.
  void Bind(std::string_view name, engine::ObjectRef& field);
  template <class T>
  void Bind(std::string_view name, engine::Ref<T>& field) {
    if (field.get() != nullptr) return;
    engine::GameObject* object = Find(name);
    T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (component == nullptr) {
      missing_.emplace_back(name);
      return;
    }
    field = component;
  }
  void Bind(std::string_view containerName, std::vector<engine::ObjectRef>& field);

  [[nodiscard]] const std::vector<std::string>& missing() const { return missing_; }
  // The first object of that name at or below the root, or null.
  [[nodiscard]] engine::GameObject* Find(std::string_view name) const;

 private:
  engine::GameObject& root_;
  std::vector<std::string> missing_;
  // The first object of each name below the root (views of the objects' own names).
  mutable std::unordered_map<std::string_view, engine::GameObject*> byName_;
  mutable bool indexed_ = false;
};

}  // namespace Kavrin::Core::detail

// Binds `field` to the object named like it, below the binder `bind` in scope.
#define UI_BIND(field) bind.Bind(#field, field)
