// Steering and the movement states: swipe steering within the clamp by sensitivity (only in
// play, never for the opponent, not while steering is off), the release, the death state that
// stops movement and gives it back, the ragdoll swap, the floating joystick's dead zone, and
// the crowd controller's empty despawn.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "player/animator.h"
#include "player/movement/crowd_controller.h"
#include "player/movement/death.h"
#include "player/movement/float_with_joystick.h"
#include "player/movement/joystick.h"
#include "player/movement/player_movement_controller.h"
#include "player/movement/touch_input.h"
#include "tests/game/player/player_fixture.h"

namespace Kavrin::Testing {
namespace {

using Tools::Player::PlayerMovementController;

// The steering tests queue touch events, step one frame at a time and read the body's local x; the
// other tests build small objects by hand. Setup has an order: the player is spawned, the game
// state becomes OnGame, the finger goes down, and a frame passes before the first drag. Drag then
// moves the finger on from its last place. The death tests go through Die and RevertState and
// check that what the first changes, the second restores.
class SteeringTest : public PlayerFixture {
 protected:
  SteeringTest() {
    SpawnPlayer();
    Step();
    data->SetGameState(Core::GameStates::OnGame);
    world.input.QueueFingerDown(0, kTouch);
    Step();  // a finger that just touched has not moved
  }
  // One frame of 1/60 s in which the finger moves `dx` pixels to the right.
  void Drag(float dx) {
    // Touch events carry absolute positions, so the sum is kept here; sending dx itself would make
    // the finger jump towards the left edge.
    fingerX_ += dx;
    world.input.QueueFingerMove(0, {fingerX_, kTouch.y});
    Step();
  }

  static constexpr glm::vec2 kTouch{270.f, 800.f};

