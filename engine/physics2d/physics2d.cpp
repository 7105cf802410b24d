// The 2D step: the registries (kept in creation order), the order of the stages, the solid
// contacts of each substep, integration and the write-back to Transforms. See physics2d.h for
// the rules; the working set is built in prepare.cpp, sleeping lives in sleeping.cpp, the
// reports in reports.cpp, the solvers in contacts.cpp and joints.cpp.
#include "engine/physics2d/physics2d.h"

#include "engine/core/assert.h"
#include "engine/physics2d/detail/bodies.h"
#include "engine/physics2d/detail/state.h"
#include "engine/scene/game_object.h"

#include <algorithm>

namespace engine {

using detail::ColliderProxy;
using detail::Contact;
using detail::Hinge;
using detail::Movable;
using detail::NonNegative;
using detail::SolverBody;

namespace {

template <class T>
void InsertBySerial(std::vector<T*>& list, T& item) {
  const auto at = std::lower_bound(list.begin(), list.end(), item.serial(),
                                   [](const T* x, std::uint64_t serial) { return x->serial() < serial; });
  list.insert(at, &item);
}

template <class T>
void EraseBySerial(std::vector<T*>& list, T& item) {
  const auto at = std::lower_bound(list.begin(), list.end(), item.serial(),
                                   [](const T* x, std::uint64_t serial) { return x->serial() < serial; });
  ENGINE_ASSERT(at != list.end() && *at == &item, "2D physics component is not registered");
  list.erase(at);
}

}  // namespace

// --- set-up and registration ---

Physics2D::Physics2D(World& world) : world_(world), state_(std::make_unique<detail::Physics2DState>()) {}

Physics2D::~Physics2D() {
  // Anything still registered outlives us only by a programmer's mistake; forget it safely.
  for (Rigidbody2D* b : state_->bodies) b->physics_ = nullptr;
  for (Collider2D* c : state_->colliders) c->physics_ = nullptr;
  for (HingeJoint2D* j : state_->joints) j->physics_ = nullptr;
}

int Physics2D::bodyCount() const { return static_cast<int>(state_->bodies.size()); }
int Physics2D::colliderCount() const { return static_cast<int>(state_->colliders.size()); }
int Physics2D::jointCount() const { return static_cast<int>(state_->joints.size()); }

void Physics2D::Register(Rigidbody2D& b) {
  ENGINE_ASSERT(b.physics_ == nullptr, "2D body registered twice");
  InsertBySerial(state_->bodies, b);
  b.physics_ = this;
}

void Physics2D::Unregister(Rigidbody2D& b) {
  EraseBySerial(state_->bodies, b);
  b.physics_ = nullptr;
  b.solverIndex_ = 0;  // a hinge may still name it: it takes no part now
}

void Physics2D::Register(Collider2D& c) {
  ENGINE_ASSERT(c.physics_ == nullptr, "2D collider registered twice");
  InsertBySerial(state_->colliders, c);
  c.physics_ = this;
}

void Physics2D::Unregister(Collider2D& c) {
  auto& s = *state_;
  EraseBySerial(s.colliders, c);
  // Leaving drops the pairs silently: no exit now, a fresh enter if it comes back.
  auto involves = [&c](const detail::Pair2D& p) { return p.a == &c || p.b == &c; };
  std::erase_if(s.touching, involves);
  std::erase_if(s.overlapping, involves);
  if (s.delivering)
    for (detail::Event2D& e : s.events)
      if (e.a == &c || e.b == &c) e.dead = true;
  c.physics_ = nullptr;
}

void Physics2D::Register(HingeJoint2D& j) {
  ENGINE_ASSERT(j.physics_ == nullptr, "2D hinge registered twice");
  InsertBySerial(state_->joints, j);
  j.physics_ = this;
}

void Physics2D::Unregister(HingeJoint2D& j) {
  EraseBySerial(state_->joints, j);
  j.physics_ = nullptr;
}

// --- the step ---

void Physics2D::Step(float dt) {
  auto& s = *state_;
  ENGINE_ASSERT(!s.delivering, "Physics2D::Step called from a 2D physics callback");
  // Nothing enabled (a 2D world is there only while its screen shows): nothing can move, touch
  // or report, and the colliders that left took their pairs with them.
  if (s.bodies.empty() && s.colliders.empty() && s.joints.empty() && s.touching.empty() && s.overlapping.empty())
    return;
  PrepareBodies();
  PrepareColliders();
  PrepareHinges();
  ApplyDrag(dt);
  s.begins.clear();
  s.island.resize(s.solverBodies.size());
  for (size_t i = 0; i < s.island.size(); ++i) s.island[i] = static_cast<int>(i);
  // Substeps keep a fast rim's pegs from passing through a thin flap between two looks.
  const float h = dt / static_cast<float>(kSubsteps);
  for (int substep = 0; substep < kSubsteps; ++substep) {
    if (substep > 0)
      for (ColliderProxy& p : s.proxies) detail::PlaceShape(p, s.solverBodies[static_cast<size_t>(p.body)]);
    FindContacts(substep);
    WakeTouched();
    if (substep == 0 && !AnythingMoves()) break;  // the other substeps would change nothing
    ApplyForces(h);
    detail::PrepareContacts(s.contacts, s.solverBodies, {restitution, friction});
    for (Hinge& hinge : s.hinges) detail::PrepareHinge(hinge, s.solverBodies, h);
    for (int i = 0; i < kVelocityIterations; ++i) {
      for (Hinge& hinge : s.hinges) detail::SolveHingeVelocity(hinge, s.solverBodies, h);
      detail::SolveContactVelocities(s.contacts, s.solverBodies, friction);
    }
    IntegratePositions(h);
    for (int i = 0; i < kPositionIterations; ++i) {
      for (const Hinge& hinge : s.hinges) detail::SolveHingePosition(hinge, s.solverBodies);
      detail::SolveContactPositions(s.contacts, s.proxies, s.solverBodies);
    }
    LinkIslands();
  }
  UpdateSleep(dt);
  WriteBack();
  FindTriggers();
  CollectReports();
  DeliverReports();
}

// Drag once per fixed step, as v *= 1 / (1 + dt * drag) promises.
void Physics2D::ApplyDrag(float dt) {
  auto& s = *state_;
  for (size_t i = 1; i < s.solverBodies.size(); ++i) {
    SolverBody& sb = s.solverBodies[i];
    if (!Movable(sb)) continue;
    sb.velocity *= 1.f / (1.f + dt * NonNegative(sb.body->drag));
    sb.angularVelocity *= 1.f / (1.f + dt * NonNegative(sb.body->angularDrag));
  }
}

// Solid pairs in touch at the start of the substep, in pair order. A new contact needs the
// shapes to touch; one from the last substep lasts while they stay within kContactSlop. Each
// new one is a begin, reported after the step.
void Physics2D::FindContacts(int substep) {
  auto& s = *state_;
  s.contacts.clear();
  s.contactPairs.clear();
  for (size_t i = 0; i < s.proxies.size(); ++i) {
    const ColliderProxy& a = s.proxies[i];
    if (a.trigger) continue;
    for (size_t j = i + 1; j < s.proxies.size(); ++j) {
      const ColliderProxy& b = s.proxies[j];
      if (b.trigger | (a.body == b.body) | (!a.dynamic & !b.dynamic)) continue;
      const float reach = a.reach + b.reach + kContactSlop;
      const glm::vec2 d = b.shape.center - a.shape.center;
      if (glm::dot(d, d) > reach * reach) continue;
      const detail::Pair2D pair{a.serial, b.serial, a.collider, b.collider};
      const bool wasTouching = std::binary_search(s.touching.begin(), s.touching.end(), pair);
      const detail::Manifold m = detail::Collide(a.shape, b.shape, kContactSlop);
      if (m.count == 0 || m.separation > (wasTouching ? kContactSlop : 0.f)) continue;
      Contact& contact = s.contacts.emplace_back();
      contact.proxyA = static_cast<int>(i);
      contact.proxyB = static_cast<int>(j);
      contact.bodyA = a.body;
      contact.bodyB = b.body;
      contact.manifold = m;
      s.contactPairs.push_back(pair);
      if (!wasTouching) {
        const glm::vec2 point = m.count == 2 ? 0.5f * (m.points[0] + m.points[1]) : m.points[0];
        s.begins.push_back({pair, substep, point, m.normal});
      }
    }
  }
  s.touching.swap(s.contactPairs);
}

bool Physics2D::AnythingMoves() const {
  const auto& bodies = state_->solverBodies;
  return std::any_of(bodies.begin() + 1, bodies.end(), [](const SolverBody& sb) {
    return Movable(sb) || (sb.body->bodyType == RigidbodyType2D::Kinematic &&
                           (sb.velocity != glm::vec2(0.f) || sb.angularVelocity != 0.f));
  });
}

// Forces act in every substep, so they stay balanced against springs and limits throughout.
void Physics2D::ApplyForces(float h) {
  auto& s = *state_;
  for (size_t i = 1; i < s.solverBodies.size(); ++i) {
    SolverBody& sb = s.solverBodies[i];
    if (!Movable(sb)) continue;
    const Rigidbody2D& b = *sb.body;
    sb.velocity += h * (gravity * b.gravityScale + b.force_ * sb.invMass);
    sb.angularVelocity += h * b.torque_ * sb.invInertia * detail::kRadToDeg;
  }
}

// Semi-implicit Euler: the velocities just solved move the positions.
void Physics2D::IntegratePositions(float h) {
  auto& s = *state_;
  for (size_t i = 1; i < s.solverBodies.size(); ++i) {
    SolverBody& sb = s.solverBodies[i];
    const bool moves = Movable(sb) || sb.body->bodyType == RigidbodyType2D::Kinematic;
    if (!moves) continue;
    sb.position += sb.velocity * h;
    sb.rotation += sb.angularVelocity * h;
  }
}

// Bodies take the solved state, the step's forces are spent, Transforms follow where the pose
// changed.
void Physics2D::WriteBack() {
  auto& s = *state_;
  for (size_t i = 1; i < s.solverBodies.size(); ++i) {
    const SolverBody& sb = s.solverBodies[i];
    Rigidbody2D& b = *sb.body;
    b.force_ = glm::vec2(0.f);
    b.torque_ = 0.f;
    b.position = sb.position;
    b.rotation = sb.rotation;
    b.velocity = sb.velocity;
    b.angularVelocity = sb.angularVelocity;
    Transform& t = b.transform();
    if (b.writesPosition && b.position != b.writtenPosition_) {
      t.SetLocalPosition({b.position.x, b.position.y, t.localPosition().z});
      b.writtenPosition_ = b.position;
    }
    if (b.rotation != b.writtenRotation_) {
      t.SetLocalRotation(Transform::FromEuler({b.tilt_.x, b.tilt_.y, b.rotation}));
      b.writtenRotation_ = b.rotation;
    }
  }
}

}  // namespace engine
