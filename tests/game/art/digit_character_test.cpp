// Digit characters: poses stay bounded in every state, the collapse ends lying on the road,
// and the component only ever adds its own offset on top of the digit display's placement.
#include "art/digit_character.h"

#include "art/number_templates.h"

#include "player/animator.h"
#include "player/digit_rig.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kavrin::Scripts::Main::Animator;

// Exercises ComputeDigitPose directly with chosen inputs, then the DigitCharacter component inside
// a small running world. The fixture builds a digit row, adds an Animator to the first slot and
// places that slot's glyph by hand. Tests steer the animator with states and triggers, call Step
// to run frames, then read back the glyph's transform, its legs or the pending triggers. Movement
// depends on the static switch DigitCharacter::animate, which a test turns on for itself and the
// fixture's destructor turns off again.
TEST(DigitPose, EveryStateStaysBoundedOverTime) {
  for (const char* state : {"sprint", "run2", "idle", "idle3_dance1", "somethingElse"})
    for (int randomN : {0, 2})
      for (float recoil : {0.f, 1.f})
        for (float jump : {0.f, 1.f})
          for (float t = 0.f; t < 3.f; t += 0.037f) {
            art::DigitPoseInput in;
            in.state = state;
            in.randomN = randomN;
            in.time = t;
            // Both clocks get the same t, so one sweep covers the looping motion and the collapse
            // from its first moment.
            in.sinceCollapse = t;
            in.recoil = recoil;
            in.jump = jump;
            in.phaseOffset = 1.3f;
            const art::DigitPose pose = art::ComputeDigitPose(in);
            SCOPED_TRACE(std::string(state) + " t=" + std::to_string(t));
            EXPECT_LE(glm::length(pose.offset), 0.45f);
            for (int k = 0; k < 3; ++k) {
              EXPECT_LE(std::abs(pose.tiltDegrees[k]), 90.f);
              EXPECT_GE(pose.scale[k], 0.85f);
              EXPECT_LE(pose.scale[k], 1.15f);
            }
            for (const float swing : pose.legSwing) EXPECT_LE(std::abs(swing), 90.f);
          }
}

TEST(DigitPose, RunningSwingsTheLegsInTurnAndCollapseEndsOnTheRoad) {
  art::DigitPoseInput run{"sprint"};
  run.time = 0.1f;
  const art::DigitPose stride = art::ComputeDigitPose(run);
  // Must come with the mirror check below: two motionless legs would satisfy that one, since 0
  // equals -0.
  EXPECT_GT(std::abs(stride.legSwing[0]), 5.f);
  EXPECT_FLOAT_EQ(stride.legSwing[0], -stride.legSwing[1]);

  art::DigitPoseInput idle{"idle"};
  idle.time = 0.1f;
  EXPECT_EQ(art::ComputeDigitPose(idle).legSwing[0], 0.f) << "standing still";

  art::DigitPoseInput fallen{"sprint"};
  fallen.randomN = 2;
  fallen.sinceCollapse = 5.f;
  const art::DigitPose lying = art::ComputeDigitPose(fallen);
  EXPECT_GT(std::abs(lying.tiltDegrees.x), 80.f);
  EXPECT_LT(lying.offset.y, -art::kLegLength * 0.8f) << "down on the road";
  // Only the running clock changes here while sinceCollapse stays at 5, so equal tilts show that
  // the lying pose no longer depends on time.
  fallen.time = 2.f;
  EXPECT_EQ(art::ComputeDigitPose(fallen).tiltDegrees, lying.tiltDegrees) << "and stays there";
}

class DigitCharacterFixture : public ::testing::Test {
 protected:
  DigitCharacterFixture() {
    engine::GameObject& root = world.scene.CreateObject("number");
    // Fills rig, so the lookups through DigitTransforms and Digits have to come after it.
    art::BuildDigitRow(world.scene, root.transform(), 2, rig);
    slot = &rig.DigitTransforms[0]->gameObject();
    animator = &slot->AddComponent<Animator>();
    glyph = &rig.Digits[0]->gameObject();
    glyph->SetActive(true);
    glyph->transform().SetLocalPosition({0.f, -0.5f, 0.f});  // where the display puts a digit
  }
  // The switch is static and outlives the fixture; left on, it would leak into later tests, and
  // the headless test relies on it being off.
  ~DigitCharacterFixture() override { art::DigitCharacter::animate = false; }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(1.0 / 60.0);
  }

  // The world owns the scene objects; slot, glyph and animator below only borrow from it.
  engine::World world;
  Kavrin::Scripts::Main::DigitRig rig;
  engine::GameObject* slot = nullptr;
  engine::GameObject* glyph = nullptr;
  Animator* animator = nullptr;
};

