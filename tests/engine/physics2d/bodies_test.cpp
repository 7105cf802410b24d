// Bodies: what each body type does when hit, switching type at any time, the pose read from
// and written to the Transform, restitution and friction, and bad input (named warnings with
// safe fallbacks).
#include "tests/engine/physics2d/physics2d_fixture.h"

#include "engine/core/log.h"

#include <cmath>
#include <ostream>
#include <tuple>

namespace engine::testing {
namespace {

struct TypeCase {
  const char* name;
  friend void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }
  RigidbodyType2D type;
  glm::vec2 ownVelocity;  // given by game code
  // True where the hit has to change the body's motion; otherwise the test wants its own velocity
  // back exactly.
  bool pushed;
};

class BodyTypes : public Physics2DTest, public ::testing::WithParamInterface<TypeCase> {};

// Both radii are 0.5, so the balls touch with their centres 1 apart. The moving one starts 2 away
// and closes the gap of 1 at 4 per second in about 0.25 s, early in the 50 steps.
TEST_P(BodyTypes, HitByABallOnlyADynamicBodyGivesWay) {
  Rigidbody2D& target = Ball("target", {0.f, 0.f}, 0.5f, GetParam().type);
  target.velocity = GetParam().ownVelocity;
  target.AddTorque(10.f);  // ignored unless dynamic
  Ball("ball", {-2.f, 0.f}, 0.5f).velocity = {4.f, 0.f};
  Step(50);
  if (GetParam().pushed) {
    EXPECT_GT(target.velocity.x, 1.f);
  } else {
    EXPECT_EQ(target.velocity, GetParam().ownVelocity);
    EXPECT_EQ(target.angularVelocity, 0.f);
    // With a step of 0.02 s, the kinematic case rises 0.5 * 50 * 0.02 = 0.5, and the static one
    // stays at 0.
    EXPECT_NEAR(target.position.y, GetParam().ownVelocity.y * 50.f * kStep, 1e-4f) << "moves by its velocity only";
    // The target's own velocity runs along y and the ball comes along x, so a push from the hit
    // would show here unmixed.
    EXPECT_NEAR(target.position.x, 0.f, 1e-6f);
  }
}

INSTANTIATE_TEST_SUITE_P(Physics2D, BodyTypes,
                         ::testing::Values(TypeCase{"Dynamic", RigidbodyType2D::Dynamic, {0.f, 0.f}, true},
                                           TypeCase{"Kinematic", RigidbodyType2D::Kinematic, {0.f, 0.5f}, false},
                                           TypeCase{
                                               "StaticHoldsNoVelocity", RigidbodyType2D::Static, {0.f, 0.f}, false}),
                         [](const ::testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

// Follows one wheel from spinning to static and back to dynamic. Drag is off, so a change of speed
// comes from the switch or from a torque.
TEST_F(Physics2DTest, WheelSwitchedToStaticStopsDeadAndSpinsAgainWhenDynamic) {
  Wheel w = MakeWheel(world, {.pegs = 4});
  w.body->angularDrag = 0.f;
  Step();
  w.body->AddTorque(SpinTorque(*w.body, 180.f));
  Step(10);
  w.body->bodyType = RigidbodyType2D::Static;
  Step();
  // Read once the wheel has stopped, as the angle that must hold exactly through the static steps.
  const float held = w.body->rotation;
  EXPECT_EQ(w.body->angularVelocity, 0.f);
  w.body->AddTorque(SpinTorque(*w.body, 180.f));
  // Sets the speed directly besides adding torque: the steps must put it back to 0 and not just
  // leave it unused.
  w.body->angularVelocity = 90.f;
  Step(10);
  EXPECT_EQ(w.body->rotation, held) << "a static body ignores torque and velocity";
  EXPECT_EQ(w.body->angularVelocity, 0.f);
  EXPECT_FALSE(w.body->IsSleeping());

  w.body->bodyType = RigidbodyType2D::Dynamic;
  Step();
  // What was given while static is dropped and not saved up; otherwise the earlier torque or the
  // speed of 90 would come out in this step.
  EXPECT_EQ(w.body->angularVelocity, 0.f) << "it starts again from rest";
  w.body->AddTorque(SpinTorque(*w.body, 180.f));
  Step();
  // One step of this torque takes the wheel from rest to 180, so its inertia works as before after
  // the two switches.
  EXPECT_NEAR(w.body->angularVelocity, 180.f, 1e-2f);
  EXPECT_GT(w.body->rotation, held);
}

// Counts are read straight after each change, with no step between, so activation and destruction
// must update the physics world at once.
TEST_F(Physics2DTest, InactiveObjectsTakeNoPartAndComeBackAsTheyLeft) {
  Wheel w = MakeWheel(world, {.pegs = 4});
  w.body->angularDrag = 0.f;
  const auto counts = [&] {
    return std::tuple{world.physics2d.bodyCount(), world.physics2d.colliderCount(), world.physics2d.jointCount()};
  };
  // One body, one joint, and five colliders: the four pegs and one more.
  EXPECT_EQ(counts(), std::tuple(1, 5, 1));
  Step();
  w.body->AddTorque(SpinTorque(*w.body, 90.f));
  Step();
  const float spin = w.body->angularVelocity;

  w.object->SetActive(false);
  EXPECT_EQ(counts(), std::tuple(0, 0, 0));
  const float held = w.body->rotation;
  Rigidbody2D& ball = Ball("ball", {-3.f, 0.f}, 0.2f);
  // At 10 per second for 50 steps of 0.02 s, an unhindered ball goes from -3 to about 7, well past
  // the mark of 3.
  ball.velocity = {10.f, 0.f};
  Step(50);
  EXPECT_EQ(w.body->rotation, held);
  EXPECT_GT(ball.position.x, 3.f) << "straight through where the wheel was";

  w.object->SetActive(true);
  EXPECT_EQ(counts(), std::tuple(2, 6, 1));  // and the ball
  Step();
  // Compared exactly: the speed is kept while the wheel is inactive, and with no drag the first
  // step back takes nothing off it.
  EXPECT_EQ(w.body->angularVelocity, spin) << "it turns on as it was";
  EXPECT_GT(w.body->rotation, held);
  world.scene.DestroyImmediate(*w.object);
  // The wheel's body, colliders and joint are all gone, which leaves the ball's one body and one
  // collider.
  EXPECT_EQ(counts(), std::tuple(1, 1, 0));
}

struct PoseCase {
  const char* name;
  friend void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }
  // Whether the body may write x and y to its Transform; if not, the body still moves but the
  // Transform keeps its place.
  bool writesPosition;
};

class TransformPose : public Physics2DTest, public ::testing::WithParamInterface<PoseCase> {};

// The Transform starts with a depth and a tilt that a flat body cannot hold, so the test can tell
// whether writing the pose back keeps them.
TEST_P(TransformPose, ReadOnceAtCreationThenWrittenBackWhereItChanged) {
  GameObject& o = world.scene.CreateObject("body");
  o.transform().SetLocalPosition({1.f, 2.f, 3.f});
  o.transform().SetLocalEulerAngles({10.f, 0.f, 30.f});
  Rigidbody2D& b = o.AddComponent<Rigidbody2D>();
  // Checked before any step: adding the component is what reads the pose.
  EXPECT_EQ(b.position, glm::vec2(1.f, 2.f));
  EXPECT_NEAR(b.rotation, 30.f, 1e-3f);
  b.writesPosition = GetParam().writesPosition;
  b.velocity = {1.f, 0.f};
  b.angularVelocity = 45.f;
  b.angularDrag = 0.f;
  Step(10);
  const glm::vec3 local = o.transform().localPosition();
  const glm::vec3 euler = o.transform().localEulerAngles();
  if (GetParam().writesPosition) {
    // Ten steps of 0.02 s at speed 1 move x from 1 to 1.2; likewise 45 degrees per second turns 30
    // into 39 below.
    EXPECT_NEAR(local.x, 1.2f, 1e-5f);
  } else {
    EXPECT_EQ(local.x, 1.f) << "laid out elsewhere";
  }
  EXPECT_EQ(local.y, 2.f);
  EXPECT_EQ(local.z, 3.f) << "the plane's depth is kept";
  EXPECT_NEAR(euler.z, 39.f, 1e-3f) << "the rotation is always written";
  EXPECT_NEAR(euler.x, 10.f, 1e-3f) << "the tilt read at creation is kept";

  b.velocity = glm::vec2(0.f);
  b.angularVelocity = 0.f;
  Step();
  // Taken after one step at rest, so that writes from the earlier motion do not count against the
  // body.
  const std::uint64_t version = o.transform().worldVersion();
  Step(30);
  EXPECT_TRUE(b.IsSleeping());
  EXPECT_EQ(o.transform().worldVersion(), version) << "a body at rest leaves its Transform alone";
}

INSTANTIATE_TEST_SUITE_P(Physics2D, TransformPose,
                         ::testing::Values(PoseCase{"WritesPosition", true}, PoseCase{"LaidOutElsewhere", false}),
                         [](const ::testing::TestParamInfo<PoseCase>& info) { return std::string(info.param.name); });

struct BounceCase {
  const char* name;
  friend void PrintTo(const BounceCase& c, std::ostream* os) { *os << c.name; }
  float restitution;
  float speed;
  // A size without sign; the test negates it, because the ball comes in along +x and goes back
  // along -x.
  float speedAfter;  // back, away from the wall
};

class Bounce : public Physics2DTest, public ::testing::WithParamInterface<BounceCase> {};

// The wall's near face is at -0.1 and the ball's edge at -0.2, a gap of 0.1. Even the slowest
// case, at 0.4, crosses it in 0.25 s, half of the 25 steps, so each case has had its contact by
// the check.
TEST_P(Bounce, BallLeavesTheWallWithRestitutionTimesItsSpeedAboveTheBounceSpeed) {
  world.physics2d.restitution = GetParam().restitution;
  Wall("wall", {0.f, 0.f}, {0.2f, 4.f});
  Rigidbody2D& ball = Ball("ball", {-0.45f, 0.f}, 0.25f);
  ball.velocity = {GetParam().speed, 0.f};
  Step(25);
  EXPECT_NEAR(ball.velocity.x, -GetParam().speedAfter, 1e-3f);
  EXPECT_NEAR(ball.velocity.y, 0.f, 1e-6f);
  // The ball's centre touches at -0.1 - 0.25 = -0.35; beyond that, just the contact slop is
  // allowed.
  EXPECT_LE(ball.position.x, -0.35f + Physics2D::kContactSlop) << "never through the wall";
}

// Half gives 0.5 * 5 = 2.5 back. TooSlowToBounce has full restitution but comes in at 0.4, below
// the bounce speed, so it stops instead of returning at 0.4.
INSTANTIATE_TEST_SUITE_P(Physics2D, Bounce,
                         ::testing::Values(BounceCase{"Inelastic", 0.f, 5.f, 0.f}, BounceCase{"Half", 0.5f, 5.f, 2.5f},
                                           BounceCase{"Full", 1.f, 4.f, 4.f},
                                           BounceCase{"TooSlowToBounce", 1.f, 0.4f, 0.f}),
                         [](const ::testing::TestParamInfo<BounceCase>& info) { return std::string(info.param.name); });

// The floor's top is at y 0 and the unit box starts at 0.5, so it begins just resting. The push
// comes after it has settled, so that landing does not mix with the sliding.
TEST_F(Physics2DTest, FrictionSlowsABoxSlidingOnTheFloorByFrictionTimesGravity) {
  Wall("floor", {0.f, -0.5f}, {40.f, 1.f});
  Rigidbody2D& box = Body("box", {0.f, 0.5f});
  box.gameObject().AddComponent<BoxCollider2D>(glm::vec2(1.f));
  box.gravityScale = 1.f;
  // Recorded before the first contact, so the final log covers settling and sliding together and a
  // contact that broke and came back would add lines.
  Record(box);
  Step(10);  // settled on the floor
  box.velocity.x = 2.f;
  Step(25);
  const float slowing = world.physics2d.friction * 9.81f;
  // The slide lasts 25 * 0.02 = 0.5 s. The formula holds while the box is still moving: friction
  // above about 0.41 would stop it sooner, as 0.41 * 9.81 * 0.5 is about 2.
  EXPECT_NEAR(box.velocity.x, 2.f - slowing * 25.f * kStep, 0.02f);
  EXPECT_NEAR(box.position.y, 0.5f, Physics2D::kContactSlop) << "resting, neither sinking nor hopping";
  EXPECT_NEAR(box.rotation, 0.f, 0.1f) << "two contact points keep it flat";
  EXPECT_EQ(Take(), ReportLog{"box Begin floor"}) << "one begin for the whole slide";
}

// One piece of bad input each: a named warning, once however long it lasts, and a world that
// goes on with the fallback.
struct BadInputCase {
  const char* name;
  friend void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }
  const char* code;
  std::function<void(Physics2DTest&)> build;
  // Looks at the result of the fallback itself; the test body already checks the warning and that
  // poses are finite.
  std::function<void(Physics2DTest&)> check;  // the fallback, after the steps
};

class BadInput : public Physics2DTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInput, IsToldOnceByNameAndFallsBackSafely) {
  // Has to exist before build, so that warnings given while the objects are being made are caught
  // too.
  LogCapture capture;
  GetParam().build(*this);
  Step(30);
  EXPECT_EQ(capture.Count(GetParam().code), 1);
  // Together with the count above, this rules out a second warning of another kind as well as a
  // repeat over the 30 steps.
  EXPECT_EQ(capture.records().size(), 1u);
  for (Rigidbody2D* b : world.scene.FindObjectsOfType<Rigidbody2D>()) {
    EXPECT_TRUE(std::isfinite(b->position.x) && std::isfinite(b->position.y) && std::isfinite(b->rotation))
        << b->gameObject().name();
  }
  GetParam().check(*this);
}

