// Narrow phase and world shapes; see shapes.h. Boxes are oriented boxes, never skewed: a
// non-uniform scale under a rotated parent is squared up (Gram-Schmidt on the matrix columns).
#include "engine/physics/detail/shapes.h"

#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {
namespace {

// Compared with squared lengths, so it stands for a length of 1e-6.
constexpr float kTiny = 1e-12f;

glm::vec3 AnyPerpendicular(glm::vec3 unit) {
  // The helper must not be nearly parallel to unit, or the cross product vanishes. Once |x|
  // reaches 0.9, |y| is at most about 0.44, so the y axis is far enough away.
  const glm::vec3 helper = std::abs(unit.x) < 0.9f ? glm::vec3(1.f, 0.f, 0.f) : glm::vec3(0.f, 1.f, 0.f);
  return glm::normalize(glm::cross(unit, helper));
}

// Unit axes from the matrix columns; a zero-scale column takes the direction the others imply.
void Orthonormalize(glm::vec3 c0, glm::vec3 c1, glm::vec3 c2, glm::vec3 out[3]) {
  if (glm::dot(c0, c0) < kTiny) c0 = glm::cross(c1, c2);
  out[0] = glm::dot(c0, c0) < kTiny ? glm::vec3(1.f, 0.f, 0.f) : glm::normalize(c0);
  // Takes out the part of c1 along out[0]. If nothing is left, c2 x out[0] supplies the direction,
  // as z x x = y.
  glm::vec3 u1 = c1 - glm::dot(c1, out[0]) * out[0];
  if (glm::dot(u1, u1) < kTiny) u1 = glm::cross(c2, out[0]);
  out[1] = glm::dot(u1, u1) < kTiny ? AnyPerpendicular(out[0]) : glm::normalize(u1);
  // Always right-handed, so a mirrored matrix loses its flip here; a box is symmetric about its
  // centre, so the sign of an axis does not alter it.
  out[2] = glm::cross(out[0], out[1]);
}

// Sphere s against box b; the normal pushes the sphere out of the box.
float SphereBox(const WorldShape& s, const WorldShape& b, glm::vec3* normal) {
  const glm::vec3 d = s.center - b.center;
  glm::vec3 p;
  glm::vec3 outside(0.f);
  bool inside = true;
  for (int k = 0; k < 3; ++k) {
    p[k] = glm::dot(d, b.axis[k]);
    // The centre in the box's own axes, clamped, is the box's nearest point. With half extents of
    // 1, p = (3, 0.5, 0) clamps to (1, 0.5, 0): distance 2, so a radius of 2.5 gives depth 0.5.
    const float clamped = glm::clamp(p[k], -b.half[k], b.half[k]);
    outside[k] = p[k] - clamped;
    // The exact compare works because clamp returns an in-range value unchanged. A centre right on
    // a face counts as inside and avoids dividing by a zero distance.
    if (outside[k] != 0.f) inside = false;
  }
  if (!inside) {
    const float dist = std::sqrt(glm::dot(outside, outside));
    if (normal != nullptr) *normal = (outside.x * b.axis[0] + outside.y * b.axis[1] + outside.z * b.axis[2]) / dist;
    return s.radius - dist;
  }
  // Centre inside: leave through the nearest face.
  int best = 0;
  // Gaps of 0.3, 2 and 1 choose the first axis; with radius 0.5 the sphere must travel 0.8 to be
  // clear. Ties keep the lower axis.
  float bestGap = b.half[0] - std::abs(p[0]);
  for (int k = 1; k < 3; ++k) {
    const float gap = b.half[k] - std::abs(p[k]);
    if (gap < bestGap) {
      bestGap = gap;
      best = k;
    }
  }
  if (normal != nullptr) *normal = p[best] >= 0.f ? b.axis[best] : -b.axis[best];
  return s.radius + bestGap;
}

float SphereSphere(const WorldShape& a, const WorldShape& b, glm::vec3* normal) {
  const glm::vec3 d = a.center - b.center;
  const float dist = std::sqrt(glm::dot(d, d));
  // Coinciding centres have no direction of their own, so up is used instead of dividing by almost
  // zero.
  if (normal != nullptr) *normal = dist > 1e-6f ? d / dist : glm::vec3(0.f, 1.f, 0.f);
  return a.radius + b.radius - dist;
}

// Separating axes: 3 face normals of each box and the 9 edge cross products. The smallest
// overlap gives the push-out; edge axes must beat face axes clearly, which keeps resting
// boxes from flipping between nearly equal axes.
float BoxBox(const WorldShape& a, const WorldShape& b, glm::vec3* normal, float stopBelow) {
  const glm::vec3 t = a.center - b.center;
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axis[i], b.axis[j]);
      // The small addition widens the other box's projection, so rounding leans towards overlap
      // rather than a false gap.
      absR[i][j] = std::abs(r[i][j]) + 1e-6f;
    }
  float best = std::numeric_limits<float>::max();
  glm::vec3 bestAxis(0.f, 1.f, 0.f);
  auto consider = [&](float overlap, float dist, glm::vec3 axis, float bias) {
    if (overlap < best - bias) {
      best = overlap;
      // t runs from b to a, so the sign of dist turns the axis towards a.
      bestAxis = dist >= 0.f ? axis : -axis;
    }
  };

  for (int i = 0; i < 3; ++i) {
    const float dist = glm::dot(t, a.axis[i]);
    // Half the width of b projected on this axis: a cube of half extent 1 turned by 45 degrees
    // reaches about 1.414.
    const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
    const float overlap = a.half[i] + rb - std::abs(dist);
    // One separating axis settles it. This return leaves *normal unwritten, so callers may use it
    // only when the result exceeds stopBelow.
    if (overlap <= stopBelow) return overlap;
    consider(overlap, dist, a.axis[i], 0.f);
  }
  for (int j = 0; j < 3; ++j) {
    const float dist = glm::dot(t, b.axis[j]);
    const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
    const float overlap = ra + b.half[j] - std::abs(dist);
    if (overlap <= stopBelow) return overlap;
    consider(overlap, dist, b.axis[j], 0.f);
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      glm::vec3 axis = glm::cross(a.axis[i], b.axis[j]);
      const float len = std::sqrt(glm::dot(axis, axis));
      if (len < 1e-4f) continue;  // parallel edges: the face axes already cover it
      // Unit length makes this overlap a distance, comparable with those of the face axes.
      axis /= len;
      float ra = 0.f;
      float rb = 0.f;
      for (int k = 0; k < 3; ++k) {
        ra += a.half[k] * std::abs(glm::dot(axis, a.axis[k]));
        rb += b.half[k] * std::abs(glm::dot(axis, b.axis[k]));
      }
      const float dist = glm::dot(t, axis);
      const float overlap = ra + rb - std::abs(dist);
      if (overlap <= stopBelow) return overlap;
      // With best at 0.2 the bias is 0.0101, so an edge axis needs less than 0.1899 to win. A
      // negative stopBelow lets best fall below zero, hence the abs.
      consider(overlap, dist, axis, 0.05f * std::abs(best) + 1e-4f);
    }
  if (normal != nullptr) *normal = bestAxis;
  return best;
}

}  // namespace

