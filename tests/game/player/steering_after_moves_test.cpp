// Steering after the moves that take it away or lift the player: the running player goes
// through a stair gate (unfinished and completed), an in-game jumper, a jumper platform, a merge
// gate and a pipe placed in the right lane, and afterwards stands on the road, with its root on
// the track's centre line, and its body follows a finger drag again. A player left raised or
// deaf to the finger after one of these bounced for ever off the next closed shield in its lane.
#include "tests/game/player/contact_fixture.h"

#include "art/gate_templates.h"
#include "art/player_templates.h"
#include "art/prop_templates.h"
#include "level_objects/gates/multiplier_gate_controller.h"
#include "level_objects/gates/stairway_ground.h"
#include "level_objects/props/jumper_platform.h"
#include "player/movement/player_movement_controller.h"

#include <gtest/gtest.h>

#include <string>

namespace Kavrin::Testing {
namespace {

using Scripts::Main::MultiplierGateController;
using Scripts::Main::PlayerController;

constexpr float kLaneX = 0.75f;
constexpr float kAhead = 4.f;  // where the move's object stands, in front of the player
constexpr glm::vec2 kTouch{270.f, 700.f};

class SteeringAfterMoves : public ContactFixture {
 protected:
  SteeringAfterMoves() {
    art::RegisterPropTemplates(world.scene);
    art::RegisterGateTemplates(world.scene);
    // What the clean-up volume removes behind the player is not these tests' business.
    player().garbageCollector->SetActive(false);
    world.input.QueueFingerDown(0, kTouch);
    Step();
    // The player runs in the right lane, as a person steering into the object would.
    body().SetLocalPosition({kLaneX, 0.f, 0.f});
  }

  // A gate template in the right lane, `kAhead` in front, started in the next frame.
  MultiplierGateController& LaneGate(const char* templateName) {
    engine::GameObject* root = world.scene.Instantiate(templateName);
    root->transform().SetPosition({0.f, 0.f, kAhead});
    root->transform().GetChild(0)->SetLocalPosition({kLaneX, 0.f, 0.f});
    auto* gate = root->GetComponentInChildren<MultiplierGateController>();
    Step();
    return *gate;
  }
  // A stair gate of `stairs` hits that has taken `hits` of them.
  MultiplierGateController& LaneStairs(int stairs, int hits) {
    engine::GameObject* root = world.scene.Instantiate("StairGate");
    root->transform().SetPosition({0.f, 0.f, kAhead});
    root->transform().GetChild(0)->SetLocalPosition({kLaneX, 0.f, 0.f});
    auto* gate = root->GetComponentInChildren<MultiplierGateController>();
    gate->stairGateValue() = stairs;
    Step();
    for (int i = 0; i < hits; ++i) gate->IncreaseGateValue(1);
    return *gate;
  }
  engine::GameObject& LaneProp(const char* templateName) {
    engine::GameObject* prop = world.scene.Instantiate(templateName);
    prop->transform().SetPosition({kLaneX, 0.f, kAhead});
    return *prop;
  }

  // One frame in which the finger moves `dx` pixels.
  void Drag(float dx) {
    fingerX_ += dx;
    world.input.QueueFingerMove(0, {fingerX_, kTouch.y});
    Step();
  }

  void ExpectBackOnTheRoadAndSteering() {
    PlayerController& p = player();
    EXPECT_FALSE(p.isJumpState);
    EXPECT_FALSE(p.isPipeState);
    EXPECT_TRUE(Steering());
    EXPECT_NEAR(p.transform().position().y, p.roadHeight(), 1e-4f) << "on the road";
    EXPECT_NEAR(p.transform().position().x, 0.f, 1e-4f) << "the root on the track's centre line";
    // The body follows the finger: a drag toward the centre moves it by frame time × pixels ×
    // sensitivity.
    const float before = body().localPosition().x;
    const float dx = before > 0.f ? -30.f : 30.f;
    Drag(dx);
    EXPECT_NEAR(body().localPosition().x, before + (1.f / 60.f) * dx * movement().sensivity, 1e-4f);
    EXPECT_FLOAT_EQ(body().localPosition().y, 0.f);
    // And it still runs forward at the run's speed.
    EXPECT_NEAR(movement().rb->velocity.z, movement().speed * world.time.fixedDeltaTime(), 1e-4f);
  }