TEST_F(DigitCharacterFixture, EveryGlyphGetsLegsAndACharacter) {
  for (auto* digit : rig.Digits) {
    EXPECT_NE(digit->gameObject().GetComponent<art::DigitCharacter>(), nullptr);
    EXPECT_NE(digit->transform().Find("legs/legL"), nullptr);
    EXPECT_NE(digit->transform().Find("legs/legR"), nullptr);
  }
}

TEST_F(DigitCharacterFixture, HeadlessItTouchesNothingAndTriggersStayFlags) {
  // Sprint is a state that bobs when drawn, so the stillness checked below comes from the switch
  // and not from an idle pose.
  animator->CrossFadeInFixedTime("sprint", 0.f);
  for (int shot = 0; shot < 50; ++shot) {
    animator->SetTrigger("Shoot");
    animator->SetTrigger("isJump");
    Step(1);
  }
  EXPECT_EQ(glyph->transform().localPosition(), glm::vec3(0.f, -0.5f, 0.f));
  EXPECT_EQ(glyph->transform().localEulerAngles(), glm::vec3(0.f));
  EXPECT_EQ(animator->pendingTriggers, (std::vector<std::string>{"Shoot", "isJump"}))
      << "set again and again, each is pending once";
}

TEST_F(DigitCharacterFixture, DrawnItConsumesOnlyItsOwnTriggers) {
  art::DigitCharacter::animate = true;
  animator->SetTrigger("Shoot");
  // Set between the character's own two triggers, so clearing the whole list, or just its front,
  // would fail the check.
  animator->SetTrigger("PipeMovement");
  animator->SetTrigger("isJump");
  Step(1);
  EXPECT_EQ(animator->pendingTriggers, std::vector<std::string>{"PipeMovement"});
}

TEST_F(DigitCharacterFixture, AnimatedOffsetsRideOnTheDisplaysPlacement) {
  art::DigitCharacter::animate = true;
  animator->CrossFadeInFixedTime("sprint", 0.f);
  // Starts below the lowest height the loop accepts, about -0.56, so the first frame replaces it.
  float highest = -1.f;
  for (int i = 0; i < 40; ++i) {
    Step(1);
    const glm::vec3 p = glyph->transform().localPosition();
    // Adding each frame's offset to the previous frame's result would walk the glyph out of this
    // narrow band.
    EXPECT_NEAR(p.y, -0.5f, 0.06f) << "a bob, not a drift";
    highest = std::max(highest, p.y);
  }
  EXPECT_GT(highest, -0.5f + 0.01f) << "it does bob";
  // The display redraws the slot as a money symbol: the character follows the new place and
  // keeps its legs on the digits' foot line.
  glyph->transform().SetLocalPosition({0.f, 0.1f, 0.f});
  Step(3);
  EXPECT_NEAR(glyph->transform().localPosition().y, 0.1f, 0.06f);
  // The legs hang under the glyph, so raising it to 0.1 must lower them by 0.1 locally. The tight
  // tolerance also shows that the bob is left out of this sum.
  EXPECT_NEAR(glyph->transform().Find("legs")->localPosition().y, art::kFootLineInSlot - 0.1f, 1e-5f);
}

TEST_F(DigitCharacterFixture, APausedAnimatorFreezesTheCharacter) {
  art::DigitCharacter::animate = true;
  animator->CrossFadeInFixedTime("sprint", 0.f);
  // Lets the run get under way first, so the freeze is tested on a pose in motion.
  Step(5);
  animator->SetEnabled(false);
  const glm::vec3 before = glyph->transform().localPosition();
  const glm::vec3 legBefore = glyph->transform().Find("legs/legL")->localEulerAngles();
  Step(7);
  EXPECT_EQ(glyph->transform().localPosition(), before);
  EXPECT_EQ(glyph->transform().Find("legs/legL")->localEulerAngles(), legBefore);
}

}  // namespace
