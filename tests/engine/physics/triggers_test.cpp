// Trigger reports: enter/stay/exit timing and order, who receives them, which pairs stay
// silent, and colliders that leave or die while reports are being delivered.
#include "tests/engine/physics/physics_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine::testing {
namespace {

using Log = ReportLog;

// The ball starts well away from the gate, is put inside it and is then taken far past it, with
// the log read after each stage. The last three steps must be silent: an exit is told in one step
// and the pair is then forgotten.
TEST_F(PhysicsTest, TriggerPairEntersOnceStaysEachStepAndExitsOnce) {
  Record(Box("gate", {0, 0, 10}, {2, 2, 2}, true));
  GameObject& ball = Ball("ball", {0, 0, 0});
  Record(ball);
  Step();
  EXPECT_EQ(Take(), Log{});

  // The gate is 2 deep around z 10, so it spans 9 to 11, and a centre at 9.5 is inside it whatever
  // the ball's radius.
  ball.transform().SetPosition({0, 0, 9.5f});
  Step();
  EXPECT_EQ(Take(), (Log{"gate Enter ball", "ball Enter gate"})) << "lower serial's side first";
  Step(2);
  // Two steps give two full rounds: both sides of the first step come before either side of the
  // second.
  EXPECT_EQ(Take(), (Log{"gate Stay ball", "ball Stay gate", "gate Stay ball", "ball Stay gate"}));

  ball.transform().SetPosition({0, 0, 20});
  Step();
  EXPECT_EQ(Take(), (Log{"gate Exit ball", "ball Exit gate"}));
  Step(3);
  EXPECT_EQ(Take(), Log{});
}

// The gates span 9 to 11 and 19 to 21, and the ball jumps from one to the other between two steps,
// so a single step ends one pair and begins another. The ball has no recorder, which leaves just
// the gates' own lines.
TEST_F(PhysicsTest, ExitsComeBeforeEntersWithinAStep) {
  Record(Box("gateA", {0, 0, 10}, {2, 2, 2}, true));
  Record(Box("gateB", {0, 0, 20}, {2, 2, 2}, true));
  GameObject& ball = Ball("ball", {0, 0, 10});
  Step();
  // Drops the enter with gateA, so that the next check sees the second step's lines alone.
  Take();
  ball.transform().SetPosition({0, 0, 20});
  Step();
  EXPECT_EQ(Take(), (Log{"gateA Exit ball", "gateB Enter ball"}));
}

// The rigid body sits on player and the collider on its child hitbox. The hitbox gets its side of
// the report first, then player gets the same one. The gate is told of hitbox, the collider's own
// object, and gets no second line about player.
TEST_F(PhysicsTest, BodyObjectGathersTheReportsOfCollidersBelowIt) {
  Record(Box("gate", {0, 0, 10}, {2, 2, 2}, true));
  GameObject& player = world.scene.CreateObject("player");
  player.AddComponent<Rigidbody>().isKinematic = true;
  Record(player);
  Record(Sphere("hitbox", {0, 0, 0}, 0.5f, true, &player.transform()));
  // Checks the link the rest depends on: the child's collider has to resolve to the body on its
  // parent, or player would have no claim to its reports.
  EXPECT_EQ(player.transform().GetChild(0)->gameObject().GetComponent<Collider>()->attachedRigidbody(),
            player.GetComponent<Rigidbody>());

  // The hitbox has no offset from player, so moving the parent carries it to z 10, the middle of
  // the gate.
  player.transform().SetPosition({0, 0, 10});
  Step();
  EXPECT_EQ(Take(), (Log{"gate Enter hitbox", "hitbox Enter gate", "player Enter gate"}));
  player.transform().SetPosition({0, 0, 30});
  Step();
  EXPECT_EQ(Take(), (Log{"gate Exit hitbox", "hitbox Exit gate", "player Exit gate"}));
}

// A sphere of radius 1 and a unit box share one centre, both triggers below one kinematic body.
// Both colliders and the body's object are recorded, so a report to any of the three would show.
TEST_F(PhysicsTest, CollidersOfOneBodyNeverMeetEachOther) {
  GameObject& player = world.scene.CreateObject("player");
  player.AddComponent<Rigidbody>().isKinematic = true;
  Record(player);
  Record(Sphere("a", {0, 0, 0}, 1.f, true, &player.transform()));
  Record(Box("b", {0, 0, 0}, {1, 1, 1}, true, &player.transform()));
  Step(2);
  EXPECT_EQ(Take(), Log{});
}

// Each case builds a pair that overlaps but must stay silent.
struct SilentCase {
  const char* name;
  // GoogleTest finds this by argument-dependent lookup and puts the case name in its messages;
  // without it, the struct would be printed as raw bytes.
  friend void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }
  // Runs after both objects are built and recorded but before the first step, so the pair has not
  // been reported yet and owes no exit.
  std::function<void(PhysicsTest&, GameObject& gate, GameObject& ball)> setUp;
};

