// Rigid bodies: integration, interpolation between steps, landing and resting on boxes,
// collision reports, and solids that are filtered out.
#include "tests/engine/physics/physics_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine::testing {
namespace {

using Log = ReportLog;

// Three bodies share the same steps: one drifting without gravity, one falling and one kinematic,
// whose set velocity must not move it.
TEST_F(PhysicsTest, DynamicBodiesIntegrateAndKinematicOnesStayPut) {
  GameObject& drifter = world.scene.CreateObject("drifter");
  Rigidbody& drift = drifter.AddComponent<Rigidbody>();
  drift.useGravity = false;
  drift.velocity = {0, 0, 10};
  GameObject& faller = world.scene.CreateObject("faller");
  Rigidbody& fall = faller.AddComponent<Rigidbody>();
  GameObject& mover = world.scene.CreateObject("mover");
  Rigidbody& kinematic = mover.AddComponent<Rigidbody>();
  kinematic.isKinematic = true;
  kinematic.velocity = {5, 5, 5};

  Step();
  EXPECT_NEAR(drifter.transform().position().z, 0.2f, 1e-5f);
  EXPECT_NEAR(fall.velocity.y, -9.81f * 0.02f, 1e-5f);
  // The first step gives a speed of -0.1962 and moves the body by that times 0.02, about -0.0039.
  // Moving before updating the speed would leave it at 0.
  EXPECT_NEAR(faller.transform().position().y, -9.81f * 0.02f * 0.02f, 1e-6f) << "velocity first, then position";
  EXPECT_EQ(mover.transform().position(), glm::vec3(0.f));

  Step();
  EXPECT_NEAR(drift.previousPosition().z, 0.2f, 1e-5f);
  // Previous z is 0.2 and current z is 0.4, so a quarter of the way is 0.2 + 0.25 * 0.2 = 0.25.
  EXPECT_NEAR(drift.InterpolatedPosition(0.25f).z, 0.25f, 1e-5f);
  EXPECT_NEAR(drift.InterpolatedPosition(1.f).z, 0.4f, 1e-5f);

  world.physics.gravity = glm::vec3(0.f);
  const float vy = fall.velocity.y;
  Step();
  EXPECT_EQ(fall.velocity.y, vy);
}

// A coin dropped on the track: shape, where the body sits, what the track is.
struct LandingCase {
  const char* name;
  // GoogleTest finds this by argument lookup and prints the case name instead of the struct's raw
  // bytes.
  friend void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }
  // Takes the fixture as an argument because the case table exists before any test's world does.
  // The returned object must carry the Rigidbody itself, since the test dereferences it unchecked.
  std::function<GameObject&(PhysicsTest&)> makeCoin;  // builds "coin" (with its body) at y = 4
  float restY;                                        // of the coin's body object
  bool kinematicTrack;
  Log reports;
};

class Landing : public PhysicsTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, FallingBodyLandsOnTheTrackAndRestsWithoutSinking) {
  GameObject& track = Box("track", {0, 0, 50}, {4, 1, 100}, false);  // top at y = 0.5
  if (GetParam().kinematicTrack) track.AddComponent<Rigidbody>().isKinematic = true;
  Record(track);
  GameObject& coin = GetParam().makeCoin(*this);
  Rigidbody& body = *coin.GetComponent<Rigidbody>();

  Step(100);  // two seconds: down in under one
  const float landed = coin.transform().position().y;
  EXPECT_NEAR(landed, GetParam().restY, 1e-3f);
  EXPECT_NEAR(body.velocity.y, 0.f, 1e-4f);
  // Ten more seconds are compared with the landed height, not restY, so a slow drift shows even
  // within the wider landing tolerance.
  Step(500);
  EXPECT_NEAR(coin.transform().position().y, landed, 1e-4f) << "no creeping into the box";
  EXPECT_NEAR(coin.transform().position().x, 0.3f, 1e-4f) << "a flat top pushes straight up";
  EXPECT_EQ(Take(), GetParam().reports) << "one collision report per side, however long it rests";
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Landing,
    ::testing::Values(LandingCase{"Sphere",
                                  [](PhysicsTest& t) -> GameObject& {
                                    // Rests at the track top plus the radius: 0.5 + 0.25 = 0.75.
                                    // The x of 0.3 is off the track's centre line, so a sideways
                                    // push would show.
                                    GameObject& c = t.Sphere("coin", {0.3f, 4, 10}, 0.25f, false);
                                    c.AddComponent<Rigidbody>();
                                    t.Record(c);
                                    return c;
                                  },
                                  0.75f, false, Log{"track Collision coin", "coin Collision track"}},
                      LandingCase{"TurnedBoxOnAKinematicTrack",
                                  [](PhysicsTest& t) -> GameObject& {
                                    // Half the 0.1 thickness above the top gives 0.5 + 0.05 =
                                    // 0.55. The turn about y keeps the underside flat while its
                                    // sides no longer line up with the track's.
                                    GameObject& c = t.Box("coin", {0.3f, 4, 10}, {0.6f, 0.1f, 0.6f}, false);
                                    c.transform().SetEulerAngles({0, 30, 0});
                                    c.AddComponent<Rigidbody>();
                                    t.Record(c);
                                    return c;
                                  },
                                  0.55f, true, Log{"track Collision coin", "coin Collision track"}},
                      LandingCase{"ColliderOnAChildWithAnOffset",
                                  [](PhysicsTest& t) -> GameObject& {
                                    GameObject& c = t.world.scene.CreateObject("coin");
                                    c.transform().SetPosition({0.3f, 4, 10});
                                    c.AddComponent<Rigidbody>();
                                    t.Record(c);
                                    GameObject& shape = t.world.scene.CreateObject("shape", &c.transform());
                                    // The sphere's centre hangs 0.5 below the body, so its lowest
                                    // point is 0.75 below and the body rests at 0.5 + 0.75 = 1.25.
                                    // Contact is reported to this collider's object and to the
                                    // body's object, hence three log lines.
                                    shape.AddComponent<SphereCollider>(0.25f, glm::vec3(0, -0.5f, 0));
                                    t.Record(shape);
                                    return c;
                                  },
                                  1.25f, false,
                                  Log{"track Collision shape", "shape Collision track", "coin Collision track"}}),
    [](const ::testing::TestParamInfo<LandingCase>& info) { return std::string(info.param.name); });

