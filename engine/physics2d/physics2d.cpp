// The 2D step: registries kept in creation order, the working set built from them, the
// impulse solve, sleeping and the write-back to Transforms. See physics2d.h for the rules;
// the reports live in reports.cpp, the solvers in contacts.cpp and joints.cpp.
#include "engine/physics2d/physics2d.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/physics2d/detail/state.h"
#include "engine/scene/game_object.h"
#include "engine/world/world.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

using detail::ColliderProxy;
using detail::Contact;
using detail::Hinge;
using detail::SolverBody;

namespace {

// A body without solid colliders turns like a disc of diameter 1.
constexpr float kBareInertiaPerMass = 0.125f;
constexpr float kPi = 3.14159265358979f;

bool TakesPart(const Component& c) { return c.isActiveAndEnabled() && !c.gameObject().destroyed(); }

std::string Named(const Component& c) { return "'" + c.gameObject().name() + "'"; }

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

bool ValidMass(float mass) { return mass > 0.f && std::isfinite(mass); }
float NonNegative(float x) { return x >= 0.f ? x : 0.f; }  // NaN too
float UsedMass(const Rigidbody2D& b) { return ValidMass(b.mass) ? b.mass : 1.f; }

bool Movable(const SolverBody& sb) { return sb.invMass > 0.f; }

// Faster than the sleep thresholds: such a body wakes what it touches.
bool Moving(const SolverBody& sb) {
  if (sb.body == nullptr || sb.body->bodyType == RigidbodyType2D::Static || sb.body->IsSleeping()) return false;
  constexpr float kLinear = Physics2D::kSleepLinearSpeed;
  return glm::dot(sb.velocity, sb.velocity) >= kLinear * kLinear ||
         std::abs(sb.angularVelocity) >= Physics2D::kSleepAngularSpeed;
}

bool ValidShape(const Collider2D& c) {
  if (c.shape() == Collider2D::Shape::Circle) {
    const float r = static_cast<const CircleCollider2D&>(c).radius;
    return r > 0.f && std::isfinite(r);
  }
  const glm::vec2 size = static_cast<const BoxCollider2D&>(c).size;
  return size.x > 0.f && size.y > 0.f && std::isfinite(size.x) && std::isfinite(size.y);
}

// The collider's frame relative to its body's: its object's local x,y and z angle, composed
// up the parents to the body's object (a bodiless collider: its own object's alone).
void LocalPose(const Collider2D& c, const Rigidbody2D* body, ColliderProxy& proxy) {
  glm::vec2 position{0.f};
  float degrees = 0.f;
  const Transform* stop = body != nullptr ? &body->transform() : nullptr;
  for (const Transform* t = &c.transform(); t != stop; t = t->parent()) {
    const float z = t->localRotation() == glm::quat(1.f, 0.f, 0.f, 0.f) ? 0.f : t->localEulerAngles().z;
    const float radians = z * detail::kDegToRad;
    position = glm::vec2(t->localPosition()) + detail::Rotate(position, std::cos(radians), std::sin(radians));
    degrees += z;
    if (body == nullptr) break;
  }
  proxy.localPosition = position;
  proxy.localRotation = degrees;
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
  PrepareBodies();
  PrepareColliders();
  FindContacts();
  PrepareHinges();
  IntegrateVelocities(dt);
  WakeTouched();
  detail::PrepareContacts(s.contacts, s.solverBodies, {restitution, friction});
  for (Hinge& h : s.hinges) detail::PrepareHinge(h, s.solverBodies, dt);
  for (int i = 0; i < kVelocityIterations; ++i) {
    for (Hinge& h : s.hinges) detail::SolveHingeVelocity(h, s.solverBodies, dt);
    detail::SolveContactVelocities(s.contacts, s.solverBodies, friction);
  }
  IntegratePositions(dt);
  for (int i = 0; i < kPositionIterations; ++i) {
    for (const Hinge& h : s.hinges) detail::SolveHingePosition(h, s.solverBodies);
    detail::SolveContactPositions(s.contacts, s.proxies, s.solverBodies);
  }
  UpdateSleep(dt);
  WriteBack();
  FindTriggers();
  CollectReports();
  DeliverReports();
}

// Every taking-part body gets a solver slot (0 is the world). Type switches, validation and
// the wake-ups that game code asked for happen here.
void Physics2D::PrepareBodies() {
  auto& s = *state_;
  s.solverBodies.clear();
  s.solverBodies.emplace_back();
  for (Rigidbody2D* b : s.bodies) {
    b->solverIndex_ = 0;
    if (!TakesPart(*b)) continue;
    if (b->bodyType != b->seenType_) {
      b->seenType_ = b->bodyType;
      b->WakeUp();
    }
    enum : std::uint8_t { kMass = 1, kDrag = 2 };
    const bool badDrag = !(b->drag >= 0.f && b->angularDrag >= 0.f);
    const auto now = static_cast<std::uint8_t>((ValidMass(b->mass) ? 0 : kMass) | (badDrag ? kDrag : 0));
    const auto fresh = static_cast<std::uint8_t>(now & ~b->warned_);
    b->warned_ = now;
    if ((fresh & kMass) != 0)
      LogWarn("PHYSICS2D_MASS_INVALID", "2D body on " + Named(*b) + " has mass " + std::to_string(b->mass) +
                                            "; give it a mass above 0 (1 is used meanwhile)");
    if ((fresh & kDrag) != 0)
      LogWarn("PHYSICS2D_DRAG_INVALID",
              "2D body on " + Named(*b) + " has a negative drag or angular drag; 0 is used for it");
    if (b->bodyType != RigidbodyType2D::Dynamic) {  // forces move dynamic bodies only
      b->force_ = glm::vec2(0.f);
      b->torque_ = 0.f;
    }
    if (b->bodyType == RigidbodyType2D::Static) {
      b->velocity = glm::vec2(0.f);
      b->angularVelocity = 0.f;
    }
    if (b->sleeping_ && (b->velocity != glm::vec2(0.f) || b->angularVelocity != 0.f)) b->WakeUp();  // set by game code
    b->solverIndex_ = static_cast<int>(s.solverBodies.size());
    SolverBody& sb = s.solverBodies.emplace_back();
    sb.body = b;
    sb.position = b->position;
    sb.rotation = b->rotation;
    sb.velocity = b->velocity;
    sb.angularVelocity = b->angularVelocity;
  }
}

// Proxies for the taking-part colliders in their bodies' current poses, then each body's mass
// and inertia, now that its colliders are known.
void Physics2D::PrepareColliders() {
  auto& s = *state_;
  s.proxies.clear();
  s.solidArea.assign(s.solverBodies.size(), 0.f);
  s.solidMoment.assign(s.solverBodies.size(), 0.f);
  for (Collider2D* c : s.colliders) {
    if (!TakesPart(*c)) continue;
    const bool degenerate = !ValidShape(*c);
    if (degenerate && !c->warnedDegenerate_)
      LogWarn("PHYSICS2D_COLLIDER_DEGENERATE", "2D collider on " + Named(*c) +
                                                   " has no area; give it a radius or size above 0 "
                                                   "(it takes no part meanwhile)");
    c->warnedDegenerate_ = degenerate;
    if (degenerate) continue;
    const Rigidbody2D* body = c->attachedRigidbody();
    ColliderProxy& proxy = s.proxies.emplace_back();
    proxy.collider = c;
    proxy.body = body != nullptr ? body->solverIndex_ : 0;
    LocalPose(*c, body, proxy);
    const SolverBody& sb = s.solverBodies[static_cast<size_t>(proxy.body)];
    detail::PlaceShape(proxy, sb);
    if (c->isTrigger || proxy.body == 0) continue;
    // Second moment per unit mass about the body's position: own (disc r²/2, box (w²+h²)/12)
    // plus the parallel-axis term.
    const glm::vec2 arm = proxy.shape.center - sb.position;
    float area;
    float own;
    if (proxy.shape.box) {
      const glm::vec2 size = proxy.shape.half * 2.f;
      area = size.x * size.y;
      own = glm::dot(size, size) / 12.f;
    } else {
      area = kPi * proxy.shape.radius * proxy.shape.radius;
      own = 0.5f * proxy.shape.radius * proxy.shape.radius;
    }
    s.solidArea[static_cast<size_t>(proxy.body)] += area;
    s.solidMoment[static_cast<size_t>(proxy.body)] += area * (own + glm::dot(arm, arm));
  }
  for (size_t i = 1; i < s.solverBodies.size(); ++i) {
    SolverBody& sb = s.solverBodies[i];
    Rigidbody2D& b = *sb.body;
    const float mass = UsedMass(b);
    const float perMass = s.solidArea[i] > 0.f ? s.solidMoment[i] / s.solidArea[i] : kBareInertiaPerMass;
    b.usedInertia_ = b.inertia > 0.f ? b.inertia : mass * perMass;
    if (b.bodyType == RigidbodyType2D::Dynamic && !b.sleeping_) {
      sb.invMass = 1.f / mass;
      sb.invInertia = 1.f / b.usedInertia_;
    }
  }
}

// Solid pairs in touch at the start of the step, in pair order. A new contact needs the shapes
// to touch; one from the last step lasts while they stay within kContactSlop.
void Physics2D::FindContacts() {
  auto& s = *state_;
  s.contacts.clear();
  s.contactPairs.clear();
  auto dynamic = [&s](const ColliderProxy& p) {
    return p.body != 0 && s.solverBodies[static_cast<size_t>(p.body)].body->bodyType == RigidbodyType2D::Dynamic;
  };
  for (size_t i = 0; i < s.proxies.size(); ++i) {
    const ColliderProxy& a = s.proxies[i];
    if (a.collider->isTrigger) continue;
    for (size_t j = i + 1; j < s.proxies.size(); ++j) {
      const ColliderProxy& b = s.proxies[j];
      if (b.collider->isTrigger || a.body == b.body || (!dynamic(a) && !dynamic(b))) continue;
      const float reach = a.shape.reach() + b.shape.reach() + kContactSlop;
      const glm::vec2 d = b.shape.center - a.shape.center;
      if (glm::dot(d, d) > reach * reach) continue;
      const detail::Pair2D pair{a.collider->serial(), b.collider->serial(), a.collider, b.collider};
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
    }
  }
}

void Physics2D::PrepareHinges() {
  auto& s = *state_;
  s.hinges.clear();
  enum : std::uint8_t { kNoBody = 1, kSelf = 2, kSpring = 4, kLimits = 8 };
  for (HingeJoint2D* j : s.joints) {
    if (!TakesPart(*j)) continue;
    const Rigidbody2D* own = j->gameObject().GetComponent<Rigidbody2D>();
    const Rigidbody2D* other = j->connectedBody.get();
    const bool noBody = own == nullptr || own->solverIndex_ == 0;
    const bool self = !noBody && other == own;
    const bool badSpring = j->useSpring && !(j->springTorquePerDegree >= 0.f && j->springDamping >= 0.f);
    const bool badLimits = j->useLimits && j->lowerAngle > j->upperAngle;
    const std::uint8_t now = static_cast<std::uint8_t>((noBody ? kNoBody : 0) | (self ? kSelf : 0) |
                                                       (badSpring ? kSpring : 0) | (badLimits ? kLimits : 0));
    const std::uint8_t fresh = now & static_cast<std::uint8_t>(~j->warned_);
    j->warned_ = now;
    if ((fresh & kNoBody) != 0)
      LogWarn("PHYSICS2D_JOINT_NO_BODY", "2D hinge on " + Named(*j) + " has no taking-part Rigidbody2D on its "
                                                                     "object; add one (the hinge is left out)");
    if ((fresh & kSelf) != 0)
      LogWarn("PHYSICS2D_JOINT_SELF", "2D hinge on " + Named(*j) + " is connected to its own body; leave "
                                                                  "connectedBody empty to pin it to the world");
    if ((fresh & kSpring) != 0)
      LogWarn("PHYSICS2D_JOINT_SPRING_INVALID", "2D hinge on " + Named(*j) + " has a negative spring stiffness "
                                                                            "or damping; 0 is used for it");
    if ((fresh & kLimits) != 0)
      LogWarn("PHYSICS2D_JOINT_LIMITS_INVALID",
              "2D hinge on " + Named(*j) + " has lowerAngle above upperAngle; the two are swapped");
    if (noBody || self) continue;
    // A connected body taking no part leaves the hinge out until it is back.
    if (other != nullptr && other->solverIndex_ == 0) continue;
    Hinge& h = s.hinges.emplace_back();
    h.bodyA = other != nullptr ? other->solverIndex_ : 0;
    h.bodyB = own->solverIndex_;
    h.anchorA = j->connectedAnchor;
    h.anchorB = j->anchor;
    h.spring = j->useSpring;
    h.stiffness = NonNegative(j->springTorquePerDegree) * detail::kRadToDeg;
    h.damping = NonNegative(j->springDamping) * detail::kRadToDeg;
    h.restAngle = j->restAngle;
    h.limits = j->useLimits;
    h.lowerAngle = std::min(j->lowerAngle, j->upperAngle);
    h.upperAngle = std::max(j->lowerAngle, j->upperAngle);
  }
}

void Physics2D::IntegrateVelocities(float dt) {
  auto& s = *state_;
  for (size_t i = 1; i < s.solverBodies.size(); ++i) {
    SolverBody& sb = s.solverBodies[i];
    Rigidbody2D& b = *sb.body;
    if (Movable(sb)) {
      sb.velocity += dt * (gravity * b.gravityScale + b.force_ * sb.invMass);
      sb.angularVelocity += dt * b.torque_ * sb.invInertia * detail::kRadToDeg;
      sb.velocity *= 1.f / (1.f + dt * NonNegative(b.drag));
      sb.angularVelocity *= 1.f / (1.f + dt * NonNegative(b.angularDrag));
    }
    b.force_ = glm::vec2(0.f);
    b.torque_ = 0.f;
  }
}

// A sleeping body touched or held by a moving one wakes. It starts from rest, so waking does
// not spread further within the step.
void Physics2D::WakeTouched() {
  auto& s = *state_;
  auto wake = [&s](int slot) {
    SolverBody& sb = s.solverBodies[static_cast<size_t>(slot)];
    if (sb.body == nullptr || !sb.body->sleeping_) return;
    sb.body->WakeUp();
    sb.invMass = 1.f / UsedMass(*sb.body);
    sb.invInertia = 1.f / sb.body->usedInertia_;
  };
  auto meet = [&](int x, int y) {
    const bool xMoving = Moving(s.solverBodies[static_cast<size_t>(x)]);
    const bool yMoving = Moving(s.solverBodies[static_cast<size_t>(y)]);
    if (xMoving) wake(y);
    if (yMoving) wake(x);
  };
  for (const Contact& c : s.contacts) meet(c.bodyA, c.bodyB);
  for (const Hinge& h : s.hinges) meet(h.bodyA, h.bodyB);
}

// Semi-implicit Euler: the velocities just solved move the positions.
void Physics2D::IntegratePositions(float dt) {
  auto& s = *state_;
  for (size_t i = 1; i < s.solverBodies.size(); ++i) {
    SolverBody& sb = s.solverBodies[i];
    const bool moves = Movable(sb) || sb.body->bodyType == RigidbodyType2D::Kinematic;
    if (!moves) continue;
    sb.position += sb.velocity * dt;
    sb.rotation += sb.angularVelocity * dt;
  }
}

// Bodies that touch or share a hinge sleep together, once every one of them has been slow for
// kTimeToSleep: a wheel must not fall asleep while the flap pressing on it still swings.
void Physics2D::UpdateSleep(float dt) {
  auto& s = *state_;
  const size_t n = s.solverBodies.size();
  s.island.resize(n);
  for (size_t i = 0; i < n; ++i) s.island[i] = static_cast<int>(i);
  auto up = [&s](int i) -> int& { return s.island[static_cast<size_t>(i)]; };
  auto root = [&up](int i) {
    while (up(i) != i) {
      up(i) = up(up(i));  // halves the path as it goes
      i = up(i);
    }
    return i;
  };
  auto dynamic = [&s](int i) {
    return i != 0 && s.solverBodies[static_cast<size_t>(i)].body->bodyType == RigidbodyType2D::Dynamic;
  };
  auto link = [&](int a, int b) {
    if (dynamic(a) && dynamic(b)) up(root(a)) = root(b);
  };
  for (const Contact& c : s.contacts) link(c.bodyA, c.bodyB);
  for (const Hinge& h : s.hinges) link(h.bodyA, h.bodyB);

  // A sleeping body's time stays at kTimeToSleep or more, so it never holds its island awake.
  s.islandRest.assign(n, INFINITY);
  for (size_t i = 1; i < n; ++i) {
    SolverBody& sb = s.solverBodies[i];
    Rigidbody2D& b = *sb.body;
    if (b.bodyType != RigidbodyType2D::Dynamic) continue;
    if (Movable(sb)) b.sleepTime_ = Moving(sb) ? 0.f : b.sleepTime_ + dt;
    float& rest = s.islandRest[static_cast<size_t>(root(static_cast<int>(i)))];
    rest = std::min(rest, b.sleepTime_);
  }
  for (size_t i = 1; i < n; ++i) {
    SolverBody& sb = s.solverBodies[i];
    if (!Movable(sb) || s.islandRest[static_cast<size_t>(root(static_cast<int>(i)))] < kTimeToSleep) continue;
    sb.body->sleeping_ = true;
    sb.velocity = glm::vec2(0.f);
    sb.angularVelocity = 0.f;
  }
}

// Bodies take the solved state; Transforms follow where it changed.
void Physics2D::WriteBack() {
  auto& s = *state_;
  for (size_t i = 1; i < s.solverBodies.size(); ++i) {
    const SolverBody& sb = s.solverBodies[i];
    Rigidbody2D& b = *sb.body;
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
