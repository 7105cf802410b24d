// The player's special moves through their real starts (contacts, gates' calls): roll mode
// switching the presentation, the pipe ride's timing with no shots and no gates, the in-game
// jump, the stair climb with and without the drop, a climb cut short, the stop and the
// collapse. The player stands still (speed 0) unless a case needs the run, so positions are
// exact.
#include "tests/game/player/contact_fixture.h"

#include "art/gate_templates.h"
#include "art/prop_templates.h"
#include "core/settings_keys.h"
#include "level_objects/gates/multiplier_gate_controller.h"
#include "level_objects/props/in_game_jumper.h"
#include "level_objects/props/pipe_controller.h"
#include "player/animator.h"
#include "player/position_constraint.h"
#include "player/projectiles/pet_controller.h"

#include "engine/render/mesh.h"
#include "engine/render/presentation.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kavrin::Testing {
namespace {

using Scripts::Main::Animator;
using Scripts::Main::PlayerController;
using Scripts::Main::PositionConstraint;

// Fixture for the move tests: it makes the prop and gate templates available to Instantiate and
// halts the player, so a position changes through the move under test. A test starts its move with
// Touch or a direct call on the player, advances time with Run, Step or RunShots, then reads the
// state flags, the transforms and the shot count. The two cases that need the run set
// movement().speed themselves.
class SpecialMoves : public ContactFixture {
 protected:
  SpecialMoves() {
    art::RegisterPropTemplates(world.scene);
    art::RegisterGateTemplates(world.scene);
    Halt(player());
    // The clean-up volume rides along with the player during moves and would remove the props
    // it passes; what it removes is not these tests' business.
    player().garbageCollector->SetActive(false);
  }