// The trigger spans y 1.5 to 2.5, so a coin of radius 0.25 touches it while its centre is between
// 2.75 and 1.25. It rests at 0.75, clear of the trigger, which makes Exit the last report. Landing
// on the track adds no line because neither the track nor the coin is recorded.
TEST_F(PhysicsTest, DynamicBodyFallsThroughTriggersWithReportsAndLandsBelow) {
  Box("track", {0, 0, 0}, {4, 1, 4}, false);
  Record(Box("glow", {0, 2, 0}, {4, 1, 4}, true));
  GameObject& coin = Sphere("coin", {0, 4, 0}, 0.25f, false);
  coin.AddComponent<Rigidbody>();
  Step(100);
  EXPECT_NEAR(coin.transform().position().y, 0.75f, 1e-3f);
  const Log reports = Take();
  ASSERT_GE(reports.size(), 3u);
  EXPECT_EQ(reports.front(), "glow Enter coin");
  EXPECT_EQ(reports.back(), "glow Exit coin");
  for (size_t i = 1; i + 1 < reports.size(); ++i) EXPECT_EQ(reports[i], "glow Stay coin");
}

TEST_F(PhysicsTest, FallingBoxLandsOnATiltedBoxAlongItsNormal) {
  // The ramp's top faces up and to the left; the box hits it flat and is pushed along that
  // face normal (no friction: it then slides down to the left).
  GameObject& ramp = Box("ramp", {0, 0, 0}, {10, 1, 4}, false);
  ramp.transform().SetEulerAngles({0, 0, 20});
  GameObject& crate = Box("crate", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, false);
  crate.transform().SetEulerAngles({0, 0, 20});
  Rigidbody& body = crate.AddComponent<Rigidbody>();
  // The drop of about 2.2 takes roughly 0.67 s of these 1.2 s. The rest is sliding, which ends
  // well before the ramp's edge, 5 from its centre.
  Step(60);
  const glm::vec3 normal = ramp.transform().up();
  // Distance is measured along the face normal, so it stays the same while the crate slides: half
  // the ramp plus half the crate, 0.5 + 0.25 = 0.75.
  const float height = glm::dot(crate.transform().position() - ramp.transform().position(), normal);
  EXPECT_NEAR(height, 0.75f, 2e-3f) << "resting on the face, not sunk into it";
  EXPECT_LT(crate.transform().position().x, -0.1f);
  EXPECT_NEAR(glm::dot(body.velocity, normal), 0.f, 1e-3f);
}

TEST_F(PhysicsTest, DynamicBodiesShareThePushByMass) {
  world.physics.gravity = glm::vec3(0.f);
  GameObject& heavy = Sphere("heavy", {0, 0, 0}, 0.5f, false);
  Rigidbody& heavyBody = heavy.AddComponent<Rigidbody>();
  heavyBody.mass = 3.f;
  GameObject& light = Sphere("light", {0, 0, 0.6f}, 0.5f, false);
  light.AddComponent<Rigidbody>();
  Step();
  const float gap = light.transform().position().z - heavy.transform().position().z;
  EXPECT_NEAR(gap, 1.f, 1e-4f);
  // Centres 0.6 apart with radii adding up to 1 overlap by 0.4. The push is split by inverse mass,
  // 1/3 against 1, so the heavy body moves 0.1 and the light one 0.3.
  EXPECT_NEAR(heavy.transform().position().z, -0.1f, 1e-4f) << "a quarter of the 0.4 overlap";
}

TEST_F(PhysicsTest, IgnoredLayersLetASolidBodyFallThrough) {
  GameObject& track = Box("track", {0, 0, 0}, {4, 1, 4}, false);
  track.SetLayer(9);
  GameObject& coin = Sphere("coin", {0, 2, 0}, 0.25f, false);
  coin.SetLayer(8);
  coin.AddComponent<Rigidbody>();
  world.physics.IgnoreLayerCollision(8, 9);
  Step(50);
  // One second of free fall takes the coin from 2 to about -3. Had the layers still collided, it
  // would have stopped at 0.75.
  EXPECT_LT(coin.transform().position().y, -1.f);
}

}  // namespace
}  // namespace engine::testing
