// Scene: owns every GameObject and runs the component lifecycle.
//
// Lifecycle order (World::Frame drives the passes):
//   creation   AddComponent / CreateObject / Instantiate. Awake, then OnEnable, run at once for
//              an active object, or at the end of the current construction batch (a template
//              build, a scene build), in creation order. An inactive object's components wait
//              for their first activation.
//   start      Start runs once per component, before its first FixedUpdate or Update: at the
//              next start flush (the beginning of every fixed step and of the update pass) in
//              creation order. So every creation of a scene load is awake before any Start.
//              A component disabled at the flush keeps its Start for when it is enabled.
//   fixed      each fixed step: start flush, FixedUpdate (creation order), physics step,
//              then its trigger callbacks, then the 2D step (engine/physics2d) and its reports.
//   frame      start flush, Update, scheduled calls, sequences, tweens, LateUpdate.
//   end        deferred Destroys in request order, then a requested scene reload.
//   enable     SetActive / SetEnabled call OnEnable or OnDisable at once, parents before
//              children; only components that are awake get them.
//   destroy    Destroy marks the object (and its subtree) at once — it stops updating and
//              Find skips it — and removes it at the end of the frame: OnDisable (if it was
//              enabled), then OnDestroy, children before parents. DestroyImmediate does the
//              same at once (the level loader's clear).
// Callbacks may create, destroy, activate and reparent objects freely: the passes iterate a
// list that tolerates removals, and components created during a pass first run in the next.
// A pass visits only the components whose type overrides its callback (AddComponent<T> sees
// that at compile time) and that are enabled now, so plain data components and the many that
// sleep on inactive objects cost the passes nothing.
//
// Lookups by type, name and tag keep lists (per queried type, per name, per tag) in creation order,
// updated as components and objects come and go, so they cost their matches, not the scene.
// Whether a component is of a queried type is learnt once per pair of types (detail::TypeFacts
// in component.h), so GetComponent<T> and the per-type lists run no dynamic_cast after that;
// a type also keeps which of the scene's lists it is in, so a component joins and leaves only those.
//
// Reload: every root object not marked run-long is destroyed, then the scene builder runs
// again as one batch. Tweens, sequences and scheduled calls of dead objects die with them.
#pragma once

#include "engine/core/detail/slot_array.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class World;

// A template is a named factory that builds a fresh object tree (root unparented, with its
// template values set) and returns the root.
using TemplateBuilder = std::function<GameObject&(Scene&)>;

