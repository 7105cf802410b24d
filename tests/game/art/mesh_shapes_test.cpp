// Mesh shapes: every shape is a closed surface wound outward, agrees with its normals, has the
// size it was asked for and the volume that size implies (an inverted or gappy shape fails the
// volume before anyone sees it dark on screen); placing parts keeps all of that.
#include "art/mesh_shapes.h"

#include "tests/game/art/mesh_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace {

using art::testing::BadNormals;
using art::testing::OpenOrTangledEdges;
using art::testing::SignedVolume;
using art::testing::WindingAgainstNormals;

// Builds meshes with the shape functions and measures the triangles that come out, using the
// shared mesh checks. A table of ShapeCase entries drives one parameterised test, which calls each
// maker and compares closure, winding, normals, volume and bounds with the ideal shape. Makers
// that need several steps are separate functions; the bent rod has its own test because its path
// matters more than an exact volume. The remaining tests cover the path helpers, placing one mesh
// into another, and requests too small to make a proper shape.
constexpr float kPi = 3.14159265f;
const glm::vec4 kWhite{1.f};

// One row of the table: how to build a shape and what it should measure. Leave convex false where
// part of the surface faces the middle, as on the inside of a ring or a pipe's bore.
struct ShapeCase {
  std::string name;
  std::function<engine::Mesh()> make;
  float volume;  // of the ideal shape; facets make it a little smaller
  glm::vec3 boundsMin, boundsMax;
  bool convex;  // normals then point away from the centre everywhere
};

engine::Mesh CylinderMesh() {
  engine::Mesh m;
  art::AppendCylinder(m, glm::vec3(0.f), 0.5f, 2.f, 32, kWhite, kWhite);
  return m;
}

// The wall is 0.1 thick, giving an ideal volume of pi * (0.25 - 0.16) * 3, about 0.85. A pipe
// filled in by mistake would measure about 2.36 and fail the upper limit.
engine::Mesh HollowPipe() {
  art::TubeStyle style;
  style.radius = 0.5f;
  style.innerRadius = 0.4f;
  style.sides = 32;
  return art::MakeTube({{0.f, 0.f, 0.f}, {0.f, 0.f, 3.f}}, style);
}

engine::Mesh BentRod() {
  art::TubeStyle style;
  style.radius = 0.1f;
  style.sides = 16;
  return art::MakeTube(art::RoundCorners({{0.f, 0.f, 0.f}, {0.f, 0.f, 2.f}, {0.f, 2.f, 2.f}}, 0.5f, 8), style);
}

// The circle stops at step 47 of 48 without repeating its first point, because the loop flag joins
// the last ring to the first.
engine::Mesh RingTube() {
  art::TubeStyle style;
  style.radius = 0.1f;
  style.sides = 12;
  style.loop = true;
  std::vector<glm::vec3> circle;
  for (int k = 0; k < 48; ++k) {
    const float a = 2.f * kPi * static_cast<float>(k) / 48.f;
    circle.push_back({std::cos(a), 0.f, std::sin(a)});
  }
  return art::MakeTube(circle, style);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ShapeCase; without it, failures would print the struct as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, AreClosedOutwardAndOfTheAskedSize) {
  const ShapeCase& c = GetParam();
  const engine::Mesh mesh = c.make();
  // Stops here on an empty mesh, which would otherwise pass the next three checks with a count of
  // zero.
  ASSERT_FALSE(mesh.indices.empty());
  EXPECT_EQ(OpenOrTangledEdges(mesh), 0) << "a closed surface, wound one way";
  EXPECT_EQ(WindingAgainstNormals(mesh), 0);
  EXPECT_EQ(BadNormals(mesh), 0);
  // Meaningful only for a closed surface: the signed pieces measured from the origin then add up
  // to the same volume wherever the shape stands.
  const float volume = SignedVolume(mesh);
  // Facets cut into round shapes: a 12-sided polygon inside a circle covers about 95.5% of it, and
  // a 32-sided one about 99.4%. The lower limit leaves room for the coarsest case, the 12-sided
  // ring tube.
  EXPECT_GT(volume, c.volume * 0.94f) << "outward faces enclose the shape's volume";
  EXPECT_LT(volume, c.volume * 1.02f);
  const glm::vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(lo[k], c.boundsMin[k], 0.02f) << "axis " << k;
    EXPECT_NEAR(hi[k], c.boundsMax[k], 0.02f) << "axis " << k;
  }
  if (c.convex) {
    const glm::vec3 centre = (lo + hi) * 0.5f;
    int inward = 0;
    // Counts perpendicular normals as inward too, so a flat or collapsed patch through the middle
    // would not slip by.
    for (const engine::Vertex& v : mesh.vertices)
      if (glm::dot(v.normal, v.position - centre) <= 0.f) ++inward;
    EXPECT_EQ(inward, 0) << "every normal points away from the middle";
  }
}

