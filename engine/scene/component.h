// Component: behaviour attached to a GameObject. Override the callbacks you need; the
// scene calls them in the order written down in engine/scene/scene.h, and skips the per-frame
// passes (FixedUpdate, Update, LateUpdate) a type does not override.
#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Collider;
class GameObject;
class Scene;
class Transform;
class World;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  [[nodiscard]] GameObject& gameObject() const { return *owner_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] Scene& scene() const;
  [[nodiscard]] World& world() const;

  // A disabled component gets no updates and no trigger callbacks (OnDisable on the change).
  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  [[nodiscard]] bool isActiveAndEnabled() const;
  // Unique for the run; lets handles tell a new component from a dead one at the same address.
  [[nodiscard]] std::uint64_t serial() const { return serial_; }

  // Lifecycle, called by the scene only.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics reports, after the step, to the components of the collider's object and of its
  // rigid body's object. `other` is the collider on the other side.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collider& /*other*/) {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* owner_ = nullptr;
  std::uint64_t serial_ = 0;
  int sceneIndex_ = -1;  // slot in the scene's update list
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // OnEnable delivered, OnDisable not yet
  bool destroyed_ = false;
  // Per-frame passes this type overrides (FixedUpdate, Update, LateUpdate); see detail::PassesOf.
  std::uint8_t passes_ = 0;
  int passIndex_[3] = {-1, -1, -1};  // slots in the scene's pass lists
};

namespace detail {
enum PassBit : std::uint8_t { kFixedPass = 1, kUpdatePass = 2, kLatePass = 4, kAllPasses = 7 };
// Which per-frame callbacks T overrides, known at compile time, so the scene's passes call only
// those. A callback the check cannot see (a private override) counts as overridden.
template <class T>
constexpr std::uint8_t PassesOf() {
  using Callback = void (Component::*)();
  constexpr bool inheritsFixed = requires { requires std::is_same_v<decltype(&T::FixedUpdate), Callback>; };
  constexpr bool inheritsUpdate = requires { requires std::is_same_v<decltype(&T::Update), Callback>; };
  constexpr bool inheritsLate = requires { requires std::is_same_v<decltype(&T::LateUpdate), Callback>; };
  return static_cast<std::uint8_t>((inheritsFixed ? 0 : kFixedPass) | (inheritsUpdate ? 0 : kUpdatePass) |
                                   (inheritsLate ? 0 : kLatePass));
}
}  // namespace detail

}  // namespace engine