class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  [[nodiscard]] World& world() const;
  [[nodiscard]] bool hasWorld() const { return world_ != nullptr; }

  // --- creation ---
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  void RegisterTemplate(std::string name, TemplateBuilder builder);
  [[nodiscard]] bool HasTemplate(std::string_view name) const;
  // Builds the template under `parent` (local pose = the template's). Unknown name: a log line
  // (SCENE_TEMPLATE_UNKNOWN) and nullptr.
  GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
  // Same, placed at a world position and rotation; the template's scale is kept.
  GameObject* Instantiate(std::string_view templateName, glm::vec3 position, glm::quat rotation,
                          Transform* parent = nullptr);

  // A construction batch defers Awake/OnEnable until the outermost batch closes.
  class Batch {
   public:
    explicit Batch(Scene& scene) : scene_(scene) { scene_.BeginBatch(); }
    ~Batch() { scene_.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Scene& scene_;
  };

  // --- destruction ---
  void Destroy(GameObject& object);
  void Destroy(GameObject& object, float delaySeconds);  // scaled time
  void Destroy(Component& component);
  void DestroyImmediate(GameObject& object);
  // Run-long objects survive reloads (only root objects can be run-long).
  void DontDestroyOnLoad(GameObject& object);

  // --- lookup ---
  [[nodiscard]] GameObject* Resolve(ObjectId id) const;
  // First object with the name, active in hierarchy, in creation order.
  [[nodiscard]] GameObject* Find(std::string_view name) const;
  [[nodiscard]] GameObject* FindIncludingInactive(std::string_view name) const;
  [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // The same into `out` (emptied first), for a caller that asks every frame.
  void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  // By type (T or a subclass), creation order. The scene keeps a list per type asked for, so a
  // query costs the number of such components, not a walk over every component.
  template <class T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
    for (const TypeMember& m : TypeListOf<T>().members)
      if (Counts(m.component, includeInactive)) return CastTo<T>(m.component);
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
  }
  // The same into `out` (emptied first): for a caller that asks every frame and keeps the vector.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    for (const TypeMember& m : TypeListOf<T>().members)
      if (Counts(m.component, includeInactive)) out.push_back(CastTo<T>(m.component));
  }
  [[nodiscard]] std::vector<GameObject*> RootObjects() const;
  [[nodiscard]] int objectCount() const { return liveObjects_; }
  // Moves on whenever an object is marked destroyed or removed, so a holder of many handles
  // (the pool) can skip checking them while nothing died.
  [[nodiscard]] std::uint64_t deaths() const { return deaths_; }
  // Moves on whenever a component that overrides a physics report is attached, so physics can
  // keep, per collider, whether anyone listens to its reports.
  [[nodiscard]] std::uint64_t reportListenersVersion() const { return reportListenersVersion_; }

  // --- passes, called by World::Frame ---
  void FlushStarts();
  void FixedUpdatePass();
  void UpdatePass();
  void LateUpdatePass();
  void AdvanceDelayedDestroys(float dt);
  void EndFrame();  // deferred destroys, list compaction
  // Destroys every non-run-long root (with callbacks), then runs `build` as one batch.
  void Reload(const std::function<void(Scene&)>& build);
  // Destroys everything, run-long objects too (shutdown, tests).
  void Clear();

 private:
  friend class World;
  friend class GameObject;
  friend class Component;
  friend class Transform;

  struct DelayedDestroy {
    ObjectId id;
    float remaining;
  };
  // Components of one queried type (T or a subclass), in creation order (= serial order, so a
  // removal finds its entry by binary search). A removed entry is nulled, compacted at EndFrame.
  struct TypeMember {
    std::uint64_t serial;
    Component* component;
  };
  struct TypeList {
    bool (*matches)(const Component&) = nullptr;
    std::vector<TypeMember> members;
    bool holed = false;
  };

  template <class T>
  const TypeList& TypeListOf() const {
    const auto slot = static_cast<size_t>(detail::ComponentTypeSlot<T>());
    if (slot >= typeLists_.size()) typeLists_.resize(slot + 1);
    if (typeLists_[slot] == nullptr) BuildTypeList(slot, [](const Component& c) { return detail::TypeTest<T>::Is(c); });
    return *typeLists_[slot];
  }
  void BuildTypeList(size_t slot, bool (*matches)(const Component&)) const;
  static bool InTypeList(const Component& c, size_t slot, const TypeList& list);
  static bool LearnInTypeList(const Component& c, size_t slot, const TypeList& list);
  // The slots of the lists `c` belongs to.
  const std::vector<size_t>& TypeListsOf(const Component& c);
  void AddToTypeLists(Component& c);
  void RemoveFromTypeLists(Component& c);
  template <class T>
  static T* CastTo(Component* c) {
    return detail::TypeTest<T>::As(c);
  }
  static bool Counts(const Component* c, bool includeInactive) {
    return c != nullptr && !c->destroyed_ && (includeInactive || c->gameObject().activeInHierarchy());
  }

  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  void OnComponentAttached(Component& c);
  void AwakeIfReady(Component& c);
  void ActivationChanged(GameObject& object, bool nowActive);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void MarkDestroyed(GameObject& object);
  void RemoveNow(GameObject& object);
  void RemoveComponentNow(Component& c);
  void RemoveRoots(bool keepRunLong);
  void DropFromPassLists(Component& c);
  void JoinPassLists(Component& c);
  void LeavePassLists(Component& c);
  void LearnName(GameObject& object);
  void ForgetName(GameObject& object);
  void LearnTag(GameObject& object);
  void ForgetTag(GameObject& object);
  template <class F>
  void RunPass(int pass, F&& call);
  // Physics re-reads a collider only when told: about an object with registered colliders
  // (pose, layer, destroy mark), a destroyed component, a subtree whose parent changed.
  void TellPhysics(GameObject& object);
  void TellPhysicsSubtree(Transform& root);

  World* world_ = nullptr;
  detail::SlotArray<GameObject> slots_;
  std::vector<GameObject*> creationOrder_;  // nulls compacted at EndFrame
  std::vector<Component*> updateList_;      // creation order; nulls compacted at EndFrame
  // Per pass (fixed, update, late): the enabled components (OnEnable delivered, no OnDisable
  // since) whose type overrides it, in creation order (by serial), so a pass never steps over
  // the many that sleep on inactive objects. Disabling nulls the entry; EndFrame compacts.
  struct PassMember {
    std::uint64_t serial;
    Component* component;
  };
  std::vector<PassMember> passLists_[3];
  std::ptrdiff_t passCursor_[3] = {-1, -1, -1};  // where a running pass stands in its list
  bool passesHoled_ = false;
  bool holed_ = false;  // updateList_ or creationOrder_ has nulls to compact
  std::vector<Component*> awakeQueue_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> starting_;  // the batch FlushStarts is walking
  std::vector<ObjectId> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  // Objects by name, creation order, so Find costs a hash and the objects of that name only.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
  // Tagged objects by tag, the same way; the untagged majority is not listed (a query for
  // "Untagged" walks the scene).
  std::map<std::string, std::vector<GameObject*>, std::less<>> byTag_;
  mutable std::vector<std::unique_ptr<TypeList>> typeLists_;  // by type slot, built at the first query
  mutable std::vector<size_t> listSlots_;                     // the slots that have a list
  std::vector<size_t> scratchSlots_;                          // TypeListsOf for a type without facts
  std::uint64_t id_;                                          // unique for the run
  bool typeListsHoled_ = false;                               // some list has nulls to compact
  std::uint64_t nextSerial_ = 1;
  std::uint64_t deaths_ = 0;
  std::uint64_t reportListenersVersion_ = 0;
  int batchDepth_ = 0;
  int liveObjects_ = 0;
};

