// The impulse solver's working set for one step: a copy of each body's motion, the solid
// contacts and hinges between them, and the routines that solve them (contacts.cpp,
// joints.cpp). Angles and angular velocities stay in degrees, as the bodies hold them, and
// turn into radians only inside the impulse maths, so a body no impulse touches keeps its
// angular velocity bit for bit.
#pragma once

#include "engine/physics2d/detail/narrow_phase.h"
#include "engine/physics2d/physics2d.h"

#include <cstdint>
#include <vector>

namespace engine::detail {

struct SolverBody {
  Rigidbody2D* body = nullptr;  // null: the world (slot 0)
  glm::vec2 position{0.f};
  float rotation = 0.f;  // degrees
  glm::vec2 velocity{0.f};
  float angularVelocity = 0.f;  // degrees per second
  float invMass = 0.f;          // 0: immovable (static, kinematic, asleep, the world)
  float invInertia = 0.f;       // per radian

  [[nodiscard]] glm::vec2 VelocityAt(glm::vec2 r) const { return velocity + Cross(angularVelocity * kDegToRad, r); }
  void ApplyImpulse(glm::vec2 impulse, glm::vec2 r) {
    velocity += invMass * impulse;
    angularVelocity += invInertia * Cross(r, impulse) * kRadToDeg;
  }
  void ApplyAngularImpulse(float impulse) { angularVelocity += invInertia * impulse * kRadToDeg; }
  // Position-level counterparts, for the push-out.
  void Displace(glm::vec2 impulse, glm::vec2 r) {
    position += invMass * impulse;
    rotation += invInertia * Cross(r, impulse) * kRadToDeg;
  }
  void Turn(float impulse) { rotation += invInertia * impulse * kRadToDeg; }
};

// A collider as this step sees it, with what the pair loops ask of every pair kept beside it.
struct ColliderProxy {
  Collider2D* collider = nullptr;
  std::uint64_t serial = 0;
  int body = 0;  // solver slot of its body; 0: fixed in the world
  bool trigger = false;
  bool dynamic = false;  // its body is
  bool fixed = false;    // no body, or a static one
  float reach = 0.f;     // bounding radius of the shape
  // Relative to the body's frame: the shape's centre (offset included) and its turn in degrees.
  glm::vec2 localCenter{0.f};
  float localRotation = 0.f;
  Shape2D shape;  // in the world, for the body's pose when it was last made
};

// Remakes proxy.shape from the pose of `body`.
void PlaceShape(ColliderProxy& proxy, const SolverBody& body);

struct ContactPoint {
  glm::vec2 rA{0.f};  // from each body's position to the point
  glm::vec2 rB{0.f};
  float normalMass = 0.f;
  float tangentMass = 0.f;
  float bounce = 0.f;  // normal speed the contact aims for
  float normalImpulse = 0.f;
  float tangentImpulse = 0.f;
};

struct Contact {
  int proxyA = 0;  // the lower creation serial
  int proxyB = 0;
  int bodyA = 0;
  int bodyB = 0;
  Manifold manifold;  // found at the start of the substep
  ContactPoint points[2];
};

struct ContactSettings {
  float restitution;
  float friction;
};

void PrepareContacts(std::vector<Contact>& contacts, const std::vector<SolverBody>& bodies, ContactSettings settings);
void SolveContactVelocities(std::vector<Contact>& contacts, std::vector<SolverBody>& bodies, float friction);
void SolveContactPositions(const std::vector<Contact>& contacts, std::vector<ColliderProxy>& proxies,
                           std::vector<SolverBody>& bodies);

struct Hinge {
  int bodyA = 0;           // the connected body, or the world
  int bodyB = 0;           // the joint's own body
  glm::vec2 anchorA{0.f};  // in A's frame (the world's: a world point)
  glm::vec2 anchorB{0.f};
  glm::vec2 rA{0.f};
  glm::vec2 rB{0.f};
  // Spring as a soft angular constraint: Cdot + bias + softness * impulse = 0.
  bool spring = false;
  float springBias = 0.f;
  float springSoftness = 0.f;
  float springImpulse = 0.f;
  float restAngle = 0.f;  // degrees
  bool limits = false;
  float lowerAngle = 0.f;  // degrees
  float upperAngle = 0.f;
  float lowerImpulse = 0.f;
  float upperImpulse = 0.f;
  float angularMass = 0.f;
  float stiffness = 0.f;  // torque per radian
  float damping = 0.f;    // torque per radian per second
};

// Fills the step's values of `hinge` (its bodies, anchors, spring and limits already set).
void PrepareHinge(Hinge& hinge, const std::vector<SolverBody>& bodies, float dt);
void SolveHingeVelocity(Hinge& hinge, std::vector<SolverBody>& bodies, float dt);
void SolveHingePosition(const Hinge& hinge, std::vector<SolverBody>& bodies);

}  // namespace engine::detail
