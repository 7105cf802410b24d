// The wheel's spin: a disc on a centre hinge keeps a free spin exactly, slows under angular
// drag at the documented rate and ends asleep with its angular velocity exactly 0, and stays
// so while the payout waits; the sleep thresholds and every way of waking a body.
#include "tests/engine/physics2d/physics2d_fixture.h"

#include <cmath>
#include <ostream>

namespace engine::testing {
namespace {

// The push is chosen to bring the disc to 90 degrees per second, and every later step must leave
// that value untouched to the last bit. An exact comparison is used because even a tiny correction
// from the hinge would build up over a long spin.
TEST_F(Physics2DTest, DiscOnACentreHingeKeepsOneTorquePushWithoutDrag) {
  Wheel w = MakeWheel(world, {});
  w.body->angularDrag = 0.f;
  Step();
  // Half the mass times the radius squared: 0.5 * 5 * 1.8 * 1.8 = 8.1.
  EXPECT_FLOAT_EQ(w.body->usedInertia(), 0.5f * 5.f * 1.8f * 1.8f) << "a disc's inertia, from its collider";
  w.body->AddTorque(SpinTorque(*w.body, 90.f));
  Step();
  const float spin = w.body->angularVelocity;
  EXPECT_NEAR(spin, 90.f, 1e-3f) << "the push acts over one step only";
  const float start = w.body->rotation;
  for (int i = 0; i < 200; ++i) {
    Step();
    ASSERT_EQ(w.body->angularVelocity, spin) << "step " << i << ": nothing but drag may change a free spin";
  }
  // The body's rotation is not wrapped: 200 steps of 0.02 seconds at 90 degrees per second add a
  // full 360. The transform's angle is wrapped, hence the fmod further down.
  EXPECT_NEAR(w.body->rotation - start, spin * kStep * 200.f, 1e-2f);
  EXPECT_EQ(w.body->position, glm::vec2(0.f)) << "the hub holds it where it is";
  EXPECT_FALSE(w.body->IsSleeping());
  EXPECT_NEAR(w.object->transform().localEulerAngles().z, std::fmod(w.body->rotation, 360.f), 1e-2f);
}

struct RestCase {
  const char* name;
  friend void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }
  float degreesPerSecond;
  float freeSeconds;  // spun without drag first, as the game does
  float angularDrag;
  bool ticker;  // pegs on the rim and the flap they knock
  // Defaulted so that cases without a ticker can leave it out.
  FlapDesc flap = {};
};

class WheelComesToRest : public Physics2DTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(WheelComesToRest, WithItsAngularVelocityExactlyZeroAndStaysThere) {
  const RestCase& c = GetParam();
  Wheel w = MakeWheel(world, {.pegs = c.ticker ? 12 : 0});
  Flap f;
  if (c.ticker) f = MakeFlap(world, c.flap);
  w.body->angularDrag = 0.f;
  Step();
  w.body->AddTorque(SpinTorque(*w.body, c.degreesPerSecond));
  Step(static_cast<int>(c.freeSeconds / kStep));
  w.body->angularDrag = c.angularDrag;

  // Measured rather than taken from the case, so neither the cut to whole steps above nor speed
  // lost to the pegs enters the estimate below.
  const float before = w.body->angularVelocity;
  float previous = before;
  int steps = 0;
  // The limit of 3000 steps is 60 seconds of simulated time; it keeps a wheel that never settles
  // from hanging the test.
  while (!w.body->IsSleeping() && steps < 3000) {
    Step();
    ++steps;
    // With pegs, the sprung flap can push the wheel forwards or back, so a steady fall in speed is
    // expected only without them.
    if (!c.ticker) {
      ASSERT_LE(w.body->angularVelocity, previous) << "drag alone never speeds the wheel up";
      ASSERT_TRUE(w.body->angularVelocity > 0.f || w.body->IsSleeping()) << "nor turns it back";
    }
    previous = w.body->angularVelocity;
  }
  ASSERT_TRUE(w.body->IsSleeping()) << "still turning after a minute at " << w.body->angularVelocity;
  EXPECT_EQ(w.body->angularVelocity, 0.f);
  EXPECT_EQ(w.body->velocity, glm::vec2(0.f));
  if (!c.ticker) {
    // v *= 1 / (1 + dt * drag) each step until under 1 deg/s, then kTimeToSleep more.
    const double slowing = std::log(before / Physics2D::kSleepAngularSpeed) / std::log(1.0 + kStep * c.angularDrag);
    // At 720 degrees per second and a drag of 0.5, each step divides the speed by 1.01, so ln 720
    // / ln 1.01 = 661.2, rounded up to 662 steps, or some 13 seconds, before the rest time starts
    // to count. The slack of 2 covers rounding.
    EXPECT_NEAR(steps, std::ceil(slowing) + Physics2D::kTimeToSleep / kStep, 2.0);
  }

