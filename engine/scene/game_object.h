// GameObject: a named node of the scene with a tag, a layer, an active flag, a Transform and
// components. Objects are created and destroyed through their Scene, never with new/delete.
#pragma once

#include "engine/core/assert.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Scene;

class GameObject {
 public:
  static constexpr std::string_view kUntagged = "Untagged";

  GameObject(Scene& scene, ObjectId id, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  [[nodiscard]] ObjectId id() const { return id_; }
  [[nodiscard]] Scene& scene() const { return *scene_; }
  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name);
  [[nodiscard]] const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  [[nodiscard]] int layer() const { return layer_; }
  void SetLayer(int layer);  // 0..31

  // Active flags: an object acts only when it and all its parents are active.
  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  [[nodiscard]] bool destroyed() const { return destroyed_; }  // Destroy requested

  // Components. AddComponent constructs T with args; its Awake comes at once, or at the end
  // of the construction batch (templates, scene builds) so template values are set first.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned), detail::PassesOf<T>(), &detail::FactsOf<T>());
    return ref;
  }
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    return GetComponent<T>(typename detail::TypeTest<T>::Matcher());
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    const typename detail::TypeTest<T>::Matcher is;
    for (const auto& c : components_)
      if (!c->destroyed_ && is(*c)) out.push_back(detail::TypeTest<T>::As(c.get()));
    return out;
  }
  // Itself first, then up the parents.
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    const typename detail::TypeTest<T>::Matcher is;
    for (const Transform* t = &transform_; t != nullptr; t = t->parent())
      if (T* found = t->gameObject().template GetComponent<T>(is)) return found;
    return nullptr;
  }
  // Itself first, then the children depth-first in order.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const Transform* child : transform_.children())
      if (T* found = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  friend class Collider;
  friend class Physics;

  template <class T>
  [[nodiscard]] T* GetComponent(const typename detail::TypeTest<T>::Matcher& is) const {
    for (const auto& c : components_)
      if (!c->destroyed_ && is(*c)) return detail::TypeTest<T>::As(c.get());
    return nullptr;
  }

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const Transform* child : transform_.children()) child->gameObject().CollectInChildren(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component, std::uint8_t passes, detail::TypeFacts* type);
  void RefreshActiveInHierarchy();  // after SetActive or a parent change

  Scene* scene_;
  ObjectId id_;
  std::string name_;
  std::string tag_{kUntagged};
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool removing_ = false;  // inside Scene::RemoveNow: no second removal
  bool runLong_ = false;
  int orderIndex_ = -1;  // slot in the scene's creation order
  // Kept by Physics: colliders here registered with it, and those of them with no rigid body.
  // While there are any, a change of parent, layer or a destroy mark is reported to it
  // (Scene::TellPhysics); a change of pose only while there are static ones (physics reads
  // the pose of colliders with a body every step). So unchanged colliders cost a step nothing.
  std::uint16_t colliders_ = 0;
  std::uint16_t staticColliders_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