class SilentPairs : public PhysicsTest, public ::testing::WithParamInterface<SilentCase> {};

// The gate spans -1 to 1 and the ball's centre is at 0.5, so the shapes overlap and silence has to
// come from setUp. Three steps would also show an enter that came late.
TEST_P(SilentPairs, OverlapReportsNothing) {
  GameObject& gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
  GameObject& ball = Ball("ball", {0, 0, 0.5f});
  Record(gate);
  Record(ball);
  GetParam().setUp(*this, gate, ball);
  Step(3);
  EXPECT_EQ(Take(), Log{});
}

INSTANTIATE_TEST_SUITE_P(Physics, SilentPairs,
                         ::testing::Values(SilentCase{"TwoStaticTriggers",
                                                      [](PhysicsTest&, GameObject&, GameObject& ball) {
                                                        // With its body off the ball counts as static, like
                                                        // the gate, and two static colliders make no pair.
                                                        ball.GetComponent<Rigidbody>()->SetEnabled(false);
                                                      }},
                                           SilentCase{"StaticTriggerOnStaticSolid",
                                                      [](PhysicsTest&, GameObject&, GameObject& ball) {
                                                        ball.GetComponent<Rigidbody>()->SetEnabled(false);
                                                        // Makes the ball solid, unlike the case above: a
                                                        // trigger against a solid is silent too while
                                                        // neither has a working body.
                                                        ball.GetComponent<Collider>()->SetTrigger(false);
                                                      }},
                                           SilentCase{"DisabledCollider",
                                                      [](PhysicsTest&, GameObject&, GameObject& ball) {
                                                        ball.GetComponent<Collider>()->SetEnabled(false);
                                                      }},
                                           SilentCase{"InactiveObject", [](PhysicsTest&, GameObject& gate,
                                                                           GameObject&) { gate.SetActive(false); }},
                                           SilentCase{"InactiveParent",
                                                      [](PhysicsTest& t, GameObject& gate, GameObject&) {
                                                        GameObject& parent = t.world.scene.CreateObject("track");
                                                        gate.transform().SetParent(&parent.transform());
                                                        // The gate's own active flag is left alone; it drops
                                                        // out because its parent is inactive.
                                                        parent.SetActive(false);
                                                      }},
                                           SilentCase{"IgnoredLayers",
                                                      [](PhysicsTest& t, GameObject& gate, GameObject& ball) {
                                                        gate.SetLayer(9);
                                                        ball.SetLayer(8);
                                                        // The gate is on 9 and the ball on 8, so the rule
                                                        // covers this pair, while the shapes, bodies and
                                                        // trigger flags stay as they were.
                                                        t.world.physics.IgnoreLayerCollision(9, 8);
                                                      }}),
                         [](const ::testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });

// Changes made between steps, with no rigid body involved on the changed side, must reach the
// next step.
struct ChangeCase {
  const char* name;
  friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
  // Applied after one step has already seen the pair apart, so a shape or pose remembered from
  // that step would make the test fail.
  std::function<void(PhysicsTest&, GameObject& gate, GameObject& ball)> change;
};

class ShapeChanges : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {};

// A gap of 1.25 lies between the gate and the ball, so the enter can come from the change alone.
// The ball has no recorder, hence the single line.
TEST_P(ShapeChanges, TakeEffectAtTheNextStep) {
  Record(Box("gate", {0, 0, 0}, {6, 2, 0.5f}, true));  // z from -0.25 to 0.25
  Ball("ball", {0, 0, 2}, 0.5f);                       // z from 1.5 to 2.5
  Step();
  // Stops the test here if the pair already overlaps, as the change would then prove nothing.
  ASSERT_EQ(Take(), Log{});
  GetParam().change(*this, *world.scene.Find("gate"), *world.scene.Find("ball"));
  Step();
  EXPECT_EQ(Take(), Log{"gate Enter ball"});
}

