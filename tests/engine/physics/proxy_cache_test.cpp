// The step keeps each collider's shape until its transform reports a change, and sweeps a
// static collider only against colliders with a body. Changes that reach a collider only
// through its parents, and pairs spread among many static neighbours, must still come out
// exactly as if everything were recomputed.
#include "tests/engine/physics/physics_fixture.h"

#include <algorithm>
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

}  // namespace
}  // namespace engine::testing
