// Physics: box and sphere colliders, rigid bodies that fall and land, trigger and collision
// reports, layers, and a sphere overlap query — what a runner along +z needs, no more.
//
// Colliders. A BoxCollider or SphereCollider is a component; its world shape follows the
// object's Transform: the centre goes through TransformPoint, a box turns with the world
// rotation and its size is scaled by the world scale, a sphere's radius by the largest scale
// component. Only active, enabled colliders take part (they join World::physics in OnEnable
// and leave it in OnDisable, which the scene calls on disable, deactivate and destroy). A
// collider belongs to the nearest enabled Rigidbody on its object or up its parents
// (attachedRigidbody); without one it is static. Its trigger flag and shape change through
// SetTrigger, SetCenter, SetSize and SetRadius; a change takes effect at the next step.
//
// Rigid bodies. Each step a dynamic body (not kinematic) gains gravity * dt (if useGravity)
// and moves by velocity * dt. A kinematic body is moved by game code only; it still makes its
// colliders report triggers. previousPosition / InterpolatedPosition let drawing run between
// steps (alpha = world.time.fixedAlpha()).
//
// Layers and tags. A collider's layer is its object's layer (GameObject::SetLayer, 0..31);
// the layer matrix below says which layers meet, LayerMask picks layers for queries. Tags are
// plain GameObject::tag(): a callback asks other.gameObject().CompareTag("Player").
//
// Which pairs meet. Two colliders meet when they overlap, sit on different objects and on
// different rigid bodies, their layers are not ignored in the layer matrix, and at least one
// of them has a rigid body (two static colliders never meet).
//   - trigger pair: at least one is a trigger. OnTriggerEnter(other) once on the step the
//     overlap begins, OnTriggerStay(other) on every later step while it lasts, OnTriggerExit
//     (other) once on the step it ends.
//   - solid pair: neither is a trigger and at least one side is dynamic. The dynamic body is
//     pushed out along the axis of least penetration and loses the part of its velocity that
//     points into the surface (two dynamic bodies share the push by mass). So a falling coin
//     lands on a track box and rests there. OnCollisionEnter(other) once when a contact starts
//     (a resting contact goes on while the gap stays under kContactSlop).
// Reports go, after the step, to every active, enabled component of the collider's object and
// of its rigid body's object (when that is another object), with `other` = the collider on the
// other side. Order: all exits, then enters, then stays, then collision enters; within each,
// pairs sorted by the two colliders' creation serials, the lower serial's side first.
// Game code never runs inside the step itself. Before each call both colliders are checked
// again: one that an earlier callback disabled, deactivated or destroyed makes its reports
// vanish. A collider that leaves (disable, deactivate, destroy) drops its pairs silently — no
// exit — and one that comes back while still overlapping gets a fresh enter.
//
// What a step reads: for a collider with a body, its pose and its body's isKinematic each step
// (they change without notice; Transform::worldVersion tells an unmoved one without reading
// its matrix, and a sphere on a root object that only moved is placed from its local position,
// without making the matrix); everything else about a collider only after it changed. The scene tells
// physics of a change of parent, layer, enabled or active state, of a destroy mark (of the
// object, a parent or the component) and, for a static collider, of a change of pose (its own
// or a parent's); the setters tell it of a shape change. So an unchanged track costs a step
// nothing, and game code may still move, resize or reparent static colliders at any time. A
// collider's attached body is looked up again only in the subtree whose parent changed or
// where a body came, went or was marked destroyed (its colliders count as static from then).
//
// Broad phase: the static colliders in one list sorted by the near end of their bounds along
// z (kept as it is while none moves), those with a body in another (insertion sort: the order
// barely changes between steps); each collider with a body looks up only the static ones whose
// z range can reach it, so hundreds of projectiles against a long track of gates stay cheap,
// and two static ones never meet. The lists live from step to step: a collider that comes is
// merged in, one that goes is dropped, so projectiles coming and going cost little. Each list
// entry holds the collider's world shape, and a collider with a body is looked at each step
// through its entry alone (besides its Transform and body). Of the pairs found, only those that
// were not there the step before are sorted for delivery.
// Narrow phase: exact oriented box / box (separating axes), sphere / box and sphere / sphere
// tests. A steady scene steps without heap allocations.
//
// Left out on purpose: rotation dynamics (bodies never turn; the freeze flags are kept for
// game code that sets them), continuous collision (a fast body can pass through a thin
// box in one step), friction, restitution, joints, raycasts, mesh shapes.
#pragma once

