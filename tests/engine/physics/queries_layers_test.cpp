// Layers and masks, the sphere overlap query, world shapes from Transforms, and oriented
// boxes where an axis-aligned test would answer wrong.
#include "tests/engine/physics/physics_fixture.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine::testing {
namespace {

using Log = ReportLog;

// Keeps the order of the result, so the comparisons below check the query's sorting as well as its
// contents.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (const Collider* c : colliders) out.push_back(c->gameObject().name());
  return out;
}

TEST_F(PhysicsTest, LayerNamesAndMasks) {
  Physics& physics = world.physics;
  physics.SetLayerName(8, "Projectile");
  physics.SetLayerName(9, "Gate");
  // Layer 0 answers to this name without the test having set it.
  EXPECT_EQ(physics.NameToLayer("Default"), 0);
  EXPECT_EQ(physics.NameToLayer("Gate"), 9);
  EXPECT_EQ(physics.NameToLayer("Nope"), -1);
  EXPECT_EQ(physics.NameToLayer(""), -1) << "unnamed layers are not found by the empty name";
  EXPECT_EQ(physics.LayerToName(8), "Projectile");

  EXPECT_EQ(physics.GetMask({"Projectile", "Gate"}), LayerMask::Of(8) | LayerMask::Of(9));
  // Must exist before the next call, which is the one expected to log. The unknown name adds
  // nothing to the mask, and the known one still counts.
  LogCapture capture;
  EXPECT_EQ(physics.GetMask({"Nope", "Gate"}), LayerMask::Of(9));
  EXPECT_TRUE(capture.Has("PHYSICS_LAYER_UNKNOWN"));

  EXPECT_TRUE(LayerMask::Everything().Contains(31));
  EXPECT_FALSE(LayerMask::Nothing().Contains(0));
  EXPECT_FALSE(LayerMask::Of(3).Contains(4));
  // Layers run from 0 to 31, so even the full mask has to refuse 32.
  EXPECT_FALSE(LayerMask::Everything().Contains(32));
}

// Two separate meetings: gate (layer 9) with ball (8) at the origin, and wall (10) with other (8)
// at z = 5. Only the gate and the wall record, so each pair logs one line instead of two.
TEST_F(PhysicsTest, LayerMatrixIsSymmetricAndTurningAPairBackOnEntersAgain) {
  Physics& physics = world.physics;
  Record(Box("gate", {0, 0, 0}, {2, 2, 2}, true)).gameObject().SetLayer(9);
  GameObject& ball = Ball("ball", {0, 0, 0});
  ball.SetLayer(8);
  GameObject& other = Ball("other", {0, 0, 5});
  other.SetLayer(8);
  Record(Box("wall", {0, 0, 5}, {2, 2, 2}, true)).gameObject().SetLayer(10);

  // Set as (9, 8) and read back as (8, 9): the order of the layers must not matter. The next two
  // checks make sure that no other pairing of layer 8 was switched off with it.
  physics.IgnoreLayerCollision(9, 8);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(8, 9));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 10));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 8));
  Step();
  EXPECT_EQ(Take(), (Log{"wall Enter other"})) << "only the ignored pair of layers is silent";

  // Passing false turns the pair back on, again with the layers swapped.
  physics.IgnoreLayerCollision(8, 9, false);
  Step();
  // Nothing has moved, yet the gate reports Enter: while its layers were ignored the pair did not
  // count as meeting. The wall's pair was never interrupted, so it reports Stay, after the enters.
  EXPECT_EQ(Take(), (Log{"gate Enter ball", "wall Stay other"}));
}

