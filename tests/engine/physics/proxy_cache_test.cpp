// The step re-reads a static collider only when the scene or a setter tells it of a change,
// and sweeps a static collider only against colliders with a body. Changes that reach a
// collider only through its parents, every kind of news about a static collider, and pairs
// spread among many static neighbours must still come out exactly as if everything were
// recomputed each step.
#include "tests/engine/physics/physics_fixture.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace engine::testing {
namespace {

using Log = ReportLog;

struct CachedCase {
  const char* name;
  friend void PrintTo(const CachedCase& c, std::ostream* os) { *os << c.name; }
  // Builds the gate (any hierarchy) before the first step, then moves it onto the ball.
  std::function<GameObject&(PhysicsTest&)> build;
  std::function<void(PhysicsTest&, GameObject& gate)> change;
};

class CachedShapes : public PhysicsTest, public ::testing::WithParamInterface<CachedCase> {};

TEST_P(CachedShapes, FollowChangesThatArriveThroughTheHierarchy) {
  Ball("ball", {0, 0, 5}, 0.5f);
  GameObject& gate = GetParam().build(*this);
  Record(gate);
  Step(2);  // shapes cached
  ASSERT_EQ(Take(), Log{});
  GetParam().change(*this, gate);
  Step();
  EXPECT_EQ(Take(), Log{"gate Enter ball"});
  Step();
  EXPECT_EQ(Take(), Log{"gate Stay ball"}) << "an unmoved shape stays where it was";
}

INSTANTIATE_TEST_SUITE_P(
    Physics, CachedShapes,
    ::testing::Values(CachedCase{"MovedGrandparent",
                                 [](PhysicsTest& t) -> GameObject& {
                                   GameObject& top = t.world.scene.CreateObject("top");
                                   GameObject& mid = t.world.scene.CreateObject("mid", &top.transform());
                                   return t.Box("gate", {0, 0, 0}, {2, 2, 2}, true, &mid.transform());
                                 },
                                 [](PhysicsTest& t, GameObject&) {
                                   t.world.scene.Find("top")->transform().SetPosition({0, 0, 5});
                                 }},
                      CachedCase{
                          "TurnedParentSwingsAnOffsetChild",
                          [](PhysicsTest& t) -> GameObject& {
                            GameObject& pivot = t.world.scene.CreateObject("pivot");
                            GameObject& gate = t.Box("gate", {0, 0, 0}, {1, 1, 1}, true, &pivot.transform());
                            gate.transform().SetLocalPosition({-5, 0, 0});  // 5 to the left, swung to +z by a yaw of 90
                            return gate;
                          },
                          [](PhysicsTest& t, GameObject&) {
                            t.world.scene.Find("pivot")->transform().SetEulerAngles({0, 90, 0});
                          }},
                      CachedCase{"ReparentedKeepingLocalPose",
                                 [](PhysicsTest& t) -> GameObject& {
                                   t.world.scene.CreateObject("carrier").transform().SetPosition({0, 0, 5});
                                   return t.Box("gate", {0, 0, 0}, {2, 2, 2}, true);
                                 },
                                 [](PhysicsTest& t, GameObject& gate) {
                                   gate.transform().SetParent(&t.world.scene.Find("carrier")->transform(), false);
                                 }},
                      CachedCase{"ParentMovedAfterAReadBetweenSteps",
                                 [](PhysicsTest& t) -> GameObject& {
                                   GameObject& top = t.world.scene.CreateObject("top");
                                   return t.Box("gate", {0, 0, 0}, {2, 2, 2}, true, &top.transform());
                                 },
                                 [](PhysicsTest& t, GameObject& gate) {
                                   // Game code reads the child's matrix between the two moves: the child is
                                   // clean again after the first, so the second must still count.
                                   GameObject& top = *t.world.scene.Find("top");
                                   top.transform().SetPosition({0, 0, 2});
                                   EXPECT_NEAR(gate.transform().position().z, 2.f, 1e-5f);
                                   top.transform().SetPosition({0, 0, 5});
                                 }}),
    [](const ::testing::TestParamInfo<CachedCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MovingAndRestoringAPoseBetweenStepsChangesNothing) {
  GameObject& gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
  Record(gate);
  Ball("ball", {0, 0, 0});
  Step();
  ASSERT_EQ(Take(), Log{"gate Enter ball"});
  gate.transform().SetPosition({0, 0, 40});
  gate.transform().SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(Take(), Log{"gate Stay ball"});
}

TEST_F(PhysicsTest, BodiedCollidersFindTheirPairsAmongManyStaticNeighbours) {
  // A row of static triggers 1 apart along z, each 1.5 long, so neighbours overlap each other
  // (silently: both static) and a ball of radius 1 overlaps three of them at a time.
  constexpr int kGates = 40;
  for (int i = 0; i < kGates; ++i) Box("g" + std::to_string(i), {0, 0, static_cast<float>(i)}, {2, 2, 1.5f}, true);
  GameObject& ball = Ball("ball", {0, 0, 10.f}, 1.f);
  Record(ball);
  GameObject& other = Ball("other", {0, 0, 30.f}, 0.2f);  // two bodied colliders in one sweep
  Record(other);
  Step();
  EXPECT_EQ(Take(), (Log{"ball Enter g9", "ball Enter g10", "ball Enter g11", "other Enter g30"}));

  ball.transform().SetPosition({0, 0, 12.f});
  Step();
  EXPECT_EQ(Take(), (Log{"ball Exit g9", "ball Exit g10", "ball Enter g12", "ball Enter g13", "ball Stay g11",
                         "other Stay g30"}));

  // The ball runs onto the other ball: bodied against bodied is found too.
  ball.transform().SetPosition({0, 0, 30.5f});
  Step();
  const Log log = Take();
  EXPECT_NE(std::find(log.begin(), log.end(), "ball Enter other"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "other Enter ball"), log.end());
}

// A static gate overlapping a kinematic ball (a solid one, so the gate's trigger flag decides
// the pair) is changed after the step has cached it. Unseen, each change would leave stays.
struct StaticNewsCase {
  const char* name;
  friend void PrintTo(const StaticNewsCase& c, std::ostream* os) { *os << c.name; }
  std::function<void(PhysicsTest&, GameObject& gate)> change;
  Log expected;
};

class StaticNews : public PhysicsTest, public ::testing::WithParamInterface<StaticNewsCase> {};

TEST_P(StaticNews, ReachesTheNextStep) {
  GameObject& gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
  Record(gate);
  GameObject& ball = Sphere("ball", {0, 0, 0}, 0.5f, false);
  ball.AddComponent<Rigidbody>().isKinematic = true;
  Record(ball);
  world.physics.IgnoreLayerCollision(0, 9);
  Step(2);
  ASSERT_EQ(Take(), (Log{"gate Enter ball", "ball Enter gate", "gate Stay ball", "ball Stay gate"}));
  GetParam().change(*this, gate);
  Step();
  EXPECT_EQ(Take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, StaticNews,
    ::testing::Values(
        StaticNewsCase{"MovedAway",
                       [](PhysicsTest&, GameObject& g) {
                         g.transform().SetPosition({0, 0, 9});
                       },
                       Log{"gate Exit ball", "ball Exit gate"}},
        StaticNewsCase{"LayerNowIgnored", [](PhysicsTest&, GameObject& g) { g.SetLayer(9); },
                       Log{"gate Exit ball", "ball Exit gate"}},
        StaticNewsCase{"LayersIgnoredAfterTheFirstStep",
                       [](PhysicsTest& t, GameObject&) { t.world.physics.IgnoreLayerCollision(0, 0); },
                       Log{"gate Exit ball", "ball Exit gate"}},
        StaticNewsCase{"NoLongerATrigger",
                       [](PhysicsTest&, GameObject& g) { g.GetComponent<Collider>()->SetTrigger(false); },
                       Log{"gate Exit ball", "ball Exit gate"}},
        StaticNewsCase{"ShrunkOffTheBall",
                       [](PhysicsTest&, GameObject& g) {
                         g.GetComponent<BoxCollider>()->SetSize({2, 2, 2});
                         g.GetComponent<Collider>()->SetCenter({0, 0, 3});
                       },
                       Log{"gate Exit ball", "ball Exit gate"}},
        // Leaving ends the pair silently.
        StaticNewsCase{"ObjectMarkedDestroyed", [](PhysicsTest& t, GameObject& g) { t.world.scene.Destroy(g); }, Log{}},
        StaticNewsCase{"ParentMarkedDestroyed",
                       [](PhysicsTest& t, GameObject& g) {
                         GameObject& section = t.world.scene.CreateObject("section");
                         g.transform().SetParent(&section.transform());
                         t.world.scene.Destroy(section);
                       },
                       Log{}},
        StaticNewsCase{"ColliderMarkedDestroyed",
                       [](PhysicsTest& t, GameObject& g) { t.world.scene.Destroy(*g.GetComponent<Collider>()); },
                       Log{}}),
    [](const ::testing::TestParamInfo<StaticNewsCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AColliderLeavingItsBodyIsStillFollowedAsAStaticOne) {
  Ball("ball", {0, 0, 20});
  GameObject& carrier = world.scene.CreateObject("carrier");
  carrier.AddComponent<Rigidbody>().isKinematic = true;
  GameObject& hitbox = Sphere("hitbox", {0, 0, 0}, 0.5f, true, &carrier.transform());
  Record(hitbox);
  Step();
  hitbox.transform().SetParent(nullptr);  // static from here on
  EXPECT_EQ(hitbox.GetComponent<Collider>()->attachedRigidbody(), nullptr);
  Step();
  hitbox.transform().SetPosition({0, 0, 20});
  Step();
  EXPECT_EQ(Take(), Log{"hitbox Enter ball"});

  // And back under the body (keeping its place): it moves with it again.
  hitbox.transform().SetParent(&carrier.transform());
  Box("post", {0, 0, 40}, {2, 2, 2}, true);
  Step();
  EXPECT_EQ(Take(), Log{"hitbox Stay ball"});
  carrier.transform().SetPosition({0, 0, 20});  // the hitbox to 40
  Step();
  EXPECT_EQ(Take(), (Log{"hitbox Exit ball", "hitbox Enter post"}));
}

TEST_F(PhysicsTest, AColliderTakingTheSlotOfOneThatLeftIsReadFresh) {
  Ball("ball", {0, 0, 10});
  GameObject& first = Box("first", {0, 0, 0}, {2, 2, 2}, true);
  Step();
  first.transform().SetPosition({0, 0, 5});  // touched, then gone before the step
  world.scene.DestroyImmediate(first);
  Record(Box("second", {0, 0, 10}, {2, 2, 2}, true));
  Step();
  EXPECT_EQ(Take(), Log{"second Enter ball"});
}

TEST_F(PhysicsTest, AListenerAddedAfterTheFirstReportsHearsTheNextOnes) {
  // Nobody listens on the gate at first (physics remembers that); a recorder added later must
  // get the gate's side of the stays and of the exit.
  GameObject& gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
  GameObject& ball = Ball("ball", {0, 0, 0});
  Step(2);
  ASSERT_EQ(Take(), Log{});
  Record(gate);
  Step();
  EXPECT_EQ(Take(), Log{"gate Stay ball"});
  ball.transform().SetPosition({0, 0, 10});
  Step();
  EXPECT_EQ(Take(), Log{"gate Exit ball"});
}

}  // namespace
}  // namespace engine::testing
