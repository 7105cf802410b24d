// Physics2D: the small 2D rigid-body world of the reward wheel — a disc spinning on a hub, a
// ticker flap hinged above its rim that the rim's pegs knock aside, sensors that tell which
// segment the ticker points at, and sleeping, so the wheel's angular velocity ends exactly 0.
//
// The 2D world. Every body and collider of a scene lives in one plane whose coordinates are
// their objects' LOCAL x,y (keep the objects that meet under one parent). Rotations are
// degrees, counter-clockwise positive, about local z. Tuning values below are in world units
// and seconds and suit a world measured in about metres (a wheel of radius 1..3), not pixels.
//
// Bodies. A Rigidbody2D reads position and rotation from its Transform once, in Awake; from
// then on the body is the truth and the step writes back: rotation always (local z euler; the
// x,y euler angles read in Awake are kept), position only when writesPosition (local z is
// kept). Values are written only when they changed, so a resting body leaves its Transform
// alone. Dynamic bodies feel forces, torques, gravity * gravityScale, drag, contacts and
// joints; kinematic ones move by the velocity game code gives them and push dynamic ones
// without being pushed; static ones never move (their velocities are held at 0).
// A body turns about its position; its colliders' inertia is taken about that point.
// inertia <= 0 means computed: the mass is spread over its solid colliders by area (a body
// without one counts as a disc of diameter 1).
//
// Colliders. CircleCollider2D and BoxCollider2D belong to the nearest taking-part
// Rigidbody2D on their object or up its parents (attachedRigidbody). Their pose relative to
// that body is the chain of local x,y and z angles from their object up to the body's object,
// then `offset`; scale is ignored everywhere (sizes are world units, so a punch tween on the
// wheel does not shake its physics). A collider without a body is fixed at its own object's
// local x,y and z angle.
//
// Which pairs meet. Two colliders on different bodies (two bodiless ones never meet):
//   - solid (neither a trigger, at least one body dynamic): contact with friction, and a
//     bounce when restitution is above 0; a contact begins when the shapes touch (separation
//     <= 0) and lasts while the separation stays under kContactSlop, so a peg pressing a flap
//     begins exactly once (twice in one step only if it really parted and met again).
//   - trigger (either a trigger, at least one body kinematic or dynamic): overlapping means
//     a separation below 0; compared at the end of each step.
// Reports go after the step, game code never running inside it: all trigger exits, then
// enters, then collision begins; within each, pairs sorted by the colliders' creation
// serials, the lower serial's side first. Each side is told on the components of its
// collider's object, then of its body's object when that is another one. Before each call
// the pair is checked again: a collider that an earlier callback disabled, deactivated or
// destroyed makes its reports vanish. A collider that leaves drops its pairs silently (no
// exit); back while overlapping, it gets a fresh enter.
//
// Hinges. A HingeJoint2D on a body's object pins the point `anchor` (body frame) to
// `connectedAnchor` (the connected body's frame, or the world when connectedBody is empty or
// dead; a connected body taking no part leaves the hinge out until it is back). The spring
// pulls the relative angle (body rotation - connected rotation, or the body's rotation
// against the world) towards restAngle with springTorquePerDegree per degree and
// springDamping per degree per second; it is solved implicitly, so a stiff spring cannot blow
// up. Limits keep the relative angle within [lowerAngle, upperAngle].
//
// Sleeping. A dynamic body is slow while its speed stays under kSleepLinearSpeed and its
// angular speed under kSleepAngularSpeed. Dynamic bodies that touch or share a hinge form an
// island, and an island falls asleep once every member has been slow for kTimeToSleep (so a
// wheel does not stop while the flap pressing on it still swings): velocities become exactly
// 0 and stay so. A body wakes on AddTorque, AddForce, WakeUp, a change of bodyType, a
// velocity set by game code, or a contact or hinge with a body that is not slow. While asleep
// it is solved as immovable; what it woke wakes the rest once it moves.
//
// The step (World::Frame, right after the 3D physics, same dt): drag once (v *= 1 / (1 + dt *
// drag)), then kSubsteps substeps of: solid contacts from the current poses, forces and
// gravity, hinge and contact impulses (kVelocityIterations), positions (semi-implicit Euler),
// push-out of penetration and hinge drift (kPositionIterations); then sleeping, Transforms,
// triggers and reports. Between two contact looks a rim point moves radius * ω * dt /
// kSubsteps: keep a peg and the flap together wider than that, or a fast wheel's pegs slip
// through unseen. A step in which nothing can move takes one look only. Everything runs in
// creation order, so two identical worlds stay bit-identical.
//
// Bad input is logged once (for as long as it lasts) with a named code and a safe fallback:
// PHYSICS2D_MASS_INVALID (mass <= 0: 1 is used), PHYSICS2D_DRAG_INVALID (a negative drag or
// angular drag: 0 is used), PHYSICS2D_COLLIDER_DEGENERATE (radius or a box side <= 0: the
// collider takes no part), PHYSICS2D_JOINT_NO_BODY (a hinge on an object without a
// taking-part body: left out), PHYSICS2D_JOINT_SELF (connected to its own body: left out),
// PHYSICS2D_JOINT_SPRING_INVALID (negative stiffness or damping: 0 is used),
// PHYSICS2D_JOINT_LIMITS_INVALID (lowerAngle > upperAngle: the two are swapped).
//
// Left out on purpose: a broad phase (all pairs are tested; fine for the ~40 bodies of the
// wheel screen), polygons and capsules, continuous collision, layers and masks, raycasts,
// motors, other joints, trigger stay, collision exit, interpolation between steps, and a
// centre of mass away from the body's position.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class Physics2D;
class World;
namespace detail {
struct Physics2DState;
}

