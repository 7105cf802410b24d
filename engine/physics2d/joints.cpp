// The hinge: a point constraint (two rows, solved together through its 2x2 mass matrix), an
// implicit spring on the relative angle and one-sided angle limits, as velocity impulses,
// then the drift of the pinned point and any limit overshoot removed from the positions.
#include "engine/physics2d/detail/solver.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

glm::vec2 Turned(glm::vec2 v, float degrees) {
  const float radians = degrees * kDegToRad;
  return Rotate(v, std::cos(radians), std::sin(radians));
}

// Solves K x = rhs for the point constraint's mass matrix; false when K is singular (both
// sides immovable).
bool SolvePoint(const SolverBody& a, const SolverBody& b, glm::vec2 rA, glm::vec2 rB, glm::vec2 rhs, glm::vec2& x) {
  const float m = a.invMass + b.invMass;
  const float k11 = m + a.invInertia * rA.y * rA.y + b.invInertia * rB.y * rB.y;
  const float k12 = -a.invInertia * rA.x * rA.y - b.invInertia * rB.x * rB.y;
  const float k22 = m + a.invInertia * rA.x * rA.x + b.invInertia * rB.x * rB.x;
  const float det = k11 * k22 - k12 * k12;
  if (!(det > 0.f)) return false;
  x = glm::vec2(k22 * rhs.x - k12 * rhs.y, k11 * rhs.y - k12 * rhs.x) / det;
  return true;
}

float RelativeAngle(const SolverBody& a, const SolverBody& b) { return b.rotation - a.rotation; }

}  // namespace

void PrepareHinge(Hinge& hinge, const std::vector<SolverBody>& bodies, float dt) {
  const SolverBody& a = bodies[static_cast<size_t>(hinge.bodyA)];
  const SolverBody& b = bodies[static_cast<size_t>(hinge.bodyB)];
  hinge.rA = Turned(hinge.anchorA, a.rotation);
  hinge.rB = Turned(hinge.anchorB, b.rotation);
  const float w = a.invInertia + b.invInertia;
  hinge.angularMass = w > 0.f ? 1.f / w : 0.f;
  hinge.springImpulse = hinge.lowerImpulse = hinge.upperImpulse = 0.f;
  // Backward Euler on the spring torque -k C - c Cdot, with C and Cdot taken at the end of
  // the step, gives Cdot + k C / (c + h k) + impulse / (h (c + h k)) = 0.
  const float resistance = hinge.damping + dt * hinge.stiffness;
  if (hinge.spring && resistance > 0.f) {
    const float angle = (RelativeAngle(a, b) - hinge.restAngle) * kDegToRad;
    hinge.springBias = hinge.stiffness * angle / resistance;
    hinge.springSoftness = 1.f / (dt * resistance);
  } else {
    hinge.spring = false;
  }
}

void SolveHingeVelocity(Hinge& hinge, std::vector<SolverBody>& bodies, float dt) {
  SolverBody& a = bodies[static_cast<size_t>(hinge.bodyA)];
  SolverBody& b = bodies[static_cast<size_t>(hinge.bodyB)];
  if (hinge.angularMass > 0.f) {
    if (hinge.spring) {
      const float spin = (b.angularVelocity - a.angularVelocity) * kDegToRad;
      const float impulse = -(spin + hinge.springBias + hinge.springSoftness * hinge.springImpulse) /
                            (a.invInertia + b.invInertia + hinge.springSoftness);
      hinge.springImpulse += impulse;
      a.ApplyAngularImpulse(-impulse);
      b.ApplyAngularImpulse(impulse);
    }
    if (hinge.limits) {
      // Each limit lets the angle close in on it within this step, never pass it.
      const float angle = RelativeAngle(a, b);
      const float toLower = (angle - hinge.lowerAngle) * kDegToRad;
      float spin = (b.angularVelocity - a.angularVelocity) * kDegToRad;
      float total = std::max(hinge.lowerImpulse - hinge.angularMass * (spin + std::max(toLower, 0.f) / dt), 0.f);
      float impulse = total - hinge.lowerImpulse;
      hinge.lowerImpulse = total;
      a.ApplyAngularImpulse(-impulse);
      b.ApplyAngularImpulse(impulse);

      const float toUpper = (hinge.upperAngle - angle) * kDegToRad;
      spin = (a.angularVelocity - b.angularVelocity) * kDegToRad;
      total = std::max(hinge.upperImpulse - hinge.angularMass * (spin + std::max(toUpper, 0.f) / dt), 0.f);
      impulse = total - hinge.upperImpulse;
      hinge.upperImpulse = total;
      a.ApplyAngularImpulse(impulse);
      b.ApplyAngularImpulse(-impulse);
    }
  }
  const glm::vec2 drift = b.VelocityAt(hinge.rB) - a.VelocityAt(hinge.rA);
  glm::vec2 impulse;
  if (!SolvePoint(a, b, hinge.rA, hinge.rB, -drift, impulse)) return;
  a.ApplyImpulse(-impulse, hinge.rA);
  b.ApplyImpulse(impulse, hinge.rB);
}

void SolveHingePosition(const Hinge& hinge, std::vector<SolverBody>& bodies) {
  SolverBody& a = bodies[static_cast<size_t>(hinge.bodyA)];
  SolverBody& b = bodies[static_cast<size_t>(hinge.bodyB)];
  if (hinge.limits && hinge.angularMass > 0.f) {
    const float angle = RelativeAngle(a, b);
    float beyond = 0.f;  // degrees past a limit, signed like the angle
    if (angle < hinge.lowerAngle) beyond = angle - hinge.lowerAngle;
    if (angle > hinge.upperAngle) beyond = angle - hinge.upperAngle;
    const float impulse = -hinge.angularMass * beyond * kDegToRad;
    a.Turn(-impulse);
    b.Turn(impulse);
  }
  const glm::vec2 rA = Turned(hinge.anchorA, a.rotation);
  const glm::vec2 rB = Turned(hinge.anchorB, b.rotation);
  const glm::vec2 gap = (b.position + rB) - (a.position + rA);
  glm::vec2 impulse;
  if (!SolvePoint(a, b, rA, rB, -gap, impulse)) return;
  a.Displace(-impulse, rA);
  b.Displace(impulse, rB);
}

}  // namespace engine::detail