 private:
  // Moves on even while the game ignores the finger, so the next drag that counts is still
  // measured from the finger's latest place.
  float fingerX_ = kTouch.x;
};

// Expected x is dx / 60 × sensitivity, cut to ±clamp. For 120 pixels at 0.8 that is 1.6, cut to
// 1.2.
struct SwipeCase {
  float dx;  // pixels in one frame of 1/60 s
  float sensitivity;
  float clamp;
  float x;
};

class SwipeSteering : public SteeringTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeSteering, MovesTheBodyByFrameTimeTimesPixelsTimesSensitivityWithinTheClamp) {
  const SwipeCase& c = GetParam();
  // Written after the player has already run frames, so the drag must use the fields as they are
  // now.
  movement().sensivity = c.sensitivity;
  movement().swipeClamp = c.clamp;
  const glm::vec3 before = body().localPosition();
  Drag(c.dx);
  EXPECT_NEAR(body().localPosition().x, c.x, 1e-5f);
  EXPECT_EQ(body().localPosition().y, before.y);
  EXPECT_EQ(body().localPosition().z, before.z);
}

INSTANTIATE_TEST_SUITE_P(Player, SwipeSteering,
                         ::testing::Values(SwipeCase{60.f, 1.f, 3.f, 1.f},   // 1/60 × 60 × 1
                                           SwipeCase{300.f, 1.f, 3.f, 3.f},  // 5 units, cut to 3
                                           SwipeCase{-300.f, 1.f, 3.f, -3.f}, SwipeCase{60.f, 0.5f, 3.f, 0.5f},
                                           SwipeCase{120.f, 0.8f, 1.2f, 1.2f},  // the template's clamp
                                           SwipeCase{0.f, 1.f, 3.f, 0.f}));

TEST_F(SteeringTest, DragsAddUpAndStayInsideTheClamp) {
  for (int i = 0; i < 10; ++i) Drag(30.f);  // 10 × 0.4 = 4 units asked, 1.2 allowed
  EXPECT_NEAR(body().localPosition().x, art::kSwipeClamp, 1e-5f);
  // Movement beyond the clamp is not saved up: -45 / 60 × 0.8 = -0.6 takes effect at once, from
  // 1.2 to 0.6. Had the 4 units been kept, 3.4 would remain and the body would still be at the
  // clamp.
  Drag(-45.f);
  EXPECT_NEAR(body().localPosition().x, art::kSwipeClamp - 0.6f, 1e-5f);
}

TEST_F(SteeringTest, IgnoresFingersOutsidePlayForTheOpponentAndWhileSteeringIsOff) {
  data->SetGameState(Core::GameStates::Win);
  Drag(60.f);
  EXPECT_EQ(body().localPosition().x, 0.f) << "not OnGame";
  // Each obstacle is lifted before the next one is set, so each zero below has a single cause.
  data->SetGameState(Core::GameStates::OnGame);
  player().SetSteering(false);
  Drag(60.f);
  EXPECT_EQ(body().localPosition().x, 0.f) << "steering off";
  player().SetSteering(true);
  player().isFakePlayer = true;
  Drag(60.f);
  EXPECT_EQ(body().localPosition().x, 0.f) << "the opponent never follows the finger";
  player().isFakePlayer = false;
  // Shows that the finger does reach the body; without this move the zeros above would pass with
  // dead input.
  Drag(60.f);
  EXPECT_GT(body().localPosition().x, 0.f);
}

TEST_F(SteeringTest, TurnsTheRollBallWithTheFingerAndStraightensItOnRelease) {
  player().Evolve2Roll();
  // A finger held still reports no movement and straightens the ball: keep moving.
  for (int i = 0; i < 30; ++i) Drag(10.f);
  EXPECT_GT(player().ruloParent->transform().eulerAngles().y, 50.f);
  // The drags ended at x = 570 (270 + 30 × 10) and the finger lifts at 400. This jump back must
  // not leave the ball turned.
  world.input.QueueFingerUp(0, {400.f, kTouch.y});
  Step();
  Run(0.25, kFrame);
  EXPECT_NEAR(player().ruloParent->transform().eulerAngles().y, 0.f, 1e-3f);
}

TEST_F(SteeringTest, DeathStopsTheSteeringAndRevertingGivesItBack) {
  auto& character = body().gameObject().AddComponent<Scripts::Main::Animator>();
  // Set before Die, because the triggers checked below are read from this animator.
  movement().animator = &character;
  movement().Die();
  EXPECT_EQ(movement().StateName(), "Death");
  EXPECT_TRUE(character.ConsumeTrigger("Die"));
  Drag(60.f);
  EXPECT_EQ(body().localPosition().x, 0.f);
  movement().RevertState();
  EXPECT_EQ(movement().StateName(), "MoveWithSwipe");
  EXPECT_TRUE(character.ConsumeTrigger("Recover"));
  Drag(60.f);
  // One drag of 60 pixels gives 60 / 60 × 0.8 = 0.8. If the drag made while dead were caught up, x
  // would be at the clamp instead.
  EXPECT_NEAR(body().localPosition().x, 0.8f, 1e-5f);
}

TEST_F(GameFixture, DeathWithARagdollSwapsTheCharacterForItsPosedCopy) {
  engine::GameObject& root = world.scene.CreateObject("walker");
  auto& collider = root.AddComponent<engine::BoxCollider>();
  auto& movement = root.AddComponent<PlayerMovementController>();
  movement.moveType = PlayerMovementController::MoveTypes::JoystickWalk;  // no joystick: stands
  movement.dieWithRagdoll = true;
  movement.playerCollider = &collider;
  engine::GameObject& rig = world.scene.CreateObject("rig", &root.transform());
  engine::GameObject& arm = world.scene.CreateObject("arm", &rig.transform());
  arm.transform().SetLocalPosition({0.5f, 1.f, 0.f});
  movement.animator = &rig.AddComponent<Scripts::Main::Animator>();
  engine::GameObject& ragdoll = world.scene.CreateObject("ragdoll", &root.transform());
  // This arm stays at its default place, so it can only match the rig's arm at (0.5, 1, 0) if Die
  // copies the pose.
  engine::GameObject& ragdollArm = world.scene.CreateObject("arm", &ragdoll.transform());
  auto& limb = ragdollArm.AddComponent<engine::Rigidbody>();
  ragdoll.SetActive(false);
  movement.ragdoll = &ragdoll;
  // The component gets a frame with all its fields set before Die is called.
  Step();

  movement.Die();
  EXPECT_FALSE(limb.isKinematic);
  EXPECT_TRUE(ragdoll.activeSelf());
  EXPECT_FALSE(rig.activeSelf());
  EXPECT_FALSE(collider.enabled());
  // Checked with no step in between: the limb is no longer kinematic, so physics could move it in
  // the next frame.
  EXPECT_EQ(ragdollArm.transform().position(), arm.transform().position());

  // All four switches have to flip back: the limb to kinematic, the ragdoll off, the rig and the
  // collider on. A limb left free would be moved by physics the next time the ragdoll is shown.
  movement.RevertState();
  EXPECT_TRUE(limb.isKinematic);
  EXPECT_FALSE(ragdoll.activeSelf());
  EXPECT_TRUE(rig.activeSelf());
  EXPECT_TRUE(collider.enabled());
}

TEST_F(GameFixture, TheFloatingJoystickIgnoresATinyStickButStillReportsItsSpeed) {
  engine::GameObject& root = world.scene.CreateObject("floater");
  auto& movement = root.AddComponent<PlayerMovementController>();
  movement.moveType = PlayerMovementController::MoveTypes::JoystickFloat;
  movement.speed = 2.f;
  engine::GameObject& stick = world.scene.CreateObject("joystick");
  auto& joystick = stick.AddComponent<Tools::Player::Joystick>();
  // With finger following off, the stick's value is the one given to SetInput.
  joystick.followFingers = false;
  movement.joystick = &joystick;
  movement.animator = &root.AddComponent<Scripts::Main::Animator>();
  Step();
  EXPECT_TRUE(stick.activeSelf()) << "shown by the state";

  joystick.SetInput({0.03f, 0.f});
  Run(0.5, 1.0 / 60.0);
  // Exact comparison on purpose: even a slow drift over 30 frames would show.
  EXPECT_EQ(root.transform().position(), glm::vec3(0.f));
  EXPECT_FLOAT_EQ(movement.animator->GetFloat("Speed"), 0.03f);

  // The floater starts facing +z and must turn before it gains much x, so the distance bound is
  // loose. A forward x above 0.9 means within about 26° of right.
  joystick.SetInput({1.f, 0.f});
  Run(2.0, 1.0 / 60.0);
  EXPECT_GT(root.transform().position().x, 1.f) << "turned right and glided";
  EXPECT_GT(root.transform().forward().x, 0.9f);
}

TEST_F(GameFixture, AnEmptyCrowdLogsGameOverOnDespawn) {
  engine::GameObject& root = world.scene.CreateObject("crowd");
  auto& crowd = root.AddComponent<Tools::Player::CrowdController>();
  // Has to exist before DeSpawn runs, or the entry is logged with nothing collecting it.
  engine::LogCapture log;
  crowd.DeSpawn();
  EXPECT_EQ(log.Count("CROWD_EMPTY"), 1);
  EXPECT_TRUE(crowd.playerList.empty());
}

}  // namespace
}  // namespace Kavrin::Testing