// Volumes are written as their formulas. The capsule, for example, is 2 long with radius 0.25, so
// its straight part is 2 - 0.5 = 1.5 and its two caps make one sphere. The names become part of
// the test names, so they must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    MeshShapes, Shapes,
    ::testing::Values(
        ShapeCase{"sphere", [] { return art::MakeSphere(glm::vec3(0.5f), 32, 20, kWhite); }, 4.f / 3.f * kPi * 0.125f,
                  glm::vec3(-0.5f), glm::vec3(0.5f), true},
        ShapeCase{"ellipsoid",
                  [] {
                    // The half-axes multiply to 0.125, the same as 0.5 cubed, so the ideal volume
                    // equals the sphere's.
                    return art::MakeSphere({1.f, 0.5f, 0.25f}, 32, 20, kWhite);
                  },
                  4.f / 3.f * kPi * 0.125f,
                  {-1.f, -0.5f, -0.25f},
                  {1.f, 0.5f, 0.25f},
                  true},
        ShapeCase{"capsule",
                  [] { return art::MakeCapsule(0.25f, 2.f, 32, 8, kWhite); },
                  kPi * 0.0625f * 1.5f + 4.f / 3.f * kPi * 0.015625f,
                  {-0.25f, -1.f, -0.25f},
                  {0.25f, 1.f, 0.25f},
                  true},
        ShapeCase{"cone",
                  [] { return art::MakeCone(0.5f, 0.f, 1.f, 48, kWhite); },
                  kPi * 0.25f / 3.f,
                  {-0.5f, -0.5f, -0.5f},
                  {0.5f, 0.5f, 0.5f},
                  true},
        ShapeCase{"frustum",
                  [] { return art::MakeCone(0.5f, 0.25f, 1.f, 48, kWhite); },
                  kPi / 3.f * (0.25f + 0.125f + 0.0625f),
                  {-0.5f, -0.5f, -0.5f},
                  {0.5f, 0.5f, 0.5f},
                  true},
        ShapeCase{"cylinder", CylinderMesh, kPi * 0.25f * 2.f, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}, true},
        ShapeCase{"torus",
                  [] { return art::MakeTorus(1.f, 0.2f, 48, 16, kWhite); },
                  2.f * kPi* kPi * 0.04f,
                  {-1.2f, -0.2f, -1.2f},
                  {1.2f, 0.2f, 1.2f},
                  false},
        ShapeCase{"hollowPipe", HollowPipe, kPi*(0.25f - 0.16f) * 3.f, {-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 3.f}, false},
        ShapeCase{"ringTube", RingTube, 2.f * kPi* kPi * 0.01f, {-1.1f, -0.1f, -1.1f}, {1.1f, 0.1f, 1.1f}, false}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(MeshShapes, ABentRodIsClosedAndFollowsItsPath) {
  const engine::Mesh rod = BentRod();
  EXPECT_EQ(OpenOrTangledEdges(rod), 0);
  EXPECT_EQ(WindingAgainstNormals(rod), 0);
  EXPECT_GT(SignedVolume(rod), 0.f);
  // The rounded corner cuts inside the sharp one: the rod keeps clear of the corner point
  // (0, 0, 2), which a mitred rod of radius 0.1 would wrap.
  EXPECT_NEAR(rod.boundsMax().z, 2.1f, 0.02f);
  // The path ends at y = 2 heading along y, so a flat cap there adds nothing beyond it and the
  // tolerance can be tight.
  EXPECT_NEAR(rod.boundsMax().y, 2.f, 1e-4f) << "the end cap at the path's end";
  float nearest = 1.f;
  for (const engine::Vertex& v : rod.vertices)
    nearest = std::min(nearest, glm::length(v.position - glm::vec3(0.f, 0.f, 2.f)));
  EXPECT_GT(nearest, 0.05f);
}

TEST(MeshShapes, RoundCornersKeepsTheEndsAndStaysNearThePath) {
  const std::vector<glm::vec3> sharp{{0.f, 0.f, 0.f}, {0.f, 0.f, 4.f}, {3.f, 0.f, 4.f}};
  const std::vector<glm::vec3> round = art::RoundCorners(sharp, 1.f, 6);
  // Two ends plus 6 + 1 curve points make 9: indices 1 to 7 are the curve and 8 is the far end.
  ASSERT_EQ(round.size(), 2u + 7u) << "one corner becomes steps + 1 points";
  EXPECT_EQ(round.front(), sharp.front());
  EXPECT_EQ(round.back(), sharp.back());
  // With radius 1 the curve runs from (0, 0, 3) to (1, 0, 4), one unit from the corner on either
  // side.
  EXPECT_NEAR(glm::length(round[1] - sharp[1]), 1.f, 1e-5f) << "the curve starts the radius before the corner";
  EXPECT_NEAR(glm::length(round[7] - sharp[1]), 1.f, 1e-5f);
  // A corner on short segments reaches only half way along them, so neighbours never cross.
  const std::vector<glm::vec3> tight =
      art::RoundCorners({{0.f, 0.f, 0.f}, {0.f, 0.f, 0.4f}, {0.4f, 0.f, 0.4f}}, 1.f, 4);
  // The radius asked for is 1, but half of a 0.4 segment is 0.2, so the curve starts at (0, 0,
  // 0.2).
  EXPECT_NEAR(glm::length(tight[1] - glm::vec3(0.f, 0.f, 0.4f)), 0.2f, 1e-5f);
  EXPECT_EQ(art::RoundCorners(sharp, 0.f, 6), sharp) << "no radius, no change";
}