#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Physics;
class Rigidbody;
class World;
namespace detail {
struct PhysicsState;
struct Proxy;
struct WorldShape;
}  // namespace detail

// A set of layers, one bit per layer 0..31.
struct LayerMask {
  std::uint32_t bits = 0xFFFFFFFFu;

  static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask Nothing() { return {0u}; }
  static LayerMask Of(int layer);  // a mask with one layer
  [[nodiscard]] bool Contains(int layer) const;
  constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
  friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 min{0.f};
  glm::vec3 max{0.f};

  [[nodiscard]] glm::vec3 center() const { return (min + max) * 0.5f; }
  [[nodiscard]] glm::vec3 size() const { return max - min; }
  [[nodiscard]] glm::vec3 extents() const { return (max - min) * 0.5f; }
};

class Collider : public Component {
 public:
  enum class Shape : std::uint8_t { Box, Sphere };

  ~Collider() override;

  // Shape values go through setters so a registered collider tells physics at once (it does
  // not re-read static colliders each step); a change takes effect at the next step.
  [[nodiscard]] bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  [[nodiscard]] glm::vec3 center() const { return center_; }  // in the object's local space
  void SetCenter(glm::vec3 center);

  [[nodiscard]] Shape shape() const { return shape_; }
  // The nearest enabled Rigidbody on this object or up its parents; null when static.
  [[nodiscard]] Rigidbody* attachedRigidbody() const;
  // The world shape's axis-aligned bounds, from the current Transform.
  [[nodiscard]] Bounds bounds() const;
  // Registered with the world's physics: awake, enabled and active.
  [[nodiscard]] bool registered() const { return physics_ != nullptr; }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  Collider(Shape shape, glm::vec3 center) : shape_(shape), center_(center) {}
  void ShapeChanged();

 private:
  friend class Physics;

  Shape shape_;
  bool isTrigger_ = false;
  glm::vec3 center_{0.f};
  Physics* physics_ = nullptr;  // set while registered
  std::uint32_t slot_ = 0;      // proxy slot while registered
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box, glm::vec3(0.f)) {}
  explicit BoxCollider(glm::vec3 boxSize, glm::vec3 boxCenter = glm::vec3(0.f))
      : Collider(Shape::Box, boxCenter), size_(boxSize) {}

  [[nodiscard]] glm::vec3 size() const { return size_; }  // local, full edge lengths
  void SetSize(glm::vec3 size);

 private:
  glm::vec3 size_{1.f};
};

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere, glm::vec3(0.f)) {}
  explicit SphereCollider(float sphereRadius, glm::vec3 sphereCenter = glm::vec3(0.f))
      : Collider(Shape::Sphere, sphereCenter), radius_(sphereRadius) {}

  [[nodiscard]] float radius() const { return radius_; }  // local
  void SetRadius(float radius);

 private:
  float radius_ = 0.5f;
};

class Rigidbody final : public Component {
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  glm::vec3 velocity{0.f};  // world units per second
  float mass = 1.f;         // only splits the push between two dynamic bodies
  // Linear damping per second: each step the velocity loses velocity × drag × step (0: none).
  // Our contacts have no friction, so a body that should come to rest after landing needs it.
  float drag = 0.f;
  bool useGravity = true;
  bool isKinematic = false;
  // Bodies never rotate here; kept so game code can state its intent.
  bool freezeRotationX = false;
  bool freezeRotationY = false;
  bool freezeRotationZ = false;