// A checked reference to a component that may die: get() is null once it has.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component)  // NOLINT(google-explicit-constructor): a Ref is a safer pointer
      : component_(component) {
    if (component != nullptr) {
      object_ = component->gameObject().id();
      scene_ = &component->scene();
      serial_ = component->serial();
    }
  }
  [[nodiscard]] T* get() const {
    if (scene_ == nullptr) return nullptr;
    GameObject* object = scene_->Resolve(object_);
    if (object == nullptr) return nullptr;
    for (const auto& c : object->components())
      if (c.get() == component_) return c->serial() == serial_ ? component_ : nullptr;
    return nullptr;
  }
  T* operator->() const {
    T* p = get();
    ENGINE_ASSERT(p != nullptr, "Ref used after its component died");
    return p;
  }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* component_ = nullptr;
  Scene* scene_ = nullptr;
  ObjectId object_;
  std::uint64_t serial_ = 0;
};

// A checked reference to an object that may die.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(GameObject* object)  // NOLINT(google-explicit-constructor)
      : scene_(object != nullptr ? &object->scene() : nullptr), id_(object != nullptr ? object->id() : ObjectId{}) {}
  [[nodiscard]] GameObject* get() const { return scene_ != nullptr ? scene_->Resolve(id_) : nullptr; }
  GameObject* operator->() const {
    GameObject* p = get();
    ENGINE_ASSERT(p != nullptr, "ObjectRef used after its object died");
    return p;
  }
  explicit operator bool() const { return get() != nullptr; }
  [[nodiscard]] ObjectId id() const { return id_; }

 private:
  Scene* scene_ = nullptr;
  ObjectId id_;
};

}  // namespace engine
