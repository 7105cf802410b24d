// 2D reports: which pairs meet, who is told (the collider's object and its body's object,
// once each), what a Collision2D says from each side, silence when a collider leaves, and
// callbacks that destroy what later callbacks would have touched.
#include "tests/engine/physics2d/physics2d_fixture.h"

#include "engine/scene/scene.h"

#include <optional>
#include <ostream>

namespace engine::testing {
namespace {

// Ball and shape both start with their front at x = -0.75 and the wall's face is at -0.1. The same
// gap of 0.65 at the same speed makes both arrive in the same step, after about 0.13 seconds, so
// one batch of reports holds both hits.
TEST_F(Physics2DTest, CollisionIsToldToTheColliderAndItsBodyWithNormalsTowardsEachSide) {
  GameObject& wall = Wall("wall", {0.f, 0.f}, {0.2f, 4.f});
  Recorder2D& wallLog = Record(wall);
  Rigidbody2D& ball = Ball("ball", {-1.f, 0.5f}, 0.25f);
  ball.velocity = {5.f, 0.f};
  Recorder2D& ballLog = Record(ball);
  // A body whose collider sits on a child: both objects hear, the body's once.
  Rigidbody2D& carrier = Body("carrier", {-1.f, -0.5f});
  carrier.velocity = {5.f, 0.f};
  GameObject& shape = Child(world, "shape", carrier.gameObject(), {0.f, 0.f});
  shape.AddComponent<CircleCollider2D>(0.25f);
  Record(carrier);
  Record(shape);

  StepUntil([&] { return !log.empty(); }, 50);
  // The order follows creation: the wall was made first, so its side is told first in each pair,
  // and the ball's pair precedes the shape's. The shape's side tells the collider's object before
  // the body's object.
  EXPECT_EQ(Take(), (ReportLog{"wall Begin ball", "ball Begin wall", "wall Begin shape", "shape Begin wall",
                               "carrier Begin wall"}));
  ASSERT_EQ(ballLog.begins.size(), 1u);
  // This refers into the recorder's vector, which may reallocate when another collision is added,
  // so it is read before stepping on.
  const Collision2D& seenByBall = ballLog.begins[0];
  EXPECT_EQ(seenByBall.collider, ball.gameObject().GetComponent<Collider2D>());
  EXPECT_EQ(seenByBall.otherCollider, wall.GetComponent<Collider2D>());
  EXPECT_EQ(seenByBall.otherRigidbody, nullptr) << "the wall has no body";
  EXPECT_NEAR(seenByBall.normal.x, -1.f, 1e-5f) << "from the wall towards the ball";
  EXPECT_NEAR(seenByBall.normal.y, 0.f, 1e-5f);
  EXPECT_NEAR(seenByBall.point.x, -0.1f, 0.02f) << "halfway into the overlap of the substep it began";
  EXPECT_NEAR(seenByBall.point.y, 0.5f, 1e-4f);
  ASSERT_EQ(wallLog.begins.size(), 2u);
  EXPECT_EQ(wallLog.begins[0].otherRigidbody, &ball);
  EXPECT_NEAR(wallLog.begins[0].normal.x, 1.f, 1e-5f) << "from the ball towards the wall";
  // The collider sits on the child, yet the body named is the carrier above it.
  EXPECT_EQ(wallLog.begins[1].otherRigidbody, &carrier);

  Step(50);
  EXPECT_EQ(Take(), ReportLog{}) << "resting against the wall begins nothing more";
  // The wall's face at -0.1 less the radius of 0.25 puts the resting centre at -0.35; contacts may
  // settle with an error up to the slop.
  EXPECT_NEAR(ball.position.x, -0.35f, Physics2D::kContactSlop) << "stopped at the wall, not through it";
}

// Two overlapping circles "a" and "b", each on a body of the given type (none: bodiless).
struct Side {
  std::optional<RigidbodyType2D> body;
  bool trigger = false;
};
// The expected reports are compared in order, with a's before b's because a is created first.
struct PairCase {
  const char* name;
  friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }
  Side a;
  Side b;
  ReportLog reports;
};

// Physics2DTest is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WhichPairsMeet : public Physics2DTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(WhichPairsMeet, OnlyPairsThatCanMoveEachOtherReport) {
  // Centres 0.6 apart with radii of 0.5 overlap by 0.4 from the start, so a single step is enough
  // to show whether the pair reports.
  for (const auto& [name, side, x] : {std::tuple{"a", GetParam().a, 0.f}, std::tuple{"b", GetParam().b, 0.6f}}) {
    GameObject* object;
    if (side.body) {
      object = &Body(name, {x, 0.f}, *side.body).gameObject();
    } else {
      object = &world.scene.CreateObject(name);
      object->transform().SetLocalPosition({x, 0.f, 0.f});
    }
    // The flag is set before the first step, so the pair never exists as a solid one.
    object->AddComponent<CircleCollider2D>(0.5f).isTrigger = side.trigger;
    Record(*object);
  }
  Step();
  EXPECT_EQ(Take(), GetParam().reports);
}

