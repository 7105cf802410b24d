// World-space shapes of colliders and the narrow phase on them: oriented box / box by
// separating axes, sphere / box and sphere / sphere. Shared by the step, the queries and the
// benchmark's brute-force check. No contact manifolds, no rotation: a pair yields one push-out
// direction and a depth, which is all the solver needs.
#pragma once

#include "engine/physics/physics.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace engine::detail {

struct Aabb {
  glm::vec3 min{0.f};
  glm::vec3 max{0.f};
};

struct WorldShape {
  Collider::Shape kind = Collider::Shape::Sphere;
  glm::vec3 center{0.f};
  glm::vec3 axis[3] = {{1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}};  // box: orthonormal
  glm::vec3 half{0.f};                                                      // box half extents
  float radius = 0.f;                                                       // sphere
};

// Shapes from an object's local-to-world matrix (its columns carry rotation and scale).
WorldShape BoxShape(const glm::mat4& localToWorld, glm::vec3 center, glm::vec3 size);
inline WorldShape SphereShape(const glm::mat4& m, glm::vec3 center, float radius) {
  WorldShape s;
  s.kind = Collider::Shape::Sphere;
  // m * (center, 1) and the longest column, written out in glm's own order of operations (the
  // same bits), since every moving projectile comes here every step.
  const glm::vec3 c0(m[0]);
  const glm::vec3 c1(m[1]);
  const glm::vec3 c2(m[2]);
  s.center = (c0 * center.x + c1 * center.y) + (c2 * center.z + glm::vec3(m[3]));
  auto squared = [](glm::vec3 v) { return (v.x * v.x + v.y * v.y) + v.z * v.z; };
  // sqrt is correctly rounded and monotonic: one root of the largest square is the largest root.
  const float scale = std::sqrt(std::max(squared(c0), std::max(squared(c1), squared(c2))));
  s.radius = std::abs(radius) * scale;
  return s;
}
// The collider's shape from its Transform now.
WorldShape ShapeOf(const Collider& collider);

inline Aabb BoundsOf(const WorldShape& s) {
  if (s.kind == Collider::Shape::Sphere) {
    const glm::vec3 r(s.radius);
    return {s.center - r, s.center + r};
  }
  const glm::vec3 e =
      glm::abs(s.axis[0]) * s.half[0] + glm::abs(s.axis[1]) * s.half[1] + glm::abs(s.axis[2]) * s.half[2];
  return {s.center - e, s.center + e};
}

// Depth of overlap of a and b: > 0 overlapping, <= 0 apart (then a lower bound of the gap,
// or any value <= stopBelow once the test has proved the gap is at least that).
// `normal` (may be null) gets the unit direction to push a out of b.
float Penetration(const WorldShape& a, const WorldShape& b, glm::vec3* normal, float stopBelow);

inline bool Overlaps(const WorldShape& a, const WorldShape& b) { return Penetration(a, b, nullptr, 0.f) > 0.f; }

inline void Translate(WorldShape& s, glm::vec3 delta) { s.center += delta; }

}  // namespace engine::detail