  // World position at the end of the step before the latest one.
  [[nodiscard]] glm::vec3 previousPosition() const { return previous_; }
  // Between that and the current position; alpha 0..1 (world.time.fixedAlpha()).
  [[nodiscard]] glm::vec3 InterpolatedPosition(float alpha) const;
  // Registered with the world's physics: awake, enabled and active.
  [[nodiscard]] bool registered() const { return physics_ != nullptr; }

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class Physics;

  Physics* physics_ = nullptr;  // set while registered
  std::uint32_t index_ = 0;
  glm::vec3 previous_{0.f};
  glm::vec3 lastStep_{0.f};    // position at the end of the latest step
  glm::vec3 correction_{0.f};  // push-out gathered during the current step
};

class Physics {
 public:
  static constexpr int kLayerCount = 32;
  // Solid contacts last while the gap stays below this (world units), so a body resting on a
  // box does not start a new contact every step.
  static constexpr float kContactSlop = 0.01f;

  explicit Physics(World& world);
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;
  ~Physics();

  glm::vec3 gravity{0.f, -9.81f, 0.f};

  // One fixed step: move bodies, find pairs, solve contacts, then deliver reports.
  // World::Frame calls it right after the FixedUpdate pass.
  void Step(float dt);

  // Layer matrix: every pair of layers meets unless ignored. Symmetric.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  [[nodiscard]] bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // Layer names (layer 0 is "Default"). NameToLayer answers -1 for an unknown name.
  void SetLayerName(int layer, std::string name);
  [[nodiscard]] const std::string& LayerToName(int layer) const;
  [[nodiscard]] int NameToLayer(std::string_view name) const;
  // Mask of the named layers; an unknown name is logged (PHYSICS_LAYER_UNKNOWN) and skipped.
  [[nodiscard]] LayerMask GetMask(std::initializer_list<std::string_view> names) const;

  // Registered colliders whose world shape overlaps the sphere, on a layer in `mask`,
  // triggers only if asked; sorted by creation serial. Shapes are read from the current
  // Transforms, so the answer is exact even between steps.
  [[nodiscard]] std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                                     bool includeTriggers = true) const;

  [[nodiscard]] int colliderCount() const;
  [[nodiscard]] int rigidbodyCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Scene;  // tells of changes to objects that carry colliders

  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(Rigidbody& b);
  void Unregister(Rigidbody& b);
  void CheckLayer(int layer) const;
  // What the scene and the setters say: re-read this proxy at the next step; with `relink`
  // its attached body is looked up again too.
  void Touch(std::uint32_t slot, bool relink = false);
  void ObjectChanged(const GameObject& object);  // pose, layer, a destroy mark
  void ComponentDestroyed(const Component& component);
  void SubtreeChanged(const Transform& root);  // parent, or a body came or went here
  Rigidbody* AttachedBody(std::uint32_t slot);
  // The step's stages, in order.
  void MoveBodies(float dt);
  void RefreshProxies();
  void RefreshProxy(std::uint32_t slot);
  void KillEntry(const detail::Proxy& p);                                         // marks its entry in its list dead
  [[nodiscard]] const detail::WorldShape& ShapeAt(const detail::Proxy& p) const;  // its current shape
  void SortEntries();
  void FindPairs();
  void SolveContacts();
  // Does a component of the collider's object, or of `body`'s object, override OnTriggerStay
  // (`stays`), or any report? Kept per proxy until a listener is attached anywhere.
  bool Heard(detail::Proxy& p, const Rigidbody* body, bool stays) const;
  void CollectReports();
  void DeliverReports();

  World& world_;
  std::array<std::uint32_t, kLayerCount> layerMatrix_;  // bit b of row a: layers a and b meet
  std::array<std::string, kLayerCount> layerNames_;
  std::unique_ptr<detail::PhysicsState> state_;
};

}  // namespace engine
