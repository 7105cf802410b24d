// Component: behaviour attached to a GameObject. Override the callbacks you need; the
// scene calls them in the order written down in engine/scene/scene.h, and skips the per-frame
// passes (FixedUpdate, Update, LateUpdate) a type does not override.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

struct Collision2D;
class Collider;
class Collider2D;
class GameObject;
class Physics;
class Physics2D;
class Scene;
class Transform;
class World;

namespace detail {
struct TypeFacts;
template <class T>
struct TypeTest;
}  // namespace detail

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
  // 2D physics reports (engine/physics2d/physics2d.h), after the 2D step, the same way.
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Physics;    // reads the flags of every collider each step, inline
  friend class Physics2D;  // picks the recipients of its reports by their pass bits
  template <class T>
  friend struct detail::TypeTest;

  GameObject* owner_ = nullptr;
  detail::TypeFacts* type_ = nullptr;  // of the concrete type AddComponent made
  std::uint64_t serial_ = 0;
  int sceneIndex_ = -1;  // slot in the scene's update list
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // OnEnable delivered, OnDisable not yet
  bool destroyed_ = false;
  // Per-frame passes this type overrides (FixedUpdate, Update, LateUpdate), and whether it
  // overrides any 3D or any 2D physics report; see detail::PassesOf.
  std::uint8_t passes_ = 0;
};

namespace detail {
enum PassBit : std::uint8_t {
  kFixedPass = 1,
  kUpdatePass = 2,
  kLatePass = 4,
  kAllPasses = 7,
  kReportPass = 8,
  kReport2DPass = 16,
  kStayPass = 32,  // overrides OnTriggerStay: the only report sent every step of an overlap
};
// Which per-frame callbacks T overrides, known at compile time, so the scene's passes call only
// those; kReportPass (kReport2DPass) when it overrides any 3D (2D) trigger or collision report,
// so each physics delivers to those only; kStayPass when it overrides OnTriggerStay. A callback
// the check cannot see (a private override) counts as overridden.
template <class T>
constexpr std::uint8_t PassesOf() {
  using Callback = void (Component::*)();
  using Report = void (Component::*)(Collider&);
  constexpr bool inheritsFixed = requires { requires std::is_same_v<decltype(&T::FixedUpdate), Callback>; };
  constexpr bool inheritsUpdate = requires { requires std::is_same_v<decltype(&T::Update), Callback>; };
  constexpr bool inheritsLate = requires { requires std::is_same_v<decltype(&T::LateUpdate), Callback>; };
  constexpr bool inheritsReports = requires {
    requires std::is_same_v<decltype(&T::OnTriggerEnter), Report>;
    requires std::is_same_v<decltype(&T::OnTriggerStay), Report>;
    requires std::is_same_v<decltype(&T::OnTriggerExit), Report>;
    requires std::is_same_v<decltype(&T::OnCollisionEnter), Report>;
  };
  constexpr bool inheritsStay = requires { requires std::is_same_v<decltype(&T::OnTriggerStay), Report>; };
  using Trigger2D = void (Component::*)(Collider2D&);
  using Collision2DReport = void (Component::*)(const Collision2D&);
  constexpr bool inheritsReports2D = requires {
    requires std::is_same_v<decltype(&T::OnTriggerEnter2D), Trigger2D>;
    requires std::is_same_v<decltype(&T::OnTriggerExit2D), Trigger2D>;
    requires std::is_same_v<decltype(&T::OnCollisionEnter2D), Collision2DReport>;
  };
  return static_cast<std::uint8_t>((inheritsFixed ? 0 : kFixedPass) | (inheritsUpdate ? 0 : kUpdatePass) |
                                   (inheritsLate ? 0 : kLatePass) | (inheritsReports ? 0 : kReportPass) |
                                   (inheritsReports2D ? 0 : kReport2DPass) | (inheritsStay ? 0 : kStayPass));
}

// A small number per type that is ever looked up or attached: indexes the answers below and
// the scene's per-type lists.
int NextComponentTypeSlot();
template <class T>
int ComponentTypeSlot() {
  static const int slot = NextComponentTypeSlot();
  return slot;
}

// What is known about one concrete component type: for each queried type slot, whether a
// component of this type is one (kUnknown until first asked). A type's answers never change,
// so each (concrete, queried) pair costs one dynamic_cast for the whole run, and a lookup by
// type costs an index and a compare per component.
struct TypeFacts {
  enum Answer : std::uint8_t { kUnknown = 0, kNo = 1, kYes = 2 };
  std::vector<std::uint8_t> answers;
  // The slots of the scene's type lists this type is in, for the scene that asked last (by its
  // id) while it had `listsSeen` lists: adding and removing a component then visits only those.
  std::uint64_t listsOf = 0;
  std::size_t listsSeen = 0;
  std::vector<std::size_t> inLists;
};
// Constant-initialised, so reading it costs no guard (a lookup asks it once per component).
template <class T>
inline TypeFacts factsOf{};
template <class T>
TypeFacts& FactsOf() {
  return factsOf<T>;
}

// TypeTest<T>::Is(c): is c a T (T itself, a subclass, or an interface beside Component)?
// As(c) makes the T* once Is said yes.
// A Matcher does the per-type lookups once, for a loop over many components.
template <class T>
struct TypeTest {
  static bool Is(const Component& c) { return Matcher()(c); }

  class Matcher {
   public:
    Matcher() {
      if constexpr (kExact) {
        facts_ = &FactsOf<T>();
      } else if constexpr (!std::is_same_v<T, Component>) {
        slot_ = static_cast<std::size_t>(ComponentTypeSlot<T>());
      }
    }
    bool operator()(const Component& c) const {
      if constexpr (std::is_same_v<T, Component>) {
        return true;
      } else if constexpr (kExact) {
        return c.type_ == facts_;  // nothing derives from T: only T itself is one
      } else {
        if (c.type_ == nullptr) return dynamic_cast<const T*>(&c) != nullptr;
        const std::vector<std::uint8_t>& answers = c.type_->answers;
        if (slot_ < answers.size() && answers[slot_] != TypeFacts::kUnknown) return answers[slot_] == TypeFacts::kYes;
        return Learn(c, slot_);
      }
    }

   private:
    const TypeFacts* facts_ = nullptr;
    std::size_t slot_ = 0;
  };
  static T* As(Component* c) {
    if constexpr (requires { static_cast<T*>(c); })
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);  // an interface beside Component
  }

 private:
  static constexpr bool kExact = std::is_final_v<T> && std::is_base_of_v<Component, T>;
  static bool Learn(const Component& c, std::size_t slot) {
    const bool is = dynamic_cast<const T*>(&c) != nullptr;
    std::vector<std::uint8_t>& answers = c.type_->answers;
    if (answers.size() <= slot) answers.resize(slot + 1, TypeFacts::kUnknown);
    answers[slot] = is ? TypeFacts::kYes : TypeFacts::kNo;
    return is;
  }
};

}  // namespace detail

}  // namespace engine