// The query sphere sits at (0, 0, 1) with radius 1.5. It reaches the ground (top at y = -0.3), the
// gate (nearest face at z = 1.75) and the enemy (centres about 1.41 apart, radii adding up to 2).
TEST_F(PhysicsTest, OverlapSphereFiltersByMaskAndTriggersAndSortsByCreation) {
  world.physics.SetLayerName(9, "Gate");
  Box("ground", {0, -0.8f, 0}, {10, 1, 10}, false);
  Box("gate", {0, 0, 2}, {2, 2, 0.5f}, true).SetLayer(9);
  GameObject& enemy = Sphere("enemy", {1, 0, 0}, 0.5f, false);
  enemy.SetLayer(10);
  Box("far", {0, 0, 50}, {1, 1, 1}, false);
  // This box and the next two lie within the sphere's reach, so each is left out only because of
  // its state: collider disabled, object inactive, object destroyed.
  Box("off", {0, 0, 0}, {1, 1, 1}, false).GetComponent<Collider>()->SetEnabled(false);
  Box("hidden", {0, 0, 0}, {1, 1, 1}, false).SetActive(false);
  Box("doomed", {0, 0, 0}, {1, 1, 1}, false);
  // No step runs between this call and the queries, so a destroyed object must drop out at once.
  world.scene.Destroy(*world.scene.Find("doomed"));

  Physics& physics = world.physics;
  const glm::vec3 c(0, 0, 1);
  // Without the last argument triggers are included, so the gate is listed. The names come in
  // creation order, not by distance.
  EXPECT_EQ(Names(physics.OverlapSphere(c, 1.5f, LayerMask::Everything())),
            (std::vector<std::string>{"ground", "gate", "enemy"}));
  // With false as the last argument the gate, the only trigger in reach, disappears.
  EXPECT_EQ(Names(physics.OverlapSphere(c, 1.5f, LayerMask::Everything(), false)),
            (std::vector<std::string>{"ground", "enemy"}));
  EXPECT_EQ(Names(physics.OverlapSphere(c, 1.5f, physics.GetMask({"Gate"}))), (std::vector<std::string>{"gate"}));
  // Masks combine with |: layer 0 holds the ground and 10 the enemy, while the gate on layer 9 is
  // filtered out.
  EXPECT_EQ(Names(physics.OverlapSphere(c, 1.5f, LayerMask::Of(0) | LayerMask::Of(10))),
            (std::vector<std::string>{"ground", "enemy"}));

  enemy.transform().SetPosition({0, 0, 40});  // no step needed: the query reads Transforms
  EXPECT_EQ(Names(physics.OverlapSphere(c, 1.5f, LayerMask::Of(10))), std::vector<std::string>{});
}

// World shapes through the Transform: centre via TransformPoint, rotation, lossy scale.
struct ShapeCase {
  const char* name;
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
  // Creates the object in the given scene and returns its collider by reference; the scene must
  // outlive any use of it.
  std::function<Collider&(Scene&)> make;
  glm::vec3 center;
  glm::vec3 size;
};

class WorldShapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// Reads the bounds straight after building the object, with no physics step, so they must come
// from the Transform itself. Size means the full extent on each world axis.
TEST_P(WorldShapes, BoundsFollowTheTransform) {
  const Bounds b = GetParam().make(world.scene).bounds();
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(b.center()[k], GetParam().center[k], 1e-4f) << "axis " << k;
    EXPECT_NEAR(b.size()[k], GetParam().size[k], 1e-4f) << "axis " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, WorldShapes,
                         ::testing::Values(ShapeCase{"YawedBox",
                                                     [](Scene& s) -> Collider& {
                                                       GameObject& o = s.CreateObject("o");
                                                       // A quarter turn about y swaps the x and z extents:
                                                       // (1, 2, 4) becomes (4, 2, 1).
                                                       o.transform().SetEulerAngles({0, 90, 0});
                                                       return o.AddComponent<BoxCollider>(glm::vec3(1, 2, 4));
                                                     },
                                                     {0, 0, 0},
                                                     {4, 2, 1}},
                                           ShapeCase{"OffsetBoxUnderAScaledParent",
                                                     [](Scene& s) -> Collider& {
                                                       GameObject& p = s.CreateObject("p");
                                                       // The parent's scale of 2 applies to the collider's
                                                       // offset as well as its size: the centre goes from z
                                                       // = 1 to 2 and the sides from 1 to 2.
                                                       p.transform().SetLocalScale(glm::vec3(2.f));
                                                       GameObject& o = s.CreateObject("o", &p.transform());
                                                       return o.AddComponent<BoxCollider>(glm::vec3(1, 1, 1),
                                                                                          glm::vec3(0, 0, 1));
                                                     },
                                                     {0, 0, 2},
                                                     {2, 2, 2}},
                                           ShapeCase{"SphereTakesTheLargestScale",
                                                     [](Scene& s) -> Collider& {
                                                       GameObject& o = s.CreateObject("o");
                                                       // A sphere stays a sphere under uneven scale: the
                                                       // largest factor by magnitude counts, so -3 turns
                                                       // radius 0.5 into 1.5, which is 3 across.
                                                       o.transform().SetLocalScale({1, -3, 1});
                                                       return o.AddComponent<SphereCollider>(0.5f);
                                                     },
                                                     {0, 0, 0},
                                                     {3, 3, 3}},
                                           ShapeCase{"SphereCentreTurnsWithTheObject",
                                                     [](Scene& s) -> Collider& {
                                                       GameObject& o = s.CreateObject("o");
                                                       o.transform().SetPosition({0, 1, 10});
                                                       // The yaw carries the local offset (0, 0, 1) to (1,
                                                       // 0, 0), so the centre lands at (0, 1, 10) + (1, 0,
                                                       // 0) = (1, 1, 10).
                                                       o.transform().SetEulerAngles({0, 90, 0});
                                                       return o.AddComponent<SphereCollider>(0.5f, glm::vec3(0, 0, 1));
                                                     },
                                                     {1, 1, 10},
                                                     {1, 1, 1}}),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// A long beam turned 45° about y, along the diagonal x = z. Its axis-aligned bounds hold the
// point (3, 0, -3), which is far from the beam itself.
struct ProbeCase {
  const char* name;
  friend void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }
  // True probes with a box of side 0.5, false with a sphere of radius 0.3.
  bool box;
  glm::vec3 position;
  bool overlaps;
};

