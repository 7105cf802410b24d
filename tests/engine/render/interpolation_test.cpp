// Drawing between fixed steps: the blend factor and the smoothed pose of a body moved in
// fixed updates.
#include "engine/render/interpolation.h"
#include "engine/render/draw_list.h"
#include "engine/scene/game_object.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Moves 1 unit along x every fixed step.
class StepMover : public Component {
 public:
  void FixedUpdate() override { transform().Translate({1.f, 0.f, 0.f}); }
};

TEST(InterpolationFactor, RunsOneStepBehindTheClock) {
  struct Case {
    double previous, current, fixedTime;
    float alpha, step, expected;
  };
  const Case cases[] = {
      {0.00, 0.02, 0.02, 0.0f, 0.02f, 0.0f},  // just stepped: show the previous pose
      {0.00, 0.02, 0.02, 0.5f, 0.02f, 0.5f},  // half way to the next step
      {0.00, 0.02, 0.02, 1.0f, 0.02f, 1.0f}, {0.00, 0.06, 0.06, 0.5f, 0.02f, 0.8333333f},  // three steps in one frame
      {0.02, 0.02, 0.02, 0.5f, 0.02f, 1.0f},  // one sample: nothing to blend
      {0.00, 0.02, 0.04, 0.5f, 0.02f, 1.0f},  // no newer sample yet: clamped
  };
  for (const Case& c : cases)
    EXPECT_NEAR(InterpolationFactor(c.previous, c.current, c.fixedTime, c.alpha, c.step), c.expected, 1e-5f)
        << c.previous << " " << c.current << " " << c.fixedTime << " " << c.alpha;
}

class Interpolation : public ::testing::Test {
 protected:
  Interpolation() {
    body_ = &world_.scene.CreateObject("body");
    body_->AddComponent<StepMover>();
    pose_ = &body_->AddComponent<InterpolatedPose>();
    child_ = &world_.scene.CreateObject("mesh", &body_->transform());
    child_->transform().SetLocalPosition({0.f, 1.f, 0.f});
  }
  World world_;  // fixed step 0.02
  GameObject* body_ = nullptr;
  InterpolatedPose* pose_ = nullptr;
  GameObject* child_ = nullptr;
};

TEST_F(Interpolation, DisplayFramesBetweenStepsMoveSmoothlyAndChildrenFollow) {
  world_.Frame(0.02);  // one step: x = 1
  world_.Frame(0.02);  // x = 2
  std::vector<float> drawn;
  for (int i = 0; i < 12; ++i) {  // 120 Hz display: a step every other frame
    world_.Frame(0.01);
    drawn.push_back(pose_->SmoothedPose().position.x);
    EXPECT_FLOAT_EQ(body_->transform().position().x, static_cast<float>(2 + (i + 1) / 2))
        << "the game's own pose is untouched";
  }
  for (size_t i = 1; i < drawn.size(); ++i) EXPECT_NEAR(drawn[i] - drawn[i - 1], 0.5f, 1e-3f) << "frame " << i;
  const glm::vec3 childDrawn = glm::vec3(DrawMatrix(child_->transform())[3]);
  EXPECT_NEAR(childDrawn.x, drawn.back(), 1e-4f);
  EXPECT_NEAR(childDrawn.y, 1.f, 1e-5f);
}

TEST_F(Interpolation, ATeleportOutsideTheStepsIsShownAtOnce) {
  world_.Frame(0.02);
  world_.Frame(0.01);
  body_->transform().SetPosition({50.f, 0.f, 0.f});
  world_.Frame(0.005);  // no fixed step this frame
  EXPECT_FLOAT_EQ(pose_->SmoothedPose().position.x, 50.f);
}

// The correction is kept between asks in one frame; anything that moves what it depends on
// (the pose, a new sample, the next frame) must show in the next ask.
TEST_F(Interpolation, AKeptCorrectionFollowsEveryChangeWithinAFrame) {
  world_.Frame(0.02);
  world_.Frame(0.01);
  const auto childX = [&] { return DrawMatrix(child_->transform())[3].x; };
  const float before = childX();
  EXPECT_FLOAT_EQ(childX(), before) << "asked twice, the same answer";

  body_->transform().SetPosition({10.f, 0.f, 0.f});  // moved between two asks of a frame
  pose_->Sample();
  EXPECT_NEAR(childX(), 10.f, 1e-4f);

  body_->transform().SetPosition({20.f, 0.f, 0.f});  // not sampled yet: drawn where it was
  EXPECT_NEAR(childX(), 10.f, 1e-4f);
  pose_->Sample();
  EXPECT_NEAR(childX(), 20.f, 1e-4f);

  world_.Frame(0.01);  // the clock moved: a step ran, x went on by one
  world_.Frame(0.005);
  const glm::vec3 smoothed = pose_->SmoothedPose().position;
  EXPECT_NEAR(childX(), smoothed.x, 1e-4f);
  EXPECT_GT(smoothed.x, 20.f);
}

TEST_F(Interpolation, WithoutThePoseTheCurrentMatrixDraws) {
  pose_->SetEnabled(false);
  world_.Frame(0.03);
  EXPECT_FLOAT_EQ(DrawMatrix(child_->transform())[3].x, body_->transform().position().x);
}

}  // namespace
}  // namespace engine