INSTANTIATE_TEST_SUITE_P(Physics, ShapeChanges,
                         ::testing::Values(ChangeCase{"MoveStaticGate",
                                                      [](PhysicsTest&, GameObject& g, GameObject&) {
                                                        // The gate now spans 1.25 to 1.75 and cuts into the
                                                        // ball, which begins at 1.5.
                                                        g.transform().SetPosition({0, 0, 1.5f});
                                                      }},
                                           ChangeCase{"TurnStaticGate",
                                                      [](PhysicsTest&, GameObject& g, GameObject&) {
                                                        // A quarter turn about y swings the 6-unit side
                                                        // along z: the gate reaches from -3 to 3 with its
                                                        // position unchanged.
                                                        g.transform().SetEulerAngles({0, 90, 0});
                                                      }},
                                           ChangeCase{"MoveParentOfStaticGate",
                                                      [](PhysicsTest& t, GameObject& g, GameObject&) {
                                                        GameObject& parent = t.world.scene.CreateObject("section");
                                                        g.transform().SetParent(&parent.transform());
                                                        // Moves the gate through its parent, which must
                                                        // count as much as a write to its own Transform.
                                                        parent.transform().SetPosition({0, 0, 1.5f});
                                                      }},
                                           ChangeCase{"GrowBox",
                                                      [](PhysicsTest&, GameObject& g, GameObject&) {
                                                        // A depth of 4 about the same centre spans -2 to 2,
                                                        // past the ball's near side at 1.5.
                                                        g.GetComponent<BoxCollider>()->SetSize({6, 2, 4});
                                                      }},
                                           ChangeCase{"ShiftBoxCentre",
                                                      [](PhysicsTest&, GameObject& g, GameObject&) {
                                                        // No Transform changes here: the offset alone puts
                                                        // the shape at 1.25 to 1.75, so watching Transforms
                                                        // would not be enough.
                                                        g.GetComponent<Collider>()->SetCenter({0, 0, 1.5f});
                                                      }},
                                           ChangeCase{"GrowSphere",
                                                      [](PhysicsTest&, GameObject&, GameObject& b) {
                                                        // Radius 2 about z 2 spans 0 to 4, which reaches the
                                                        // gate's side at 0.25.
                                                        b.GetComponent<SphereCollider>()->SetRadius(2);
                                                      }}),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// How a collider can leave while overlapping, and come back.
struct LeaveCase {
  const char* name;
  friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
  std::function<void(GameObject& ball)> leave;
  // Has to undo leave fully, because the test expects the same overlap again without moving the
  // ball.
  std::function<void(GameObject& ball)> comeBack;
};

class LeavingPairs : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

// The ball stays where it is, so just its taking part changes. Coming back must give Enter and not
// Stay, which shows that the old pair was dropped and not merely muted.
TEST_P(LeavingPairs, LeavingDropsThePairSilentlyAndComingBackEntersAgain) {
  Record(Box("gate", {0, 0, 0}, {2, 2, 2}, true));
  GameObject& ball = Ball("ball", {0, 0, 0});
  Record(ball);
  Step();
  ASSERT_EQ(Take(), (Log{"gate Enter ball", "ball Enter gate"}));

  GetParam().leave(ball);
  Step(2);
  EXPECT_EQ(Take(), Log{}) << "no exit for a collider that left";

  GetParam().comeBack(ball);
  Step();
  EXPECT_EQ(Take(), (Log{"gate Enter ball", "ball Enter gate"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, LeavingPairs,
    ::testing::Values(LeaveCase{"DisableCollider", [](GameObject& b) { b.GetComponent<Collider>()->SetEnabled(false); },
                                [](GameObject& b) { b.GetComponent<Collider>()->SetEnabled(true); }},
                      LeaveCase{"DeactivateObject", [](GameObject& b) { b.SetActive(false); },
                                [](GameObject& b) { b.SetActive(true); }}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// The gate is recorded and still alive, so an exit sent to the survivor would appear. The count of
// 1 shows that the ball's collider has also left the physics world.
TEST_F(PhysicsTest, DestroyedColliderLeavesWithoutExit) {
  Record(Box("gate", {0, 0, 0}, {2, 2, 2}, true));
  GameObject& ball = Ball("ball", {0, 0, 0});
  Step();
  Take();
  world.scene.Destroy(ball);
  Step(2);
  EXPECT_EQ(Take(), Log{});
  EXPECT_EQ(world.physics.colliderCount(), 1);
}

// An earlier callback of the same delivery kills a collider that later reports involve.
struct KillCase {
  const char* name;
  friend void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }
  // Gets the scene as well as the object, since some kills go through the scene and others through
  // the object itself.
  std::function<void(Scene&, GameObject&)> kill;
};

class KilledDuringDelivery : public PhysicsTest, public ::testing::WithParamInterface<KillCase> {};

// One step begins two pairs, and the gate's callback about first kills second while second's enter
// is still waiting in the same delivery. Both sides of that enter must be dropped, yet first still
// gets its own side.
TEST_P(KilledDuringDelivery, LaterReportsOfTheDeadColliderAreSkipped) {
  GameObject& gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
  PhysicsRecorder& gateRecorder = Record(gate);
  GameObject& first = Ball("first", {0, 0, -0.6f});
  GameObject& second = Ball("second", {0, 0, 0.6f});  // apart from `first`: both meet only the gate
  Record(first);
  Record(second);
  // The id is kept and not a reference, so that the callback can ask through Resolve whether the
  // object still exists.
  const ObjectId secondId = second.id();
  gateRecorder.onEnter = [&](Collider& other) {
    if (other.gameObject().name() != "first") return;
    if (GameObject* victim = world.scene.Resolve(secondId)) GetParam().kill(world.scene, *victim);
  };
  Step();
  EXPECT_EQ(Take(), (Log{"gate Enter first", "first Enter gate"}));
  Step(2);
  // The killed pair leaves neither a stay nor an exit in later steps.
  EXPECT_EQ(Take(), (Log{"gate Stay first", "first Stay gate", "gate Stay first", "first Stay gate"}));
}

// The gate's side comes first, and its callback kills the ball before the ball's side is due.
// Whether a collider is still there must therefore be checked before each side, not once per
// report.
TEST_P(KilledDuringDelivery, TheOtherSideOfTheSameReportIsSkipped) {
  GameObject& gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
  PhysicsRecorder& gateRecorder = Record(gate);
  GameObject& ball = Ball("ball", {0, 0, 0});
  Record(ball);
  gateRecorder.onEnter = [&](Collider& other) { GetParam().kill(world.scene, other.gameObject()); };
  Step();
  EXPECT_EQ(Take(), (Log{"gate Enter ball"}));
  Step();
  EXPECT_EQ(Take(), Log{});
}

// Each kill runs through both tests above. They range from removing the whole object, through
// removing its collider alone, to switching either off while it still exists.
INSTANTIATE_TEST_SUITE_P(
    Physics, KilledDuringDelivery,
    ::testing::Values(
        KillCase{"Destroy", [](Scene& s, GameObject& o) { s.Destroy(o); }},
        KillCase{"DestroyImmediate", [](Scene& s, GameObject& o) { s.DestroyImmediate(o); }},
        KillCase{"DestroyCollider", [](Scene& s, GameObject& o) { s.Destroy(*o.GetComponent<Collider>()); }},
        KillCase{"Deactivate", [](Scene&, GameObject& o) { o.SetActive(false); }},
        KillCase{"DisableCollider", [](Scene&, GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

// The gate's first recorder destroys its own object from inside the callback. A second gate line
// would mean that delivery went on to a component of the dead object, and a ball line that it
// reported a dead collider.
TEST_F(PhysicsTest, ACallbackMayDestroyItsOwnObjectAtOnce) {
  GameObject& gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
  PhysicsRecorder& gateRecorder = Record(gate);
  Record(gate);  // a second recorder on the object that dies under the first
  Record(Ball("ball", {0, 0, 0}));
  gateRecorder.onEnter = [&](Collider&) { world.scene.DestroyImmediate(gate); };
  Step();
  EXPECT_EQ(Take(), (Log{"gate Enter ball"}));
  // The ball's collider is the one left.
  EXPECT_EQ(world.physics.colliderCount(), 1);
}

// Being enabled is a matter for each component: the gate's recorder is off but its collider is on,
// so the pair still forms and the ball is told.
TEST_F(PhysicsTest, DisabledRecipientComponentGetsNothingButItsColliderStillCounts) {
  Record(Box("gate", {0, 0, 0}, {2, 2, 2}, true)).SetEnabled(false);
  GameObject& ball = Ball("ball", {0, 0, 0});
  Record(ball);
  Step();
  EXPECT_EQ(Take(), (Log{"ball Enter gate"}));
}

}  // namespace
}  // namespace engine::testing
