// Solid contacts: normal impulses that stop approach (and, above Physics2D::kBounceSpeed, send
// back restitution times the approach speed), friction impulses bounded by the normal ones,
// and the push-out of penetration after the positions moved. No warm starting: contacts on
// the wheel screen are brief knocks, not stacks.
#include "engine/physics2d/detail/solver.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// Penetration left alone, so resting contacts stay within kContactSlop and go on.
constexpr float kPositionSlop = Physics2D::kContactSlop * 0.5f;
// Of the remaining penetration, per position iteration; at most kMaxPush units per point and
// iteration, so a deep overlap eases out instead of jumping.
constexpr float kPushFraction = 0.2f;
constexpr float kMaxPush = 0.2f;

glm::vec2 Tangent(glm::vec2 n) { return {n.y, -n.x}; }

float EffectiveMass(const SolverBody& a, const SolverBody& b, glm::vec2 rA, glm::vec2 rB, glm::vec2 direction) {
  const float rnA = Cross(rA, direction);
  const float rnB = Cross(rB, direction);
  const float k = a.invMass + b.invMass + a.invInertia * rnA * rnA + b.invInertia * rnB * rnB;
  return k > 0.f ? 1.f / k : 0.f;
}

}  // namespace

void PlaceShape(ColliderProxy& proxy, const SolverBody& body) {
  const float radians = body.rotation * kDegToRad;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const Collider2D& collider = *proxy.collider;
  const glm::vec2 center = body.position + Rotate(proxy.localCenter, c, s);
  if (collider.shape() == Collider2D::Shape::Circle)
    proxy.shape = CircleShape(center, static_cast<const CircleCollider2D&>(collider).radius);
  else
    proxy.shape =
        BoxShape(center, static_cast<const BoxCollider2D&>(collider).size, body.rotation + proxy.localRotation);
}

void PrepareContacts(std::vector<Contact>& contacts, const std::vector<SolverBody>& bodies, ContactSettings settings) {
  for (Contact& contact : contacts) {
    const SolverBody& a = bodies[static_cast<size_t>(contact.bodyA)];
    const SolverBody& b = bodies[static_cast<size_t>(contact.bodyB)];
    const glm::vec2 n = contact.manifold.normal;
    for (int i = 0; i < contact.manifold.count; ++i) {
      ContactPoint& p = contact.points[i];
      p = ContactPoint{};
      p.rA = contact.manifold.points[i] - a.position;
      p.rB = contact.manifold.points[i] - b.position;
      p.normalMass = EffectiveMass(a, b, p.rA, p.rB, n);
      p.tangentMass = EffectiveMass(a, b, p.rA, p.rB, Tangent(n));
      const float approach = glm::dot(b.VelocityAt(p.rB) - a.VelocityAt(p.rA), n);
      p.bounce = approach < -Physics2D::kBounceSpeed ? -settings.restitution * approach : 0.f;
    }
  }
}

void SolveContactVelocities(std::vector<Contact>& contacts, std::vector<SolverBody>& bodies, float friction) {
  for (Contact& contact : contacts) {
    SolverBody& a = bodies[static_cast<size_t>(contact.bodyA)];
    SolverBody& b = bodies[static_cast<size_t>(contact.bodyB)];
    const glm::vec2 n = contact.manifold.normal;
    const glm::vec2 t = Tangent(n);
    for (int i = 0; i < contact.manifold.count; ++i) {
      ContactPoint& p = contact.points[i];
      if (p.normalMass == 0.f) continue;  // both immovable
      // Friction first, so the normal impulse has the last word on approach.
      const float slide = glm::dot(b.VelocityAt(p.rB) - a.VelocityAt(p.rA), t);
      const float maxFriction = friction * p.normalImpulse;
      const float tangentTotal = std::clamp(p.tangentImpulse - p.tangentMass * slide, -maxFriction, maxFriction);
      const glm::vec2 tangentImpulse = t * (tangentTotal - p.tangentImpulse);
      p.tangentImpulse = tangentTotal;
      a.ApplyImpulse(-tangentImpulse, p.rA);
      b.ApplyImpulse(tangentImpulse, p.rB);

      const float approach = glm::dot(b.VelocityAt(p.rB) - a.VelocityAt(p.rA), n);
      const float normalTotal = std::max(p.normalImpulse - p.normalMass * (approach - p.bounce), 0.f);
      const glm::vec2 normalImpulse = n * (normalTotal - p.normalImpulse);
      p.normalImpulse = normalTotal;
      a.ApplyImpulse(-normalImpulse, p.rA);
      b.ApplyImpulse(normalImpulse, p.rB);
    }
  }
}

void SolveContactPositions(const std::vector<Contact>& contacts, std::vector<ColliderProxy>& proxies,
                           std::vector<SolverBody>& bodies) {
  for (const Contact& contact : contacts) {
    SolverBody& a = bodies[static_cast<size_t>(contact.bodyA)];
    SolverBody& b = bodies[static_cast<size_t>(contact.bodyB)];
    if (a.invMass == 0.f && a.invInertia == 0.f && b.invMass == 0.f && b.invInertia == 0.f) continue;
    ColliderProxy& proxyA = proxies[static_cast<size_t>(contact.proxyA)];
    ColliderProxy& proxyB = proxies[static_cast<size_t>(contact.proxyB)];
    PlaceShape(proxyA, a);
    PlaceShape(proxyB, b);
    const Manifold m = Collide(proxyA.shape, proxyB.shape, -kPositionSlop);
    for (int i = 0; i < m.count; ++i) {
      const glm::vec2 rA = m.points[i] - a.position;
      const glm::vec2 rB = m.points[i] - b.position;
      const float push = std::min(kPushFraction * -(m.separations[i] + kPositionSlop), kMaxPush);
      const glm::vec2 impulse = m.normal * (push * EffectiveMass(a, b, rA, rB, m.normal));
      a.Displace(-impulse, rA);
      b.Displace(impulse, rB);
    }
  }
}

}  // namespace engine::detail
