// Narrow phase against independent checks on seeded random pairs: a pair called apart shares
// no sampled point, the push-out really separates, and the depth is the smallest overlap over
// many sampled directions (so no separating axis is missing and none is made up).
#include "engine/core/random.h"
#include "engine/physics/detail/shapes.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <ostream>
#include <vector>

namespace engine::detail {
namespace {

glm::vec3 RandomVec(Random& r, float extent) {
  return {r.Range(-extent, extent), r.Range(-extent, extent), r.Range(-extent, extent)};
}

// Builds a shape with a random pose, its centre within 1.5 of the origin on each axis. Box sides
// run from 0.2 to 3 and sphere radii from 0.1 to 1.5, so two such shapes may overlap or miss each
// other.
WorldShape RandomShape(Random& r, bool box) {
  glm::vec3 axis = RandomVec(r, 1.f);
  // A nearly zero axis has no usable direction and normalizing it could give NaN, so the y axis
  // stands in.
  if (glm::dot(axis, axis) < 1e-4f) axis = {0, 1, 0};
  const glm::quat q = glm::angleAxis(r.Range(0.f, 6.2831853f), glm::normalize(axis));
  const glm::mat4 m = glm::translate(glm::mat4(1.f), RandomVec(r, 1.5f)) * glm::mat4_cast(q);
  if (box) return BoxShape(m, glm::vec3(0.f), {r.Range(0.2f, 3.f), r.Range(0.2f, 3.f), r.Range(0.2f, 3.f)});
  return SphereShape(m, glm::vec3(0.f), r.Range(0.1f, 1.5f));
}

// Half the length of the shape's shadow on dir, which must be a unit vector. A box adds up what
// each half extent contributes: halves (1, 2, 3) on unturned axes and dir (0.6, 0.8, 0) give 0.6 +
// 1.6 = 2.2.
float Support(const WorldShape& s, glm::vec3 dir) {
  if (s.kind == Collider::Shape::Sphere) return s.radius;
  return s.half.x * std::abs(glm::dot(dir, s.axis[0])) + s.half.y * std::abs(glm::dot(dir, s.axis[1])) +
         s.half.z * std::abs(glm::dot(dir, s.axis[2]));
}

// Overlap of the two shapes' shadows on a unit direction.
float OverlapAlong(const WorldShape& a, const WorldShape& b, glm::vec3 dir) {
  // Positive when the shadows overlap, negative by the width of the gap: radii 1 and 1 with
  // centres 3 apart along dir give 1 + 1 - 3 = -1.
  return Support(a, dir) + Support(b, dir) - std::abs(glm::dot(a.center - b.center, dir));
}

// The margin shrinks the shape, so points on or just under the surface don't count as inside. It
// must stay below the sphere's radius, because squaring loses the sign of the difference.
bool Inside(const WorldShape& s, glm::vec3 p, float margin) {
  const glm::vec3 d = p - s.center;
  if (s.kind == Collider::Shape::Sphere) return glm::dot(d, d) < (s.radius - margin) * (s.radius - margin);
  for (int k = 0; k < 3; ++k)
    if (std::abs(glm::dot(d, s.axis[k])) >= s.half[k] - margin) return false;
  return true;
}

// A 7 x 7 x 7 grid over the shape, faces and corners included for a box (343 points). A sphere
// keeps only the grid points that fall within it.
std::vector<glm::vec3> SamplePoints(const WorldShape& s) {
  std::vector<glm::vec3> out;
  constexpr int kSteps = 7;
  for (int i = 0; i < kSteps; ++i)
    for (int j = 0; j < kSteps; ++j)
      for (int k = 0; k < kSteps; ++k) {
        // Index 0 maps to -1, 3 to 0 and 6 to 1.
        const glm::vec3 f = glm::vec3(i, j, k) / float(kSteps - 1) * 2.f - 1.f;  // -1..1
        if (s.kind == Collider::Shape::Sphere) {
          if (glm::dot(f, f) <= 1.f) out.push_back(s.center + f * s.radius);
        } else {
          out.push_back(s.center + f.x * s.half.x * s.axis[0] + f.y * s.half.y * s.axis[1] +
                        f.z * s.half.z * s.axis[2]);
        }
      }
  return out;
}

std::vector<glm::vec3> Directions(int count) {  // spread evenly over the sphere
  std::vector<glm::vec3> out;
  for (int i = 0; i < count; ++i) {
    // Takes the middle of each of count equal slices of height, so y never reaches 1 or -1; r then
    // makes the vector unit length, as Support needs.
    const float y = 1.f - 2.f * (float(i) + 0.5f) / float(count);
    const float r = std::sqrt(1.f - y * y);
    const float phi = 2.3999632f * float(i);
    out.push_back({r * std::cos(phi), y, r * std::sin(phi)});
  }
  return out;
}

// Only a's points are tried against b. True proves a common point; false is weaker, since a small
// b can lie between the samples.
bool SharesAPoint(const WorldShape& a, const WorldShape& b, float margin) {
  for (glm::vec3 p : SamplePoints(a))
    if (Inside(b, p, margin)) return true;
  return false;
}

struct KindPair {
  const char* name;
  friend void PrintTo(const KindPair& c, std::ostream* os) { *os << c.name; }
  bool aBox;
  bool bBox;
};

class NarrowPhase : public ::testing::TestWithParam<KindPair> {};

TEST_P(NarrowPhase, AgreesWithIndependentChecks) {
  // Each kind pair starts from the same seed, so a failing trial number can be reproduced.
  Random random(7);
  const std::vector<glm::vec3> dirs = Directions(3000);
  int overlapping = 0;
  int apart = 0;
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    const WorldShape a = RandomShape(random, GetParam().aBox);
    const WorldShape b = RandomShape(random, GetParam().bBox);
    glm::vec3 normal(0.f);
    const float depth = Penetration(a, b, &normal, -1e30f);
    // The yes/no test and the depth must agree, and a depth of exactly 0 counts as apart.
    EXPECT_EQ(Overlaps(a, b), depth > 0.f);
    if (depth <= 0.f) {
      ++apart;
      EXPECT_FALSE(SharesAPoint(a, b, 1e-4f)) << "called apart, yet they share a point";
      continue;
    }
    ++overlapping;
    EXPECT_NEAR(glm::length(normal), 1.f, 1e-4f);
    float smallest = 1e30f;
    for (glm::vec3 d : dirs) smallest = std::min(smallest, OverlapAlong(a, b, d));
    // The true depth is the least overlap over all directions; the edge-axis bias may give
    // up to about 5% more. Sampling only finds overlaps >= the true least.
    EXPECT_GE(smallest, depth / 1.06f - 1e-3f) << "some direction overlaps less: a separating axis was missed";
    EXPECT_LE(depth, smallest * 1.06f + 1e-3f) << "depth below every sampled overlap";
    // The normal has to point the way a must move to leave b. The extra 1e-3 should open a gap of
    // about that size, and the check below asks for only half of it to leave room for rounding.
    WorldShape moved = a;
    Translate(moved, normal * (depth + 1e-3f));
    EXPECT_GT(-OverlapAlong(moved, b, normal), 5e-4f) << "the push leaves them apart along the normal";
    EXPECT_FALSE(SharesAPoint(moved, b, 1e-4f));
  }
  // Guards against an empty success: each branch above must have run more than 30 times in the 300
  // trials.
  EXPECT_GT(overlapping, 30);
  EXPECT_GT(apart, 30);
}

// The mixed pair runs in both orders, because the push is applied to the first shape whichever
// kind it is.
INSTANTIATE_TEST_SUITE_P(Physics, NarrowPhase,
                         ::testing::Values(KindPair{"BoxBox", true, true}, KindPair{"SphereBox", false, true},
                                           KindPair{"BoxSphere", true, false}, KindPair{"SphereSphere", false, false}),
                         [](const ::testing::TestParamInfo<KindPair>& info) { return std::string(info.param.name); });

TEST(NarrowPhaseShapes, ZeroScaleAxisKeepsTheOtherAxesTurned) {
  // A flat panel (x scale 0) turned 90° about y: its thin side must face along z.
  const glm::mat4 m = glm::mat4_cast(glm::angleAxis(1.5707963f, glm::vec3(0, 1, 0))) *
                      glm::scale(glm::mat4(1.f), glm::vec3(0.f, 1.f, 1.f));
  // The size is the full extent, so 2 gives half extents 0, 1 and 1 after scaling. The matrix
  // column scaled to zero holds no direction; if the turn were lost with it, max.x would be 0 and
  // max.z would be 1.
  const WorldShape s = BoxShape(m, glm::vec3(0.f), glm::vec3(2.f));
  const Aabb box = BoundsOf(s);
  EXPECT_NEAR(box.max.x, 1.f, 1e-5f);
  EXPECT_NEAR(box.max.y, 1.f, 1e-5f);
  EXPECT_NEAR(box.max.z, 0.f, 1e-5f);
}

}  // namespace
}  // namespace engine::detail