using T = RigidbodyType2D;
// Two solid colliders report only if at least one is on a dynamic body. Once either is a trigger,
// a kinematic body is enough as well. A bodiless collider counts like a static one, so two sides
// that are static or bodiless stay silent even with triggers.
INSTANTIATE_TEST_SUITE_P(
    Physics2D, WhichPairsMeet,
    ::testing::Values(PairCase{"DynamicOnBodiless", {T::Dynamic}, {}, {"a Begin b", "b Begin a"}},
                      PairCase{"DynamicOnKinematic", {T::Dynamic}, {T::Kinematic}, {"a Begin b", "b Begin a"}},
                      PairCase{"KinematicOnStatic", {T::Kinematic}, {T::Static}, {}},
                      PairCase{"KinematicOnKinematic", {T::Kinematic}, {T::Kinematic}, {}},
                      PairCase{"StaticOnBodiless", {T::Static}, {}, {}},
                      PairCase{"KinematicTriggerOnBodiless", {T::Kinematic, true}, {}, {"a Enter b", "b Enter a"}},
                      PairCase{"StaticTriggerOnDynamic", {T::Static, true}, {T::Dynamic}, {"a Enter b", "b Enter a"}},
                      PairCase{"TwoTriggers", {T::Dynamic, true}, {T::Dynamic, true}, {"a Enter b", "b Enter a"}},
                      PairCase{"StaticTriggerOnStatic", {T::Static, true}, {T::Static}, {}},
                      PairCase{"BodilessTriggers", {std::nullopt, true}, {std::nullopt, true}, {}}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// The child's circle overlaps the body's own by 0.7 and the box is a trigger, so both a solid and
// a trigger pair would report here if colliders of one body were matched.
TEST_F(Physics2DTest, CollidersOnOneBodyNeverMeet) {
  Rigidbody2D& body = Ball("body", {0.f, 0.f}, 0.5f);
  body.gameObject().AddComponent<BoxCollider2D>(glm::vec2(1.f)).isTrigger = true;
  GameObject& child = Child(world, "child", body.gameObject(), {0.3f, 0.f});
  child.AddComponent<CircleCollider2D>(0.5f);
  Record(body);
  Record(child);
  Step(5);
  EXPECT_EQ(Take(), ReportLog{});
  EXPECT_EQ(body.position, glm::vec2(0.f)) << "nor push each other";
}

TEST_F(Physics2DTest, ColliderThatLeavesEndsItsPairsSilentlyAndEntersAfreshOnReturn) {
  Rigidbody2D& sensor = Body("sensor", {0.f, 0.f}, RigidbodyType2D::Kinematic);
  Collider2D& zone = sensor.gameObject().AddComponent<BoxCollider2D>(glm::vec2(2.f));
  zone.isTrigger = true;
  Record(sensor);
  GameObject& coin = Wall("coin", {0.5f, 0.f}, glm::vec2(0.2f));
  Record(coin);
  Step();
  EXPECT_EQ(Take(), (ReportLog{"sensor Enter coin", "coin Enter sensor"}));

  // A step runs while the collider is off, so that the pair really ends. The list below has two
  // fresh rounds of Enter, one for each return, and no Exit between them.
  zone.SetEnabled(false);
  Step();
  zone.SetEnabled(true);
  Step();
  coin.SetActive(false);
  Step();
  coin.SetActive(true);
  Step();
  EXPECT_EQ(Take(), (ReportLog{"sensor Enter coin", "coin Enter sensor", "sensor Enter coin", "coin Enter sensor"}));

  // Moving apart while both colliders stay active does report an Exit, unlike being disabled.
  coin.transform().SetLocalPosition({5.f, 0.f, 0.f});  // a bodiless collider is read each step
  Step();
  EXPECT_EQ(Take(), (ReportLog{"sensor Exit coin", "coin Exit sensor"}));
  coin.transform().SetLocalPosition({0.5f, 0.f, 0.f});
  Step();
  // Throws away the Enter of the coin's return, so that the last check sees only what its
  // destruction brings.
  Take();
  world.scene.Destroy(coin);  // marked now, removed at the end of the frame
  Step(2);
  EXPECT_EQ(Take(), ReportLog{});
}

// A wall is hit by two balls in the same step; a callback destroys something on the way.
struct DestroyCase {
  const char* name;
  friend void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }
  const char* hooked;  // whose first report acts
  // Runs inside the collision callback, while reports of the same step are still waiting to be
  // told.
  std::function<void(Physics2DTest&)> act;
  ReportLog reports;
};

class DestroyedInACallback : public Physics2DTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyedInACallback, LaterReportsOfTheDeadVanishAndTheRestGoOn) {
  GameObject& wall = Wall("wall", {0.f, 0.f}, {0.2f, 4.f});
  Rigidbody2D& first = Ball("first", {-1.f, 0.5f}, 0.25f);
  Rigidbody2D& second = Ball("second", {-1.f, -0.5f}, 0.25f);
  first.velocity = second.velocity = {5.f, 0.f};
  Record(wall);
  Record(first);
  Record(second);
  // Unless something is destroyed in between, "first Begin wall" is therefore logged twice.
  Record(first).onBegin = [](const Collision2D&) {};  // a second listener on the same object
  bool acted = false;
  world.scene.Find(GetParam().hooked)->GetComponent<Recorder2D>()->onBegin = [&](const Collision2D&) {
    // The wall hears both balls in one step, so without this guard its act would run twice and
    // look for an object it has already destroyed.
    if (!std::exchange(acted, true)) GetParam().act(*this);
  };
  // The condition is checked between whole steps, so the log also holds the reports told after the
  // act.
  StepUntil([&] { return acted; }, 50);
  EXPECT_EQ(Take(), GetParam().reports);
  Step(20);
  EXPECT_EQ(Take(), ReportLog{}) << "the world goes on, and nothing is told twice";
}