WorldShape BoxShape(const glm::mat4& m, glm::vec3 center, glm::vec3 size) {
  WorldShape s;
  s.kind = Collider::Shape::Box;
  const glm::vec3 c0(m[0]);
  const glm::vec3 c1(m[1]);
  const glm::vec3 c2(m[2]);
  const glm::vec3 scale(glm::length(c0), glm::length(c1), glm::length(c2));
  constexpr float kSquare = 1e-5f;
  // Each dot product is held against the product of the lengths, which bounds the cosine of the
  // angle. The positive scale tests also guard the divisions below.
  if (scale.x > 0.f && scale.y > 0.f && scale.z > 0.f && std::abs(glm::dot(c0, c1)) <= kSquare * scale.x * scale.y &&
      std::abs(glm::dot(c0, c2)) <= kSquare * scale.x * scale.z &&
      std::abs(glm::dot(c1, c2)) <= kSquare * scale.y * scale.z) {
    s.axis[0] = c0 / scale.x;  // the usual case: already square
    s.axis[1] = c1 / scale.y;
    s.axis[2] = c2 / scale.z;
  } else {
    Orthonormalize(c0, c1, c2, s.axis);
  }
  s.center = glm::vec3(m * glm::vec4(center, 1.f));
  // Uses the original column lengths even when the axes were squared up. Size (2, 1, 4) at scale
  // (3, 1, 1) gives half extents (3, 0.5, 2); a negative size counts as positive.
  s.half = 0.5f * glm::abs(size) * scale;
  return s;
}

WorldShape ShapeOf(const Collider& collider) {
  const glm::mat4& m = collider.transform().localToWorldMatrix();
  if (collider.shape() == Collider::Shape::Box) {
    const auto& box = static_cast<const BoxCollider&>(collider);
    return BoxShape(m, box.center(), box.size());
  }
  const auto& sphere = static_cast<const SphereCollider&>(collider);
  return SphereShape(m, sphere.center(), sphere.radius());
}

// Only box pairs use stopBelow; the sphere tests compute their depth in full.
float Penetration(const WorldShape& a, const WorldShape& b, glm::vec3* normal, float stopBelow) {
  const bool aBox = a.kind == Collider::Shape::Box;
  const bool bBox = b.kind == Collider::Shape::Box;
  if (aBox && bBox) return BoxBox(a, b, normal, stopBelow);
  if (!aBox && !bBox) return SphereSphere(a, b, normal);
  if (!aBox) return SphereBox(a, b, normal);
  const float depth = SphereBox(b, a, normal);
  // SphereBox was called with the roles swapped, so its normal pushes b out of a. It writes the
  // normal on both its paths, so there is a value to negate.
  if (normal != nullptr) *normal = -*normal;
  return depth;
}

}  // namespace engine::detail