  void RunFor(double seconds) { Run(seconds, 1.0 / 60.0); }

 private:
  float fingerX_ = kTouch.x;
};

TEST_F(SteeringAfterMoves, AnUnfinishedStaircaseDropsThePlayerBackToTheRoad) {
  MultiplierGateController& gate = LaneStairs(8, 3);  // three steps built of eight
  RunFor(1.6);
  ASSERT_FALSE(gate.gameObject().activeSelf()) << "the gate was taken";
  RunFor(1.0);
  ExpectBackOnTheRoadAndSteering();
}

TEST_F(SteeringAfterMoves, ACompletedStaircaseCarriesThePlayerToTheGroundsEndThenDropsIt) {
  MultiplierGateController& gate = LaneStairs(7, 7);
  auto* ground = gate.stairGround.get()->GetComponent<Scripts::Main::StairwayGround>();
  RunFor(2.0);
  ASSERT_TRUE(ground->IsCarrying()) << "the climb has led onto the ground";
  EXPECT_NEAR(player().transform().position().y, player().roadHeight() + 7 * 0.15f, 1e-4f)
      << "running on the ground's top";
  EXPECT_FALSE(Steering());

  // Off the far end, one jump down to the road.
  while (ground->IsCarrying() && world.time.time() < 20.0) Step();
  EXPECT_GE(player().transform().position().z, ground->FarEndZ());
  EXPECT_TRUE(gate.stairGround.get()->activeSelf()) << "the end came before the stairs were removed";
  RunFor(0.6);
  ExpectBackOnTheRoadAndSteering();
}

TEST_F(SteeringAfterMoves, TheStairwayGoingAwayUnderThePlayerDropsItToo) {
  MultiplierGateController& gate = LaneStairs(4, 4);
  auto* ground = gate.stairGround.get()->GetComponent<Scripts::Main::StairwayGround>();
  RunFor(1.6);
  ASSERT_TRUE(ground->IsCarrying());
  Halt(player());  // stopped on the ground, say by a bounce, until the stairs go
  RunFor(4.5);
  EXPECT_FALSE(gate.stairGround.get()->activeSelf());
  EXPECT_FALSE(ground->IsCarrying());
  movement().speed = art::kPlayerSpeed;
  RunFor(0.6);
  ExpectBackOnTheRoadAndSteering();
}

TEST_F(SteeringAfterMoves, AnInGameJumpLandsTheDigitsAndGivesSteeringBack) {
  LaneProp(art::kInGameJumperTemplateName);
  RunFor(1.2);
  ASSERT_TRUE(player().isJumpState) << "thrown up by the pad";
  RunFor(1.5);
  EXPECT_FLOAT_EQ(player().digitsTransform->localPosition().y, -0.55f);
  ExpectBackOnTheRoadAndSteering();
}

TEST_F(SteeringAfterMoves, AJumperPlatformLandsTheNumberInItsLaneWithTheRootOnTheCentreLine) {
  engine::GameObject& pad = LaneProp(art::kJumperPlatformTemplateName);
  RunFor(1.2);
  ASSERT_TRUE(player().isJumpState);
  RunFor(1.3);
  const glm::vec3 target = pad.GetComponent<JumperPlatform>()->targetPlatform->position();
  EXPECT_NEAR(body().position().x, target.x, 1e-4f) << "the number lands on the target, in its lane";
  EXPECT_GT(player().transform().position().z, target.z);
  ExpectBackOnTheRoadAndSteering();
}

TEST_F(SteeringAfterMoves, AMergeGateLeavesSteeringAlone) {
  LaneGate("MergeGate");
  RunFor(2.0);
  ExpectBackOnTheRoadAndSteering();
}

TEST_F(SteeringAfterMoves, APipeRideEndsOnTheRoadAndOnTheCentreLine) {
  LaneProp(art::kPipeTemplateName);
  RunFor(1.5);
  ASSERT_TRUE(player().isPipeState);
  while ((player().isPipeState || player().isJumpState) && world.time.time() < 30.0) Step();
  ExpectBackOnTheRoadAndSteering();
}

}  // namespace
}  // namespace Kavrin::Testing
