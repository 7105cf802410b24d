// The ticker: a sprung flap hinged above the rim is knocked aside by each peg and springs
// back to its rest angle; each peg that reaches it begins exactly one collision; its trigger
// enters and leaves each segment sensor once; limits and a hinge to a moving body hold.
#include "tests/engine/physics2d/physics2d_fixture.h"

#include <algorithm>
#include <ostream>

namespace engine::testing {
namespace {

struct SpringCase {
  const char* name;
  friend void PrintTo(const SpringCase& c, std::ostream* os) { *os << c.name; }
  FlapDesc flap;
};

class FlapSpring : public Physics2DTest, public ::testing::WithParamInterface<SpringCase> {};

TEST_P(FlapSpring, PegPushesTheFlapAsideAndTheSpringBringsItBackToRest) {
  const float rest = GetParam().flap.restAngle;
  Wheel w = MakeWheel(world, {.pegs = 1, .startDegrees = -30.f});  // the peg 120 degrees before the flap
  w.body->inertia = 5000.f;                                        // heavy: no knock slows it much
  w.body->angularDrag = 0.f;
  Flap f = MakeFlap(world, GetParam().flap);
  Step(100);
  ASSERT_NEAR(f.body->rotation, rest, 0.5f);

  w.body->AddTorque(SpinTorque(*w.body, 120.f));
  float lowest = rest;
  float drift = 0.f;
  while (w.body->rotation < 150.f) {  // until the peg is 30 degrees past the flap
    Step();
    lowest = std::min(lowest, f.body->rotation);
    drift = std::max(drift, glm::length(FlapTop(*f.body) - kHingePoint));
  }
  EXPECT_LT(lowest, rest - 20.f) << "the peg, turning counter-clockwise, swings the flap's tip to the left";
  w.body->bodyType = RigidbodyType2D::Static;  // stop the wheel before the peg comes round again
  StepUntil([&] { return f.body->IsSleeping(); }, 250);
  EXPECT_TRUE(f.body->IsSleeping());
  EXPECT_NEAR(f.body->rotation, rest, 0.5f);
  drift = std::max(drift, glm::length(FlapTop(*f.body) - kHingePoint));
  EXPECT_LT(drift, 5e-3f) << "the hinge holds the flap's top";
}

INSTANTIATE_TEST_SUITE_P(Physics2D, FlapSpring,
                         ::testing::Values(SpringCase{"Default", {}}, SpringCase{"TiltedRest", {.restAngle = 10.f}},
                                           // Far too stiff for an explicit spring, even at a substep.
                                           SpringCase{"Stiff", {.springPerDegree = 50.f, .damping = 0.05f}}),
                         [](const ::testing::TestParamInfo<SpringCase>& info) { return std::string(info.param.name); });

struct TickCase {
  const char* name;
  friend void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }
  int pegs;
  float degreesPerSecond;
  FlapDesc flap;
};

class PegTicks : public Physics2DTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(PegTicks, EachPegBeginsOneCollisionPerRevolution) {
  const TickCase& c = GetParam();
  const float spacing = 360.f / static_cast<float>(c.pegs);
  // Peg 0 half a spacing past the flap; turning counter-clockwise, the last peg comes first.
  const float start = 90.f + spacing * 0.5f;
  Wheel w = MakeWheel(world, {.pegs = c.pegs, .startDegrees = start});
  w.body->inertia = 50.f;
  w.body->angularDrag = 0.f;
  Flap f = MakeFlap(world, c.flap);
  Record(*w.object);
  Record(*f.object);
  Step();
  w.body->AddTorque(SpinTorque(*w.body, c.degreesPerSecond));
  StepUntil([&] { return w.body->rotation >= start + 360.f; }, 500);
  ASSERT_GE(w.body->rotation, start + 360.f) << "the wheel stalled";