class TurnedBeam : public PhysicsTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(TurnedBeam, OrientedTestsDecideNotTheBounds) {
  GameObject& beam = Box("beam", {0, 0, 0}, {1, 1, 10}, true);
  beam.transform().SetEulerAngles({0, 45, 0});
  Record(beam);
  const ProbeCase& probe = GetParam();
  GameObject& p =
      probe.box ? Box("probe", probe.position, {0.5f, 0.5f, 0.5f}, true) : Sphere("probe", probe.position, 0.3f, true);
  // Two static colliders are not reported as a pair, so the probe needs a body for the beam to
  // hear of it.
  p.AddComponent<Rigidbody>().isKinematic = true;

  // The turned beam reaches (5 + 0.5) x 0.707, about 3.89, along x and z. With every probe centre
  // inside these bounds, a test on bounds alone would report them all, so the misses prove that
  // the oriented shape decides.
  const Bounds bounds = beam.GetComponent<Collider>()->bounds();
  ASSERT_TRUE(glm::all(glm::lessThan(bounds.min, probe.position)) &&
              glm::all(glm::lessThan(probe.position, bounds.max)))
      << "every probe sits inside the beam's bounds";
  Step();
  EXPECT_EQ(Take(), probe.overlaps ? Log{"beam Enter probe"} : Log{});
  // The query finds the probe itself in every case. The beam comes first when hit, as it was
  // created earlier.
  EXPECT_EQ(Names(world.physics.OverlapSphere(probe.position, 0.3f, LayerMask::Everything())),
            probe.overlaps ? (std::vector<std::string>{"beam", "probe"}) : std::vector<std::string>{"probe"});
}

// In the grazing case the centre (3.2, 0, 2.2) lies 1 / 1.414 = 0.707 from the beam's axis, so
// 0.207 from its side. The box's corner reaches 0.354 that way and touches, although its half side
// is only 0.25. The points beside the beam are about 4.24 from the axis, far beyond the beam's
// half width of 0.5.
INSTANTIATE_TEST_SUITE_P(Physics, TurnedBeam,
                         ::testing::Values(ProbeCase{"SphereOnTheBeam", false, {3, 0, 3}, true},
                                           ProbeCase{"SphereBesideTheBeam", false, {3, 0, -3}, false},
                                           ProbeCase{"BoxOnTheBeam", true, {3, 0, 3}, true},
                                           ProbeCase{"BoxBesideTheBeam", true, {3, 0, -3}, false},
                                           ProbeCase{"BoxGrazingTheBeamCorner", true, {3.2f, 0, 2.2f}, true}),
                         [](const ::testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
