// Small facts about bodies and components that the step's files share.
#pragma once

#include "engine/physics2d/detail/solver.h"
#include "engine/physics2d/physics2d.h"
#include "engine/scene/game_object.h"

#include <cmath>

namespace engine::detail {

// Active, enabled and not being destroyed.
inline bool TakesPart(const Component& c) { return c.isActiveAndEnabled() && !c.gameObject().destroyed(); }

inline bool ValidMass(float mass) { return mass > 0.f && std::isfinite(mass); }
inline float UsedMass(const Rigidbody2D& b) { return ValidMass(b.mass) ? b.mass : 1.f; }
inline float NonNegative(float x) { return x >= 0.f ? x : 0.f; }  // NaN too

// Dynamic and awake: the solver may change it.
inline bool Movable(const SolverBody& sb) { return sb.invMass > 0.f; }

// Not slow by the sleep thresholds: such a body wakes what it touches.
inline bool Moving(const SolverBody& sb) {
  if (sb.body == nullptr || sb.body->bodyType == RigidbodyType2D::Static || sb.body->IsSleeping()) return false;
  constexpr float kLinear = Physics2D::kSleepLinearSpeed;
  return glm::dot(sb.velocity, sb.velocity) >= kLinear * kLinear ||
         std::abs(sb.angularVelocity) >= Physics2D::kSleepAngularSpeed;
}

}  // namespace engine::detail