// Each list is the full run of five reports (wall, first, first again, wall, second) less those
// silenced by the act. Destroying "first" at once drops both of its own, while the second ball's
// pair goes on. Marking the wall for the end of the frame already silences the rest, although it
// still exists. In the last case "second" acts on the final report, so the full run appears.
INSTANTIATE_TEST_SUITE_P(
    Physics2D, DestroyedInACallback,
    ::testing::Values(
        DestroyCase{"OtherSideAtOnce",
                    "wall",
                    [](Physics2DTest& t) { t.world.scene.DestroyImmediate(*t.world.scene.Find("first")); },
                    {"wall Begin first", "wall Begin second", "second Begin wall"}},
        DestroyCase{"ItselfAtTheEndOfTheFrame",
                    "wall",
                    [](Physics2DTest& t) { t.world.scene.Destroy(*t.world.scene.Find("wall")); },
                    {"wall Begin first"}},
        DestroyCase{"TheWallAtOnce",
                    "first",
                    [](Physics2DTest& t) { t.world.scene.DestroyImmediate(*t.world.scene.Find("wall")); },
                    {"wall Begin first", "first Begin wall"}},
        DestroyCase{"NextListenerOnItsObject",
                    "first",
                    [](Physics2DTest& t) {
                      // Index 1 is the extra listener; only that component goes, so the object's
                      // other reports are unaffected.
                      t.world.scene.Destroy(*t.world.scene.Find("first")->GetComponents<Recorder2D>()[1]);
                    },
                    {"wall Begin first", "first Begin wall", "wall Begin second", "second Begin wall"}},
        DestroyCase{
            "ItsBodyAtOnce",
            "second",
            [](Physics2DTest& t) { t.world.scene.DestroyImmediate(*t.world.scene.Find("second")); },
            {"wall Begin first", "first Begin wall", "first Begin wall", "wall Begin second", "second Begin wall"}}),
    [](const ::testing::TestParamInfo<DestroyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
