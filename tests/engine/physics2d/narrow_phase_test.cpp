// The 2D narrow phase against independent checks on seeded random pairs: the separation is
// the least overlap of the two shapes' shadows over many directions (exact for these
// centrally symmetric shapes), sampled points agree on overlapping, the push along the normal
// separates, and every contact point lies halfway between the two surfaces.
#include "engine/physics2d/detail/narrow_phase.h"
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

namespace engine::detail {
namespace {

// Centres stay within 1.5 of the origin on both axes while boxes grow to 2.5 across, so a run
// yields plenty of overlapping pairs and plenty of separate ones.
Shape2D RandomBoxOrCircle(Random& r, bool box) {
  const glm::vec2 center{r.Range(-1.5f, 1.5f), r.Range(-1.5f, 1.5f)};
  if (box) return BoxShape(center, {r.Range(0.1f, 2.5f), r.Range(0.1f, 2.5f)}, r.Range(0.f, 360.f));
  return CircleShape(center, r.Range(0.1f, 1.5f));
}

// Half the length of the shape's shadow along d, which must have unit length since a circle
// answers its radius unscaled. Each half extent of a box adds its own share: half extents 1 and
// 0.5, unrotated, along (0.6, 0.8) give 0.6 + 0.4 = 1.
float Support(const Shape2D& s, glm::vec2 d) {
  if (!s.box) return s.radius;
  return s.half.x * std::abs(glm::dot(d, s.axisX)) + s.half.y * std::abs(glm::dot(d, s.axisY));
}

// The true separation: minus the least shadow overlap over every direction.
float ReferenceSeparation(const Shape2D& a, const Shape2D& b) {
  // Directions lie 0.05 degrees apart, so the best one may be missed by up to 0.025. The least
  // overlap found can then be slightly too large, which the test's tolerance has to absorb.
  constexpr int kDirections = 7200;
  float least = INFINITY;
  for (int i = 0; i < kDirections; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kDirections;
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    // Half shadows added, less the distance of the centres along d: radii 1 and 0.5 with centres
    // 1.2 apart overlap by 0.3, giving a separation of -0.3; 2 apart gives +0.5.
    least = std::min(least, Support(a, d) + Support(b, d) - std::abs(glm::dot(b.center - a.center, d)));
  }
  return -least;
}

// How far p lies outside the shape (0 inside).
float Outside(const Shape2D& s, glm::vec2 p) {
  const glm::vec2 d = p - s.center;
  if (!s.box) return std::max(glm::length(d) - s.radius, 0.f);
  const glm::vec2 local{std::abs(glm::dot(d, s.axisX)), std::abs(glm::dot(d, s.axisY))};
  return glm::length(glm::max(local - s.half, glm::vec2(0.f)));
}

// Lays a 25 by 25 grid over a and looks for a sample inside b. Finding one shows an overlap, but
// finding none proves little, as a small b can sit between samples; callers therefore try both
// orders.
bool SharesAPoint(const Shape2D& a, const Shape2D& b) {
  constexpr int kSteps = 24;
  for (int i = 0; i <= kSteps; ++i)
    for (int j = 0; j <= kSteps; ++j) {
      const glm::vec2 f = glm::vec2(i, j) / float(kSteps) * 2.f - 1.f;  // -1..1
      glm::vec2 p;
      if (a.box) {
        p = a.center + f.x * a.half.x * a.axisX + f.y * a.half.y * a.axisY;
      } else {
        if (glm::dot(f, f) > 1.f) continue;
        p = a.center + f * a.radius;
      }
      if (Outside(b, p) == 0.f) return true;
    }
  return false;
}

struct BoxOrCirclePair {
  const char* name;
  friend void PrintTo(const BoxOrCirclePair& c, std::ostream* os) { *os << c.name; }
  bool aBox;
  bool bBox;
};

class NarrowPhase2D : public ::testing::TestWithParam<BoxOrCirclePair> {};

TEST_P(NarrowPhase2D, AgreesWithIndependentChecks) {
  constexpr float kTolerance = 2e-3f;
  Random random(11);
  int overlapping = 0;
  int apart = 0;
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    const Shape2D a = RandomBoxOrCircle(random, GetParam().aBox);
    const Shape2D b = RandomBoxOrCircle(random, GetParam().bBox);
    const Manifold m = Collide(a, b, 0.f);
    const float reference = ReferenceSeparation(a, b);
    EXPECT_NEAR(glm::length(m.normal), 1.f, 1e-4f);
    EXPECT_GE(glm::dot(m.normal, b.center - a.center), -1e-4f) << "the normal points from a towards b";
    if (m.separation > 0.f) {
      ++apart;
      // Two boxes apart corner to corner lie further apart than their faces say.
      if (a.box && b.box) {
        // With gaps of 0.3 and 0.4 along the two face axes, the faces say 0.4 while the corners
        // are 0.5 apart, so only an upper bound holds.
        EXPECT_LE(m.separation, reference + kTolerance);
      } else {
        EXPECT_NEAR(m.separation, reference, kTolerance);
      }
      EXPECT_EQ(m.count, 0);
      if (reference > 0.05f) {
        EXPECT_FALSE(SharesAPoint(a, b) || SharesAPoint(b, a));
      }
      continue;
    }
    ++overlapping;
    EXPECT_NEAR(m.separation, reference, kTolerance) << "the least push that parts them";
    // Shallower overlaps are skipped because the grid can step over a thin sliver.
    if (reference < -0.05f) {
      EXPECT_TRUE(SharesAPoint(a, b) || SharesAPoint(b, a));
    }
    ASSERT_GE(m.count, 1);
    for (int i = 0; i < m.count; ++i) {
      // Outside is 0 within a shape, so this limits how far a point may stick out: 0.05 plus the
      // tolerance for a separation of -0.1.
      const float half = std::abs(m.separations[i]) * 0.5f + kTolerance;
      EXPECT_LE(Outside(a, m.points[i]), half) << "point " << i;
      EXPECT_LE(Outside(b, m.points[i]), half) << "point " << i;
      EXPECT_LE(m.separations[i], kTolerance);
    }
    // The separation is zero or negative here, so its negation is the push: at -0.2, b moves 0.201
    // along the normal. That leaves a gap near 0.001, of which half is demanded to allow for
    // rounding.
    Shape2D moved = b;
    moved.center += m.normal * (-m.separation + 1e-3f);
    EXPECT_GT(ReferenceSeparation(a, moved), 5e-4f) << "the push along the normal leaves them apart";
  }
  // Without enough pairs of both kinds, one branch above could pass while checking next to
  // nothing.
  EXPECT_GT(overlapping, 30);
  EXPECT_GT(apart, 30);
}

INSTANTIATE_TEST_SUITE_P(
    Physics2D, NarrowPhase2D,
    ::testing::Values(BoxOrCirclePair{"BoxBox", true, true}, BoxOrCirclePair{"CircleBox", false, true},
                      BoxOrCirclePair{"BoxCircle", true, false}, BoxOrCirclePair{"CircleCircle", false, false}),
    [](const ::testing::TestParamInfo<BoxOrCirclePair>& info) { return std::string(info.param.name); });

TEST(NarrowPhase2DShapes, BoxesFaceToFaceGetBothCornersOfTheOverlap) {
  const Shape2D floor = BoxShape({0.f, -0.5f}, {10.f, 1.f}, 0.f);
  // The box reaches down to y = -0.01 and the floor's top is at 0, so they overlap by 0.01 across
  // x from 1.5 to 2.5. The box is passed first, hence a normal pointing down.
  const Shape2D box = BoxShape({2.f, 0.49f}, {1.f, 1.f}, 0.f);
  const Manifold m = Collide(box, floor, 0.f);
  ASSERT_EQ(m.count, 2);
  EXPECT_NEAR(m.normal.y, -1.f, 1e-6f);
  EXPECT_NEAR(std::min(m.points[0].x, m.points[1].x), 1.5f, 1e-5f);
  EXPECT_NEAR(std::max(m.points[0].x, m.points[1].x), 2.5f, 1e-5f);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(m.separations[i], -0.01f, 1e-5f);
}

}  // namespace
}  // namespace engine::detail