// Lets check find what build made, since build's local references are gone by then. The object
// must exist and carry a Rigidbody2D, as both pointers are used unchecked.
Rigidbody2D& Named(Physics2DTest& t, const char* name) {
  return *t.world.scene.Find(name)->GetComponent<Rigidbody2D>();
}

INSTANTIATE_TEST_SUITE_P(
    Physics2D, BadInput,
    ::testing::Values(
        BadInputCase{"ZeroMass", "PHYSICS2D_MASS_INVALID",
                     [](Physics2DTest& t) {
                       t.Body("heavy", {0.f, 0.f}).mass = 0.f;
                       t.Body("reference", {0.f, 0.f});
                       // The same force on both bodies: equal velocities then mean that a mass of
                       // 0 is replaced by the mass a new body has.
                       for (Rigidbody2D* b : t.world.scene.FindObjectsOfType<Rigidbody2D>()) b->AddForce({1.f, 0.f});
                     },
                     [](Physics2DTest& t) { EXPECT_EQ(Named(t, "heavy").velocity, Named(t, "reference").velocity); }},
        BadInputCase{"NegativeMass", "PHYSICS2D_MASS_INVALID",
                     [](Physics2DTest& t) {
                       Rigidbody2D& b = t.Body("body", {0.f, 0.f});
                       b.mass = -2.f;
                       // The force acts for one step, and the expected speed is 1 / 1 * kStep, so
                       // the fallback mass is 1. Using -2 as given would send the body backwards.
                       b.AddForce({1.f, 0.f});
                     },
                     [](Physics2DTest& t) { EXPECT_NEAR(Named(t, "body").velocity.x, kStep, 1e-6f); }},
        BadInputCase{"NegativeAngularDrag", "PHYSICS2D_DRAG_INVALID",
                     [](Physics2DTest& t) {
                       Rigidbody2D& b = t.Body("body", {0.f, 0.f});
                       // Falls back to no drag: the speed has to be exactly 90 after 30 steps,
                       // where a negative drag taken as given would speed it up.
                       b.angularDrag = -1.f;
                       b.angularVelocity = 90.f;
                     },
                     [](Physics2DTest& t) { EXPECT_EQ(Named(t, "body").angularVelocity, 90.f); }},
        BadInputCase{"ZeroRadius", "PHYSICS2D_COLLIDER_DEGENERATE",
                     [](Physics2DTest& t) {
                       t.Wall("post", {0.f, 0.f}, glm::vec2(1.f));
                       // The post spans -0.5 to 0.5 in the ball's path. Unhindered, the ball
                       // covers 5 * 30 * 0.02 = 3 and ends at x 2.
                       t.Ball("ball", {-1.f, 0.f}, 0.f).velocity = {5.f, 0.f};
                       t.Record(*t.world.scene.Find("ball"));
                     },
                     [](Physics2DTest& t) {
                       EXPECT_EQ(t.Take(), ReportLog{}) << "a collider without area takes no part: through the post";
                       EXPECT_NEAR(Named(t, "ball").position.x, 2.f, 1e-4f);
                     }},
        BadInputCase{"HingeWithoutABody", "PHYSICS2D_JOINT_NO_BODY",
                     [](Physics2DTest& t) { t.world.scene.CreateObject("pin").AddComponent<HingeJoint2D>(); },
                     [](Physics2DTest&) {}},
        BadInputCase{"HingeToItsOwnBody", "PHYSICS2D_JOINT_SELF",
                     [](Physics2DTest& t) {
                       Rigidbody2D& b = t.Body("body", {0.f, 0.f});
                       b.gameObject().AddComponent<HingeJoint2D>().connectedBody = &b;
                       // Gives the body a motion that a working hinge would disturb; it must keep
                       // it unchanged.
                       b.velocity = {1.f, 0.f};
                     },
                     [](Physics2DTest& t) { EXPECT_EQ(Named(t, "body").velocity.x, 1.f) << "the hinge is left out"; }},
        BadInputCase{
            "NegativeSpring", "PHYSICS2D_JOINT_SPRING_INVALID",
            [](Physics2DTest& t) {
              Flap f = MakeFlap(t.world, {.springPerDegree = -1.f});
              // Posed away from 0, so that a spring pulling either way would turn it from -20.
              PoseFlap(f, -20.f);
            },
            [](Physics2DTest& t) { EXPECT_NEAR(Named(t, "flap").rotation, -20.f, 0.5f) << "no spring at all"; }},
        BadInputCase{
            "LimitsTheWrongWayRound", "PHYSICS2D_JOINT_LIMITS_INVALID",
            [](Physics2DTest& t) {
              Flap f = MakeFlap(t.world);
              f.hinge->useSpring = false;
              f.hinge->useLimits = true;
              f.hinge->lowerAngle = 10.f;
              f.hinge->upperAngle = -10.f;
              // With the spring off, just the limits can turn the flap. Swapped into order they
              // are -10 and 10, and from -40 the nearer one is -10, where it must end.
              PoseFlap(f, -40.f);
            },
            [](Physics2DTest& t) { EXPECT_NEAR(Named(t, "flap").rotation, -10.f, 0.5f) << "within [-10, 10]"; }}),
    [](const ::testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