TEST(MeshShapes, HelixClimbsItsHeightInItsTurns) {
  const std::vector<glm::vec3> coil = art::HelixPath(0.3f, 0.2f, 2.f, 10);
  // Two turns of 10 steps, plus the starting point, make 21.
  ASSERT_EQ(coil.size(), 21u);
  EXPECT_NEAR(glm::distance(coil.front(), glm::vec3(0.3f, 0.f, 0.f)), 0.f, 1e-5f);
  EXPECT_NEAR(glm::distance(coil.back(), glm::vec3(0.3f, 0.2f, 0.f)), 0.f, 1e-4f) << "two whole turns";
  for (const glm::vec3& p : coil) EXPECT_NEAR(std::hypot(p.x, p.z), 0.3f, 1e-5f);
}

TEST(MeshShapes, PlacingMovesTurnsScalesAndMirrorsWithoutTurningFacesInside) {
  const engine::Mesh ball = art::MakeSphere(glm::vec3(0.5f), 16, 10, kWhite);
  // Later volumes are compared with this faceted ball and not the ideal sphere, so the tolerances
  // can be a thousandth.
  const float volume = SignedVolume(ball);

  engine::Mesh placed;
  art::AppendPlaced(placed, ball, art::Place({1.f, 2.f, 3.f}, {0.f, 90.f, 0.f}, {2.f, 1.f, 1.f}));
  // Turning and moving keep the volume, so only the scale 2 * 1 * 1 counts.
  EXPECT_NEAR(SignedVolume(placed), volume * 2.f, volume * 1e-3f);
  EXPECT_EQ(WindingAgainstNormals(placed), 0);
  EXPECT_EQ(BadNormals(placed), 0) << "normals come out of a stretch renormalised";
  // Turned a quarter round y, the stretch along x now lies along z.
  EXPECT_NEAR(placed.boundsMax().z - placed.boundsMin().z, 2.f, 1e-3f);
  EXPECT_NEAR(placed.boundsMax().x - placed.boundsMin().x, 1.f, 1e-2f);
  EXPECT_NEAR(placed.boundsMin().y, 1.5f, 1e-4f);

  engine::Mesh mirrored;
  art::AppendPlaced(mirrored, ball, art::Place(glm::vec3(0.f), glm::vec3(0.f), {-1.f, 1.f, 1.f}));
  // A mirror reverses the turn of each triangle, so the volume would come out negative unless the
  // index order were swapped as well.
  EXPECT_NEAR(SignedVolume(mirrored), volume, volume * 1e-3f) << "a mirror keeps the faces outward";
  EXPECT_EQ(WindingAgainstNormals(mirrored), 0);

  // Appending adds to what is there, with the part's indices shifted past it.
  art::AppendPlaced(mirrored, ball, art::Place({3.f, 0.f, 0.f}));
  // The second ball sits 3 away with radius 0.5, so welding cannot join the two. Unshifted indices
  // would run over the first ball's edges twice and be counted as tangled.
  EXPECT_EQ(OpenOrTangledEdges(mirrored), 0);
  EXPECT_NEAR(SignedVolume(mirrored), volume * 2.f, volume * 1e-3f);
}

TEST(MeshShapes, DegenerateRequestsGiveSmallShapesNotCrashes) {
  EXPECT_TRUE(art::MakeTube({{0.f, 0.f, 0.f}}, {}).indices.empty()) << "a path needs two points";
  EXPECT_EQ(OpenOrTangledEdges(art::MakeSphere(glm::vec3(1.f), 1, 1, kWhite)), 0) << "too few facets are raised";
  const engine::Mesh squat = art::MakeCapsule(0.5f, 0.2f, 12, 4, kWhite);
  // Half the asked height is only 0.1, yet the top stays at the radius, 0.5, because the round
  // caps are not squashed.
  EXPECT_NEAR(squat.boundsMax().y, 0.5f, 1e-4f) << "shorter than its width: a sphere";
  EXPECT_EQ(OpenOrTangledEdges(squat), 0);
}

}  // namespace