enum class RigidbodyType2D : std::uint8_t { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;  // switchable at any time
  float mass = 1.f;
  float inertia = 0.f;      // <= 0: computed from the colliders and mass
  glm::vec2 position{0.f};  // read from the local x,y in Awake
  float rotation = 0.f;     // degrees, read from the local z euler angle in Awake
  glm::vec2 velocity{0.f};
  float angularVelocity = 0.f;  // degrees per second
  float drag = 0.f;
  float angularDrag = 0.05f;
  float gravityScale = 0.f;
  bool writesPosition = true;  // off for objects laid out elsewhere (UI); rotation is always written

  // Applied over the next step the body takes part in: dω = torque / inertia * dt, with ω in
  // radians per second there (a torque is force times distance). Both wake the body; they are
  // ignored unless it is dynamic.
  void AddTorque(float torque);
  void AddForce(glm::vec2 force);
  [[nodiscard]] bool IsSleeping() const { return sleeping_; }
  void WakeUp();
  // The inertia the latest step used (computed or given); 0 before the first step.
  [[nodiscard]] float usedInertia() const { return usedInertia_; }
  [[nodiscard]] bool registered() const { return physics_ != nullptr; }

  void Awake() final;
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class Physics2D;

  Physics2D* physics_ = nullptr;  // set while registered
  int solverIndex_ = 0;           // this step's slot
  glm::vec2 force_{0.f};
  float torque_ = 0.f;
  float sleepTime_ = 0.f;
  float usedInertia_ = 0.f;
  bool sleeping_ = false;
  RigidbodyType2D seenType_ = RigidbodyType2D::Dynamic;  // bodyType at the latest step
  glm::vec2 tilt_{0.f};                                  // local x,y euler angles, kept when the rotation is written
  glm::vec2 writtenPosition_{0.f};
  float writtenRotation_ = 0.f;
  std::uint8_t warned_ = 0;  // bits of the codes already logged for this body
};

class Collider2D : public Component {
 public:
  enum class Shape : std::uint8_t { Circle, Box };

  ~Collider2D() override;

  glm::vec2 offset{0.f};  // in the collider object's frame
  bool isTrigger = false;

  [[nodiscard]] Shape shape() const { return shape_; }
  // The nearest taking-part Rigidbody2D on this object or up its parents; null: fixed.
  [[nodiscard]] Rigidbody2D* attachedRigidbody() const;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  explicit Collider2D(Shape shape) : shape_(shape) {}

 private:
  friend class Physics2D;

  Shape shape_;
  Physics2D* physics_ = nullptr;
  bool warnedDegenerate_ = false;
};