  // Compared exactly afterwards: a sleeping wheel must not creep, or the segment it stopped on
  // could change.
  const float rest = w.body->rotation;
  for (int i = 0; i < 250; ++i) {  // the payout waits on exactly this: it must hold
    Step();
    ASSERT_TRUE(w.body->IsSleeping()) << "woke again " << i << " steps after falling asleep";
  }
  EXPECT_EQ(w.body->rotation, rest);
  EXPECT_EQ(w.body->angularVelocity, 0.f);
  if (c.ticker) {
    EXPECT_TRUE(f.body->IsSleeping());
    EXPECT_NEAR(f.body->rotation, 0.f, 1.f) << "the flap hangs back down between two pegs";
  }
}

INSTANTIATE_TEST_SUITE_P(Physics2D, WheelComesToRest,
                         ::testing::Values(RestCase{"ShortSpinLowDrag", 720.f, 1.1f, 0.5f, false},
                                           RestCase{"LongSpinHighDrag", 720.f, 3.1f, 0.75f, false},
                                           RestCase{"TickerSlowSpin", 300.f, 1.1f, 0.75f, true},
                                           RestCase{"TickerFastSpin", 900.f, 2.f, 0.5f, true},
                                           RestCase{"TickerLongSpin", 600.f, 3.1f, 0.75f, true},
                                           // Slow to settle: it still rocks on a peg as the wheel stops.
                                           RestCase{"SoftTicker", 400.f, 2.f, 0.5f, true, {0.02f, 0.0004f}}),
                         [](const ::testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

// A free body (no collider, no hinge, no drag) keeps its speed, so it sleeps exactly when that
// speed is under both thresholds.
struct ThresholdCase {
  const char* name;
  friend void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }
  glm::vec2 velocity;
  float angularVelocity;
  bool sleeps;
};

class SleepThreshold : public Physics2DTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(SleepThreshold, SleepsAfterTheRestTimeOnlyUnderBothSpeeds) {
  Rigidbody2D& b = Body("drifter", {0.f, 0.f});
  // Cases that sit exactly on a threshold stay awake only if nothing slows them down.
  b.angularDrag = 0.f;
  b.velocity = GetParam().velocity;
  b.angularVelocity = GetParam().angularVelocity;
  // Rounded rather than cut, as the quotient of two floats can land just under a whole number and
  // lose a step.
  const int restSteps = static_cast<int>(std::lround(Physics2D::kTimeToSleep / kStep));
  Step(restSteps - 1);
  EXPECT_FALSE(b.IsSleeping()) << "not before kTimeToSleep";
  // Two steps take it from one short of the rest time to one past it, so the exact step of falling
  // asleep is left open.
  Step(2);
  EXPECT_EQ(b.IsSleeping(), GetParam().sleeps);
  // A much longer wait shows that the state lasts: fast bodies do not doze off later, and sleepers
  // do not wake by themselves.
  Step(100);
  EXPECT_EQ(b.IsSleeping(), GetParam().sleeps);
  if (GetParam().sleeps) {
    // Falling asleep clears the small speed that was left, whereas a body that stays awake keeps
    // its own speed exactly.
    EXPECT_EQ(b.velocity, glm::vec2(0.f));
    EXPECT_EQ(b.angularVelocity, 0.f);
  } else {
    EXPECT_EQ(b.velocity, GetParam().velocity);
    EXPECT_EQ(b.angularVelocity, GetParam().angularVelocity);
  }
}

// A speed equal to the threshold does not count as under it. The negative spin shows that the size
// of the speed matters and not its sign. SlowOnBoth combines two components of 0.007 into a speed
// of about 0.0099, the same as SlowDrift.
INSTANTIATE_TEST_SUITE_P(
    Physics2D, SleepThreshold,
    ::testing::Values(ThresholdCase{"SlowSpin", {0.f, 0.f}, 0.99f, true},
                      ThresholdCase{"SpinAtTheThreshold", {0.f, 0.f}, -Physics2D::kSleepAngularSpeed, false},
                      ThresholdCase{"SlowDrift", {0.f, -0.0099f}, 0.f, true},
                      ThresholdCase{"DriftAtTheThreshold", {Physics2D::kSleepLinearSpeed, 0.f}, 0.f, false},
                      ThresholdCase{"SlowOnBoth", {0.007f, 0.007f}, 0.9f, true}),
    [](const ::testing::TestParamInfo<ThresholdCase>& info) { return std::string(info.param.name); });

// A ball that has fallen asleep, then one thing happens to it.
struct WakeCase {
  const char* name;
  friend void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }
  std::function<void(Physics2DTest&, Rigidbody2D&)> act;
  bool wakes;
};

class Waking : public Physics2DTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(Waking, ASleepingBodyWakesOnlyForWhatShouldMoveIt) {
  Rigidbody2D& sleeper = Ball("sleeper", {0.f, 0.f}, 0.5f);
  Step(20);
  ASSERT_TRUE(sleeper.IsSleeping());
  GetParam().act(*this, sleeper);
  // Checks before the first step, so a body woken at once is caught, and stops as soon as it
  // wakes. Stepping a fixed 100 times instead could miss a body that woke and then fell asleep
  // again.
  StepUntil([&] { return !sleeper.IsSleeping(); }, 100);
  EXPECT_EQ(!sleeper.IsSleeping(), GetParam().wakes);
  if (!GetParam().wakes) {
    // Staying asleep also means not being nudged, so the position must match exactly.
    EXPECT_EQ(sleeper.position, glm::vec2(0.f));
    EXPECT_EQ(sleeper.velocity, glm::vec2(0.f));
  }
}

// Waking comes by a call, by writing the type or a velocity without any call, or by contact with
// something moving. Triggers and very slow contacts are the cases that must leave the sleeper
// alone.
INSTANTIATE_TEST_SUITE_P(
    Physics2D, Waking,
    ::testing::Values(
        WakeCase{"Torque", [](Physics2DTest&, Rigidbody2D& b) { b.AddTorque(1.f); }, true},
        WakeCase{"Force",
                 [](Physics2DTest&, Rigidbody2D& b) {
                   b.AddForce({1.f, 0.f});
                 },
                 true},
        WakeCase{"WakeUp", [](Physics2DTest&, Rigidbody2D& b) { b.WakeUp(); }, true},
        WakeCase{"TypeSwitch", [](Physics2DTest&, Rigidbody2D& b) { b.bodyType = RigidbodyType2D::Kinematic; }, true},
        WakeCase{"VelocitySetByGameCode", [](Physics2DTest&, Rigidbody2D& b) { b.angularVelocity = 30.f; }, true},
        WakeCase{"HitByAMovingBall",
                 [](Physics2DTest& t, Rigidbody2D&) {
                   // The surfaces start 1 apart and close at 2 per second, so the hit comes after
                   // about 25 steps, well inside the limit of 100.
                   t.Ball("hitter", {-2.f, 0.f}, 0.5f).velocity = {2.f, 0.f};
                 },
                 true},
        // Slower than the thresholds: it settles against the sleeper instead of waking it.
        WakeCase{"PressedByACreepingBall",
                 [](Physics2DTest& t, Rigidbody2D&) {
                   // At 0.999 apart with radii adding up to 1, the two already overlap by 0.001,
                   // so they touch from the first step without any travel.
                   t.Ball("creeper", {-0.999f, 0.f}, 0.5f).velocity = {0.005f, 0.f};
                 },
                 false},
        WakeCase{"OverlappedByATrigger",
                 [](Physics2DTest& t, Rigidbody2D&) {
                   // In the 100 steps it moves 4 units, from -2 to 2, so it passes right over the
                   // sleeper and out on the other side.
                   Rigidbody2D& sensor = t.Body("sensor", {-2.f, 0.f}, RigidbodyType2D::Kinematic);
                   sensor.gameObject().AddComponent<CircleCollider2D>(0.5f).isTrigger = true;
                   sensor.velocity = {2.f, 0.f};
                 },
                 false}),
    [](const ::testing::TestParamInfo<WakeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
