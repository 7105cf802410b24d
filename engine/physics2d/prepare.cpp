// The step's working set, built from the registries at its start: a solver slot per taking-part
// body (type switches, validation and wake-ups asked for by game code happen here), a proxy
// per collider in its body's pose, each body's mass and inertia, and the hinges to solve.
#include "engine/core/log.h"
#include "engine/physics2d/detail/bodies.h"
#include "engine/physics2d/detail/state.h"
#include "engine/physics2d/physics2d.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

using detail::ColliderProxy;
using detail::Hinge;
using detail::NonNegative;
using detail::SolverBody;
using detail::TakesPart;
using detail::UsedMass;
using detail::ValidMass;

namespace {

// A body without solid colliders turns like a disc of diameter 1.
constexpr float kBareInertiaPerMass = 0.125f;
constexpr float kPi = 3.14159265358979f;

std::string Named(const Component& c) { return "'" + c.gameObject().name() + "'"; }

bool ValidShape(const Collider2D& c) {
  if (c.shape() == Collider2D::Shape::Circle) {
    const float r = static_cast<const CircleCollider2D&>(c).radius;
    return r > 0.f && std::isfinite(r);
  }
  const glm::vec2 size = static_cast<const BoxCollider2D&>(c).size;
  return size.x > 0.f && size.y > 0.f && std::isfinite(size.x) && std::isfinite(size.y);
}

// The collider's frame relative to its body's: its object's local x,y and z angle, composed
// up the parents to the body's object (a bodiless collider: its own object's alone), then the
// offset.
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
  const float radians = degrees * detail::kDegToRad;
  proxy.localCenter = position + detail::Rotate(c.offset, std::cos(radians), std::sin(radians));
  proxy.localRotation = degrees;
}

}  // namespace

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
      LogWarn("PHYSICS2D_DRAG_INVALID", "2D body on " + Named(*b) + " has a negative drag or angular drag; 0 is used");
    if (b->bodyType != RigidbodyType2D::Dynamic) {  // forces move dynamic bodies only
      b->force_ = glm::vec2(0.f);
      b->torque_ = 0.f;
    }
    if (b->bodyType == RigidbodyType2D::Static) {
      b->velocity = glm::vec2(0.f);
      b->angularVelocity = 0.f;
    }
    // A sleeping body's velocities are exactly 0: any other value came from game code.
    if (b->sleeping_ && (b->velocity != glm::vec2(0.f) || b->angularVelocity != 0.f)) b->WakeUp();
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
      LogWarn("PHYSICS2D_COLLIDER_DEGENERATE",
              "2D collider on " + Named(*c) +
                  " has no area; give it a radius or size above 0 (it takes no part meanwhile)");
    c->warnedDegenerate_ = degenerate;
    if (degenerate) continue;
    const Rigidbody2D* body = c->attachedRigidbody();
    ColliderProxy& proxy = s.proxies.emplace_back();
    proxy.collider = c;
    proxy.serial = c->serial();
    proxy.body = body != nullptr ? body->solverIndex_ : 0;
    proxy.trigger = c->isTrigger;
    proxy.dynamic = body != nullptr && body->bodyType == RigidbodyType2D::Dynamic;
    proxy.fixed = body == nullptr || body->bodyType == RigidbodyType2D::Static;
    LocalPose(*c, body, proxy);
    const SolverBody& sb = s.solverBodies[static_cast<size_t>(proxy.body)];
    detail::PlaceShape(proxy, sb);
    proxy.reach = proxy.shape.reach();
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
      LogWarn(
          "PHYSICS2D_JOINT_NO_BODY",
          "2D hinge on " + Named(*j) + " has no taking-part Rigidbody2D beside it; add one (the hinge is left out)");
    if ((fresh & kSelf) != 0)
      LogWarn("PHYSICS2D_JOINT_SELF", "2D hinge on " + Named(*j) +
                                          " is connected to its own body; leave connectedBody empty to pin it to "
                                          "the world (the hinge is left out)");
    if ((fresh & kSpring) != 0)
      LogWarn("PHYSICS2D_JOINT_SPRING_INVALID",
              "2D hinge on " + Named(*j) + " has a negative spring stiffness or damping; 0 is used for it");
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
    h.stiffness = NonNegative(j->springTorquePerDegree) * detail::kRadToDeg;  // per radian
    h.damping = NonNegative(j->springDamping) * detail::kRadToDeg;
    h.restAngle = j->restAngle;
    h.limits = j->useLimits;
    h.lowerAngle = std::min(j->lowerAngle, j->upperAngle);
    h.upperAngle = std::max(j->lowerAngle, j->upperAngle);
  }
}

}  // namespace engine