class CircleCollider2D final : public Collider2D {
 public:
  CircleCollider2D() : Collider2D(Shape::Circle) {}
  explicit CircleCollider2D(float circleRadius, glm::vec2 circleOffset = glm::vec2(0.f))
      : Collider2D(Shape::Circle), radius(circleRadius) {
    offset = circleOffset;
  }

  float radius = 0.5f;
};

class BoxCollider2D final : public Collider2D {
 public:
  BoxCollider2D() : Collider2D(Shape::Box) {}
  explicit BoxCollider2D(glm::vec2 boxSize, glm::vec2 boxOffset = glm::vec2(0.f))
      : Collider2D(Shape::Box), size(boxSize) {
    offset = boxOffset;
  }

  glm::vec2 size{1.f};  // full side lengths; turns with its body
};

class HingeJoint2D final : public Component {
 public:
  HingeJoint2D() = default;
  ~HingeJoint2D() override;

  Ref<Rigidbody2D> connectedBody;  // empty or dead: pinned to the world at connectedAnchor
  glm::vec2 anchor{0.f};           // in the body's frame
  glm::vec2 connectedAnchor{0.f};  // in the connected body's frame, or the world
  bool useSpring = false;
  float springTorquePerDegree = 0.f;
  float springDamping = 0.f;  // torque per degree per second
  float restAngle = 0.f;      // degrees, relative
  bool useLimits = false;
  float lowerAngle = 0.f;  // degrees, relative
  float upperAngle = 0.f;

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class Physics2D;

  Physics2D* physics_ = nullptr;
  std::uint8_t warned_ = 0;  // bits of the codes already logged for this joint
};

// What OnCollisionEnter2D receives, seen from the side being told.
struct Collision2D {
  Collider2D* collider;  // this side's
  Collider2D* otherCollider;
  Rigidbody2D* otherRigidbody;  // null: the other collider is fixed
  glm::vec2 point;              // middle of the touching region, 2D world
  glm::vec2 normal;             // unit, from the other collider towards this one
};

class Physics2D {
 public:
  static constexpr float kSleepLinearSpeed = 0.01f;  // units per second
  static constexpr float kSleepAngularSpeed = 1.f;   // degrees per second
  static constexpr float kTimeToSleep = 0.3f;        // seconds under both
  // A contact lasts while the separation stays below this (units); penetration up to half of
  // it is left alone, so resting contacts stay put.
  static constexpr float kContactSlop = 0.01f;
  static constexpr float kBounceSpeed = 0.5f;    // approach speed (units/s) below which nothing bounces
  static constexpr int kSubsteps = 4;            // contact looks per step, see "The step" above
  static constexpr int kVelocityIterations = 6;  // per substep
  static constexpr int kPositionIterations = 2;

  explicit Physics2D(World& world);
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;
  ~Physics2D();

  glm::vec2 gravity{0.f, -9.81f};  // times each body's gravityScale
  float restitution = 0.f;         // of every solid contact; a bouncing ticker would tick twice
  float friction = 0.2f;

  // One fixed step, then the reports. World::Frame calls it right after Physics::Step.
  void Step(float dt);

  [[nodiscard]] int bodyCount() const;
  [[nodiscard]] int colliderCount() const;
  [[nodiscard]] int jointCount() const;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class HingeJoint2D;

  void Register(Rigidbody2D& b);
  void Unregister(Rigidbody2D& b);
  void Register(Collider2D& c);
  void Unregister(Collider2D& c);
  void Register(HingeJoint2D& j);
  void Unregister(HingeJoint2D& j);
  // The step's stages, in order.
  void PrepareBodies();
  void PrepareColliders();
  void PrepareHinges();
  void ApplyDrag(float dt);
  void FindContacts(int substep);  // per substep from here
  void WakeTouched();
  [[nodiscard]] bool AnythingMoves() const;
  void ApplyForces(float h);
  void IntegratePositions(float h);
  void LinkIslands();
  void UpdateSleep(float dt);  // per step again from here
  void WriteBack();
  void FindTriggers();
  void CollectReports();
  void DeliverReports();

  World& world_;
  std::unique_ptr<detail::Physics2DState> state_;
};

}  // namespace engine