  // One entry per digit slot, in the order of DigitTransforms. The component is looked up on the
  // slot object itself, so a null entry would mean a slot without an Animator.
  [[nodiscard]] std::vector<Animator*> SlotAnimators() const {
    std::vector<Animator*> out;
    for (engine::Transform* slot : player().DigitTransforms) out.push_back(slot->gameObject().GetComponent<Animator>());
    return out;
  }
  [[nodiscard]] glm::vec3 at() const { return player().transform().position(); }
  // A fire-rate gate template standing on the road at `position` (its Start runs now).
  Scripts::Main::MultiplierGateController& FireRateGate(glm::vec3 position) {
    engine::GameObject* root = world.scene.Instantiate("FireRateGate");
    // Placed before the Step, so the gate's first frame already finds it here. That Step is a
    // frame for the whole world, so a test places its gates before it gives the player any speed.
    root->transform().SetPosition(position);
    Step();
    return *root->GetComponentInChildren<Scripts::Main::MultiplierGateController>();
  }
};

// --- roll mode ---

TEST_F(SpecialMoves, RollModeSwapsDigitsForTheBallAndStopsFiringUntilToggledBack) {
  PlayerController& p = player();
  Play();
  engine::GameObject& digits = p.digitsTransform->gameObject();
  engine::Transform& trailHolder = *p.ruloTrail->transform().parent();

  p.Evolve2Roll();  // the roll gate's call
  EXPECT_TRUE(digits.activeSelf()) << "the presentation switches in the next frame";
  RunShots(0.1);
  EXPECT_TRUE(p.isRuloActive);
  EXPECT_FALSE(digits.activeSelf());
  EXPECT_TRUE(p.ruloParent->activeSelf());
  // The baseline is taken after the switch, so shots fired up to that moment do not count against
  // the roll.
  const int shotsWhenRolling = shots;
  // With the 0.1 s above this makes 1.4 s of rolling, past the 1.25 s the trail needs, so the
  // check sees its final size.
  RunShots(1.3);
  EXPECT_EQ(shots, shotsWhenRolling) << "no shots while rolling";
  EXPECT_NEAR(trailHolder.localScale().z, 1.3f, 1e-4f) << "the trail grows in over 1.25 s";

  // The key stays down for several frames but has to count as one toggle: 0.05 s is four frames of
  // 1/64 s, and a toggle in each of them would end in roll mode again.
  world.input.QueueKeyDown('F');  // the keyboard toggle
  RunShots(0.05);
  world.input.QueueKeyUp('F');
  EXPECT_FALSE(p.isRuloActive);
  EXPECT_TRUE(digits.activeSelf());
  EXPECT_FALSE(p.ruloParent->activeSelf());
  RunShots(0.4);
  EXPECT_GT(shots, shotsWhenRolling) << "firing restarts";
}

// The two calls cancel out before the next frame applies the presentation. That frame goes by the
// mode that holds by then, so the digits stay shown and the ball stays hidden.
TEST_F(SpecialMoves, TwoRollTogglesInOneFrameLeaveThePresentationAsItWas) {
  PlayerController& p = player();
  Play();
  p.Evolve2Roll();
  p.Evolve2Roll();
  Step();
  EXPECT_FALSE(p.isRuloActive);
  EXPECT_TRUE(p.digitsTransform->gameObject().activeSelf());
  EXPECT_FALSE(p.ruloParent->activeSelf());
  EXPECT_TRUE(p.isChangeSettingsActvated) << "re-applied in the next frame";
}

// --- pipe ride ---

TEST_F(SpecialMoves, PipeRideOfFortyUnitsTakesFiveSecondsWithoutShotsThenGlidesOut) {
  PlayerController& p = player();
  Play();
  engine::GameObject& entrance = Object("Pipe");
  // The ride starts at z 0 and the path ends at z 40, so it is 40 units long: 5 s at 8 units a
  // second.
  entrance.AddComponent<PipeController>().followPosses = {{0.f, 0.f, 10.f}, {0.f, 0.f, 40.f}};
  // The slots' own x offsets are noted first, because the ride draws them all to -0.65. The end of
  // the test compares with these to show that the row has spread out again.
  std::vector<float> slotX;
  for (engine::Transform* slot : p.DigitTransforms) slotX.push_back(slot->localPosition().x);
  const int shotsBefore = shots;

  Touch(entrance);
  EXPECT_TRUE(p.isPipeState);
  EXPECT_FALSE(Steering());
  RunShots(0.5);
  for (engine::Transform* slot : p.DigitTransforms) EXPECT_FLOAT_EQ(slot->localPosition().x, -0.65f);
  RunShots(4.3);  // 4.83 s of ride: 1 frame of 1/60 (the touch), then 308 of 1/64
  EXPECT_TRUE(p.isPipeState);
  // RunShots rounds up to whole frames: 0.5 s gives 32 and 4.3 s gives 276 (275.2 rounded up),
  // hence 308. The expected z is 8 × 4.829 = 38.63, still short of the path's end at 40, which is
  // why the pipe state must still hold.
  EXPECT_NEAR(at().z, 8.f * (1.f / 60.f + 308.f / 64.f), 0.01f) << "8 units a second";
  EXPECT_EQ(shots, shotsBefore) << "no shots inside the pipe";

  RunShots(0.3);  // 5.1 s in: out of the pipe, gliding
  EXPECT_FALSE(p.isPipeState);
  EXPECT_TRUE(p.isJumpState);
  EXPECT_TRUE(Steering());
  EXPECT_FALSE(entrance.activeSelf()) << "the pipe is hidden";
  EXPECT_EQ(p.DigitTransforms[0]->gameObject().GetComponent<Animator>()->state, "idle3_dance1");
  EXPECT_EQ(shots, shotsBefore) << "no shots during the glide either";

  // Long enough for the glide from z 40 to z 60 to finish. The player has no speed of its own, so
  // z then rests at 60 and can be compared closely.
  RunShots(2.6);
  EXPECT_FALSE(p.isJumpState);
  EXPECT_EQ(p.DigitTransforms[0]->gameObject().GetComponent<Animator>()->state, "sprint");
  EXPECT_NEAR(at().y, p.roadHeight(), 1e-4f) << "down on the road";
  EXPECT_NEAR(at().z, 60.f, 1e-3f) << "20 units past the path's end";
  for (size_t j = 0; j < slotX.size(); ++j) EXPECT_NEAR(p.DigitTransforms[j]->localPosition().x, slotX[j], 1e-5f);
  RunShots(0.5);
  EXPECT_GT(shots, shotsBefore) << "the run and its shots resume";
}

// The pipe and both gates are placed while the speed is still 0, as each FireRateGate call runs a
// frame. The fire rate serves as the sign of a gate taken: it is noted at the start and must come
// out unchanged.
TEST_F(SpecialMoves, PipeTemplateCarriesTheRunnerOverAGateAndTheGlideTakesNoGateEither) {
  PlayerController& p = player();
  const float fireRate = p.fireRate;
  engine::GameObject* pipe = world.scene.Instantiate(art::kPipeTemplateName);
  pipe->transform().SetPosition({0.f, 0.f, 2.f});
  FireRateGate({0.f, 0.f, 10.f});  // under the tube
  FireRateGate({0.f, 0.f, 27.f});  // where the glide comes down to the road
  movement().speed = 150.f;        // the player runs into the pipe

  Run(1.0, kFrame);
  // Stops the test if the player has not entered the pipe; otherwise the false flags further down
  // could pass without a ride.
  ASSERT_TRUE(p.isPipeState);
  Run(6.0, kFrame);
  EXPECT_FALSE(p.isPipeState);
  EXPECT_FALSE(p.isJumpState) << "the glide is over";
  // Both gates, at z 10 and 27, lie behind the player by now, so the unchanged fire rate means
  // that they were passed, not that the player stopped short of them.
  EXPECT_GT(at().z, 40.f) << "and the run goes on";
  EXPECT_FLOAT_EQ(p.fireRate, fireRate) << "neither gate was taken";
}

TEST_F(SpecialMoves, PipeRideFromASideLaneLeavesTheNumberOnItsHitBoxAndShots) {
  // A pipe in the left lane entered off its middle: the number rides in the tube and comes out
  // in that lane, and its hit box and shots' spawn come out with it (the digits alone once
  // stayed in the lane while the hit box went back to the centre).
  PlayerController& p = player();
  Play();
  // The body starts at 0.3 and the tube's middle is at -0.75, so the ride has to shift the number
  // 1.05 sideways.
  p.body()->SetLocalPosition({0.3f, 0.f, 0.f});
  engine::GameObject& entrance = Object("Pipe");
  entrance.AddComponent<PipeController>().followPosses = {{-0.75f, 0.5f, 2.f}, {-0.75f, 0.5f, 10.f}};
  const auto& hitBox = *world.scene.Find("playerCollider");
  Touch(entrance);
  // Half a second at 8 units a second is about 4 units, beyond the first path point at z 2, so the
  // number should be on the tube's line by now.
  RunShots(0.5);
  EXPECT_NEAR(p.numbersTransform->position().x, -0.75f, 1e-3f) << "in the tube's middle";
  RunShots(4.0);  // the path, the glide out and the slide to the centre
  ASSERT_FALSE(p.isPipeState);
  // The lane offset ends up on the body and not on the root: 0 + (-0.75) is the number's world x.
  // The last two checks compare world positions, so a hit box or spawn point left on the centre
  // line would fail them.
  EXPECT_NEAR(at().x, 0.f, 1e-3f) << "the root is back on the centre line";
  EXPECT_NEAR(p.body()->localPosition().x, -0.75f, 1e-3f) << "the number stays in its lane";
  EXPECT_NEAR(p.numbersTransform->position().x, hitBox.transform().position().x, 1e-3f);
  EXPECT_NEAR(p.spawnPoint->transform().position().x, hitBox.transform().position().x, 1e-3f);
}

// --- in-game jumper ---

TEST_F(SpecialMoves, InGameJumpRaisesTheDigitsStillsTheCharactersAndLandsAfterOnePointFourSeconds) {
  PlayerController& p = player();
  engine::GameObject* pad = world.scene.Instantiate(art::kInGameJumperTemplateName);
  pad->transform().SetPosition(kAway);
  auto* constraint = p.gameObject().GetComponentInChildren<PositionConstraint>(true);
  ASSERT_NE(constraint, nullptr);

  Touch(*pad);
  EXPECT_TRUE(p.isJumpState);
  EXPECT_TRUE(constraint->constraintActive);
  EXPECT_EQ(constraint->transform().localScale(), glm::vec3(2.f));
  for (Animator* a : SlotAnimators()) EXPECT_FALSE(a->enabled()) << "the characters stop in the air";

  // Half of the 1.4 s jump, where the digits are at their highest. The tolerance leaves room for a
  // frame that does not fall exactly on the peak.
  Run(0.7, kFrame);
  EXPECT_NEAR(p.digitsTransform->localPosition().y, art::kInGameJumperPower, 0.05f);
  EXPECT_TRUE(p.isJumpState);

  // 0.7 + 0.75 = 1.45 s, just past the landing.
  Run(0.75, kFrame);
  EXPECT_FALSE(p.isJumpState);
  EXPECT_FLOAT_EQ(p.digitsTransform->localPosition().y, -0.55f);
  // The jump switched the constraint on and doubled its object's scale. The landing has to undo
  // both and leave the object at its local (0, 1, 0), or the next jump would start from a changed
  // state.
  EXPECT_FALSE(constraint->constraintActive);
  EXPECT_EQ(constraint->transform().localScale(), glm::vec3(1.f));
  EXPECT_EQ(constraint->transform().localPosition(), glm::vec3(0.f, 1.f, 0.f));
  EXPECT_TRUE(Steering());
  for (Animator* a : SlotAnimators()) EXPECT_TRUE(a->enabled()) << "and move again on landing";
}

// --- stairway ---

struct ClimbCase {
  // The body's x relative to the root when the climb starts; its sign picks the side.
  float bodyX;
  // Where the climb leaves the body: 0.75 on the right, -0.85 on the left, so the sides are not
  // mirror images.
  float expectedBodyX;
};

class StairClimb : public SpecialMoves, public ::testing::WithParamInterface<ClimbCase> {};

TEST_P(StairClimb, TenStairsLiftOnePointFiveUpAndForwardInHalfASecondToTheSideOfTheBody) {
  PlayerController& p = player();
  body().SetLocalPosition({GetParam().bodyX, 0.f, 0.f});
  const glm::vec3 start = at();

  // Each stair stands for 0.15 up, 0.15 forward and 0.05 s, so ten give 1.5, 1.5 and 0.5 s.
  p.ClimbTheStairs(10);
  EXPECT_TRUE(p.isJumpState);
  EXPECT_FALSE(Steering());
  Run(0.52, kFrame);
  EXPECT_FALSE(p.isJumpState) << "the climb is over";
  EXPECT_NEAR(at().y, start.y + 1.5f, 1e-4f);
  EXPECT_NEAR(at().z, start.z + 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(body().localPosition().x, GetParam().expectedBodyX);
  // Half a second more shows that the steering is not merely late: after a climb, something else
  // has to give it back.
  Run(0.5, kFrame);
  EXPECT_FALSE(Steering()) << "only the drop gives steering back";
}

// A body at exactly 0 counts as left and goes to -0.85, like one at -0.3.
INSTANTIATE_TEST_SUITE_P(Player, StairClimb,
                         ::testing::Values(ClimbCase{0.3f, 0.75f}, ClimbCase{-0.3f, -0.85f}, ClimbCase{0.f, -0.85f}));

TEST_F(SpecialMoves, DropBackLandsOnTheRoadTwoPointFiveBeyondTheStartOneSecondAfterTheCall) {
  PlayerController& p = player();
  p.transform().SetPosition({0.4f, 0.f, 3.f});
  ASSERT_FLOAT_EQ(p.roadHeight(), 0.f) << "where the player stood when the scene started";

  p.ClimbTheStairs(10);  // as the stair gate calls them
  p.DropBackToRoad(10);
  // The climb's own 0.5 s are over here, yet the flag must still be set, since the drop holds it
  // until the landing. Another 0.27 s makes 1.02 s, just past that landing.
  Run(0.75, kFrame);
  EXPECT_TRUE(p.isJumpState) << "mid-drop";
  EXPECT_FALSE(Steering());
  Run(0.27, kFrame);
  EXPECT_FALSE(p.isJumpState);
  EXPECT_TRUE(Steering());
  EXPECT_NEAR(at().x, 0.4f, 1e-5f);
  EXPECT_NEAR(at().y, 0.f, 1e-5f);
  // 3 + 2.5 = 5.5: the ten stairs bring 1.5 and the drop adds 1.
  EXPECT_NEAR(at().z, 5.5f, 1e-5f);
}

TEST_F(SpecialMoves, KillClimbTweenStopsAClimbWhereItIsAndTheFlagStaysSet) {
  PlayerController& p = player();
  p.ClimbTheStairs(20);  // a second long
  // A quarter of the way through. Twenty stairs rise 3 units, so the height is only checked to lie
  // between 0 and 3, whatever the tween's curve.
  Run(0.25, kFrame);
  p.KillClimbTween();
  const glm::vec3 stoppedAt = at();
  EXPECT_GT(stoppedAt.y, 0.f);
  EXPECT_LT(stoppedAt.y, 3.f);
  // Longer than the 0.75 s the climb had left, so a tween that had survived would show as a
  // changed position.
  Run(1.0, kFrame);
  EXPECT_EQ(at(), stoppedAt);
  EXPECT_TRUE(p.isJumpState) << "a killed climb never completes";
}

// The scheduler is asked for the pending call by the string "KillClimbTween", so that name has to
// stay the same here and where the drop schedules it.
TEST_F(SpecialMoves, DropBackSchedulesTheClimbKillByName) {
  PlayerController& p = player();
  p.ClimbTheStairs(10);
  p.DropBackToRoad(10);
  EXPECT_TRUE(world.scheduler.IsInvoking(p, "KillClimbTween"));
  Run(0.76, kFrame);
  EXPECT_FALSE(world.scheduler.IsInvoking(p, "KillClimbTween")) << "fired after 10 × 0.075 s";
  EXPECT_TRUE(p.isJumpState) << "the drop runs on regardless";
}

// --- stop and collapse ---

TEST_F(SpecialMoves, StopCharHaltsTheBodyAtOnceAndStopsBothFireLoops) {
  PlayerController& p = player();
  movement().speed = 150.f;
  // The pet is made active before the shooting starts, so that there is a second fire loop for
  // StopChar to end.
  p.SetActivePet(0);
  Play();
  Step(3);
  // This and the pet check guard the rest: had the player been standing or without a pet,
  // stillness and silence would prove nothing about StopChar.
  ASSERT_GT(glm::length(movement().rb->velocity), 0.f);
  auto* pet = p.gameObject().GetComponentInChildren<Scripts::Main::PetController>(true);
  ASSERT_NE(pet, nullptr);

  p.StopChar();
  // Read with no frame in between, so StopChar itself must clear the velocity. It is read again a
  // second later, when nothing may have set the body going.
  EXPECT_EQ(movement().rb->velocity, glm::vec3(0.f));
  const int shotsAtStop = shots;
  RunShots(1.0);
  EXPECT_FLOAT_EQ(movement().speed, 0.f);
  EXPECT_EQ(movement().rb->velocity, glm::vec3(0.f));
  EXPECT_EQ(shots, shotsAtStop) << "neither the player nor the pet fires";
}

struct CollapseCase {
  // What the store holds for skin panel item 6, the seventh when counting from zero.
  const char* seventhSkin;
  bool darkens;
};

class Collapse : public SpecialMoves, public ::testing::WithParamInterface<CollapseCase> {};

TEST_P(Collapse, SetsTheCollapseAnimationAndOnlyTheSeventhSkinDarkens) {
  PlayerController& p = player();
  store.SetString(Core::Keys::SkinPanelItem(6), GetParam().seventhSkin);
  // The list is taken once and used again after the collapse, so before[i] and renderers[i] belong
  // to the same renderer.
  std::vector<engine::MeshRenderer*> renderers = p.gameObject().GetComponentsInChildren<engine::MeshRenderer>();
  ASSERT_FALSE(renderers.empty());
  std::vector<glm::vec4> before;
  for (engine::MeshRenderer* r : renderers) before.push_back(r->material().GetColor("_Color"));

  p.DropPlayer();
  Run(1.1, kFrame);
  for (Animator* a : p.gameObject().GetComponentsInChildren<Animator>()) EXPECT_EQ(a->GetInteger("randomN"), 2);
  for (size_t i = 0; i < renderers.size(); ++i) {
    const glm::vec4 c = renderers[i]->material().GetColor("_Color");
    if (GetParam().darkens)
      EXPECT_EQ(c, glm::vec4(0.2f, 0.2f, 0.2f, 1.f));
    else
      EXPECT_EQ(c, before[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Player, Collapse,
                         ::testing::Values(CollapseCase{"Selected", true}, CollapseCase{"Obtained", false},
                                           CollapseCase{"", false}));

}  // namespace
}  // namespace Kavrin::Testing