  ReportLog expected;
  for (int i = c.pegs - 1; i >= 0; --i) {
    // The peg was made first, so its side hears first: its collider's object has no recorder,
    // its body's object (the wheel) does.
    expected.push_back("wheel Begin flap");
    expected.push_back("flap Begin peg" + std::to_string(i));
  }
  EXPECT_EQ(Take(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Physics2D, PegTicks,
    ::testing::Values(TickCase{"OnePeg", 1, 120.f, {}}, TickCase{"ThreePegs", 3, 120.f, {}},
                      TickCase{"EightPegs", 8, 120.f, {}}, TickCase{"TwelvePegs", 12, 120.f, {}},
                      // A rim point moves 0.48 per step here, more than a peg and the flap are wide.
                      TickCase{"FastWheelStiffFlap", 12, 720.f, {.springPerDegree = 2.f, .damping = 0.08f}}),
    [](const ::testing::TestParamInfo<TickCase>& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, TickerEntersAndLeavesEverySegmentOnceInTurn) {
  const int segments = 12;
  // The ticker starts in the middle of segment 3 (centred at 105 degrees on the wheel).
  Wheel w = MakeWheel(world, {.segments = segments, .startDegrees = -15.f});
  w.body->angularDrag = 0.f;
  Flap f = MakeFlap(world, {.ticker = true});
  Record(*f.ticker);
  Step();
  ReportLog expected{"ticker Enter wheel", "ticker Enter segment3"};  // inside the disc all along
  EXPECT_EQ(Take(), expected);

  w.body->AddTorque(SpinTorque(*w.body, 180.f));
  StepUntil([&] { return w.body->rotation >= 345.f; }, 500);
  // Counter-clockwise, the segments pass the ticker in falling order.
  expected.clear();
  for (int k = 0; k < segments; ++k) {
    const int leaving = (3 - k + segments) % segments;
    expected.push_back("ticker Exit segment" + std::to_string(leaving));
    expected.push_back("ticker Enter segment" + std::to_string((leaving - 1 + segments) % segments));
  }
  EXPECT_EQ(Take(), expected);
}

TEST_F(Physics2DTest, LimitsHoldTheFlapAgainstATorqueAndTheSpringStillReturnsIt) {
  Flap f = MakeFlap(world);
  f.hinge->useLimits = true;
  f.hinge->lowerAngle = -25.f;
  f.hinge->upperAngle = 15.f;
  Step();
  struct Push {
    float torque;
    float limit;
  };
  for (const Push push : {Push{-5.f, -25.f}, Push{5.f, 15.f}}) {  // the spring alone would stop it at 50 degrees
    float furthest = 0.f;
    for (int i = 0; i < 50; ++i) {
      f.body->AddTorque(push.torque);
      Step();
      furthest = push.limit < 0.f ? std::min(furthest, f.body->rotation) : std::max(furthest, f.body->rotation);
    }
    EXPECT_NEAR(f.body->rotation, push.limit, 0.5f) << "pressed against the limit";
    EXPECT_NEAR(furthest, push.limit, 1.f) << "never far past it";
  }
  StepUntil([&] { return f.body->IsSleeping(); }, 250);
  EXPECT_NEAR(f.body->rotation, 0.f, 0.5f);
  EXPECT_LT(glm::length(FlapTop(*f.body) - kHingePoint), 5e-3f);
}

TEST_F(Physics2DTest, HingeToAMovingBodyCarriesTheFlapAndMeasuresItsAngleFromThatBody) {
  Rigidbody2D& carrier = Body("carrier", {0.f, 0.f}, RigidbodyType2D::Kinematic);
  carrier.velocity = {1.f, 0.5f};
  carrier.angularVelocity = 20.f;
  Flap f = MakeFlap(world);
  f.hinge->connectedBody = &carrier;
  f.hinge->connectedAnchor = kHingePoint;  // in the carrier's frame, which starts at the world's
  f.hinge->springTorquePerDegree = 0.2f;   // stiff enough to follow the turn closely
  f.hinge->springDamping = 0.005f;
  Step(100);
  const glm::vec2 pin = carrier.position + glm::vec2(glm::rotate(glm::mat4(1.f), glm::radians(carrier.rotation),
                                                                 glm::vec3(0.f, 0.f, 1.f)) *
                                                     glm::vec4(kHingePoint, 0.f, 1.f));
  EXPECT_NEAR(carrier.rotation, 40.f, 1e-3f);
  EXPECT_LT(glm::length(FlapTop(*f.body) - pin), 5e-3f) << "the top rides on the carrier's anchor";
  EXPECT_NEAR(f.body->rotation, carrier.rotation, 2.f) << "the spring holds the flap at rest against the carrier";
}

}  // namespace
}  // namespace engine::testing
