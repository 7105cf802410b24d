// The camera rig: which virtual camera is live, damping, blends and noise.
#include "engine/render/camera_rig.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A scene with a rigged main camera and a target to follow.
struct RigScene {
  RigScene() {
    GameObject& camera = world_.scene.CreateObject("Main Camera");
    camera.AddComponent<Camera>();
    rig_ = &camera.AddComponent<CameraRig>();
    target_ = &world_.scene.CreateObject("target");
  }
  // Creation order matters to the tests: between equal priorities, the camera activated last wins.
  VirtualCamera& Virtual(const char* name, int priority, glm::vec3 offset) {
    auto& v = world_.scene.CreateObject(name).AddComponent<VirtualCamera>();
    v.priority = priority;
    v.follow = target_;
    v.followOffset = offset;
    return v;
  }
  void Play(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a quotient that lands just under an integer
    // does not lose one. Play(0.1) runs 6 frames and Play(kFrame) exactly 1.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) world_.Frame(kFrame);
  }
  [[nodiscard]] glm::vec3 CameraAt() const { return rig_->transform().position(); }

  World world_;
  CameraRig* rig_ = nullptr;
  GameObject* target_ = nullptr;
};

// The scene is a separate base so that a test can also build a second, independent one to compare
// with.
class CameraRigTest : public ::testing::Test, public RigScene {};

TEST_F(CameraRigTest, HighestPriorityWinsAndTiesGoToTheLastActivated) {
  VirtualCamera& low = Virtual("low", 5, {0, 1, 0});
  VirtualCamera& high = Virtual("high", 10, {0, 2, 0});
  Play(kFrame);
  EXPECT_EQ(rig_->Live(), &high);
  EXPECT_EQ(CameraAt(), glm::vec3(0, 2, 0)) << "the first camera is taken without a blend";

  VirtualCamera& same = Virtual("same", 10, {0, 3, 0});
  Play(kFrame);
  EXPECT_EQ(rig_->Live(), &same);
  // Switching off and on renews the activation order, which puts `high` ahead of `same` at equal
  // priority. Live() shows it without a frame in between.
  high.gameObject().SetActive(false);
  high.gameObject().SetActive(true);
  EXPECT_EQ(rig_->Live(), &high) << "switched on again, it is the newest";

  high.gameObject().SetActive(false);
  // One rival is out through its object and the other through its component; either way it no
  // longer competes, and priority 5 is enough to win.
  same.SetEnabled(false);
  EXPECT_EQ(rig_->Live(), &low);
}

TEST_F(CameraRigTest, SwitchEasesOverTheBlendTimeThenSticks) {
  Virtual("follow", 10, {0, 0, -10});
  Play(0.1);
  VirtualCamera& finish = Virtual("finish", 20, {10, 0, -10});
  // Switched off before a frame has run, so the rig has not yet moved towards it and the blend
  // starts from a settled view at x = 0.
  world_.scene.Find("finish")->SetActive(false);
  Play(0.1);
  finish.gameObject().SetActive(true);

  std::vector<float> xs;
  // Runs 0.05 s, or three frames, past the blend time, so the last sample must sit exactly on the
  // new camera.
  for (double t = 0; t < rig_->blendSeconds + 0.05; t += kFrame) {
    world_.Frame(kFrame);
    xs.push_back(CameraAt().x);
  }
  ASSERT_GT(xs.size(), 10u);
  EXPECT_GT(xs.front(), 0.f);
  EXPECT_LT(xs.front(), 0.2f) << "eases in: a small first step";
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1]) << "frame " << i;
  // Sample i is taken after i + 1 frames, so this index is only near half time; the tolerance of
  // 0.6 around 5 allows for that.
  const size_t half = static_cast<size_t>(rig_->blendSeconds / 2 / kFrame);
  EXPECT_NEAR(xs[half], 5.f, 0.6f) << "half way at half time";
  EXPECT_FLOAT_EQ(xs.back(), 10.f);
  EXPECT_FALSE(rig_->blending());

  // Switching back blends again, from where the view is.
  finish.gameObject().SetActive(false);
  world_.Frame(kFrame);
  EXPECT_TRUE(rig_->blending());
  // One frame into the way back the view has barely left x = 10. A blend starting from anywhere
  // else would show here.
  EXPECT_GT(CameraAt().x, 9.f);
}

TEST_F(CameraRigTest, CutCamerasAreTakenAndLeftWithoutABlend) {
  Virtual("follow", 10, {0, 0, -10});
  Play(0.1);
  VirtualCamera& stage = Virtual("stage", 40, {0, -40, -3});
  stage.cut = true;
  world_.Frame(kFrame);
  EXPECT_FALSE(rig_->blending());
  EXPECT_EQ(CameraAt(), glm::vec3(0, -40, -3)) << "straight to the stage";

  stage.gameObject().SetActive(false);
  world_.Frame(kFrame);
  // The follow camera has no cut flag of its own, so a cut on the camera being left is enough to
  // skip the blend.
  EXPECT_FALSE(rig_->blending()) << "and straight back, not through the ground";
  EXPECT_EQ(CameraAt(), glm::vec3(0, 0, -10));
}

TEST_F(CameraRigTest, DampingLagsPerAxisAndCatchesUp) {
  VirtualCamera& v = Virtual("follow", 10, {0, 5, -8});
  // Damping is set per axis, and zero means that axis follows without lag. Only x is damped here,
  // which lets z act as the control.
  v.positionDamping = {0.3f, 0.f, 0.f};
  Play(0.1);
  target_->transform().SetPosition({4.f, 0.f, 0.f});
  world_.Frame(kFrame);
  EXPECT_GT(CameraAt().x, 0.f);
  EXPECT_LT(CameraAt().x, 1.f) << "x is damped";
  EXPECT_FLOAT_EQ(CameraAt().z, -8.f);
  target_->transform().SetPosition({4.f, 0.f, 6.f});
  world_.Frame(kFrame);
  // The target's z of 6 plus the offset of -8 gives -2, reached in a single frame.
  EXPECT_FLOAT_EQ(CameraAt().z, -2.f) << "z without damping follows at once";
  // Three seconds is ten times the damping of 0.3, which leaves a remainder under the tolerance.
  Play(3.0);
  EXPECT_NEAR(CameraAt().x, 4.f, 1e-3f);

  // The step does not depend on how a second is cut into frames.
  EXPECT_NEAR(
      Damp(glm::vec3(0.f), glm::vec3(1.f), glm::vec3(0.5f), 0.2f).x,
      Damp(Damp(glm::vec3(0.f), glm::vec3(1.f), glm::vec3(0.5f), 0.1f), glm::vec3(1.f), glm::vec3(0.5f), 0.1f).x,
      1e-6f);
}

// The damping factors are kept while frames keep their length; a new damping or a frame of
// another length must be used at once, to the bit of Damp's own answer.
TEST_F(CameraRigTest, ANewDampingOrFrameLengthTakesEffectAtOnce) {
  // With no offset the camera's goal is the target's own position, so Damp can be called on the
  // target directly to get the expected result.
  VirtualCamera& v = Virtual("follow", 10, {0, 0, 0});
  v.positionDamping = {0.5f, 0.5f, 0.5f};
  Play(0.1);
  // Reads the start position before the frame moves the camera, then returns what Damp gives for
  // that start, target and frame length.
  const auto stepTo = [&](glm::vec3 target, double seconds) {
    const glm::vec3 from = CameraAt();
    target_->transform().SetPosition(target);
    world_.Frame(seconds);
    return Damp(from, target, v.positionDamping, static_cast<float>(seconds));
  };
  const auto matches = [&](glm::vec3 target, double seconds) {
    // Kept in its own statement because stepTo runs the frame. In a single comparison the compiler
    // could read CameraAt() first and compare with the old position.
    const glm::vec3 expected = stepTo(target, seconds);
    return expected == CameraAt();
  };
  EXPECT_EQ(CameraAt(), glm::vec3(0.f));
  EXPECT_TRUE(matches({1.f, 0.f, 0.f}, kFrame));
  EXPECT_TRUE(matches({2.f, 1.f, 0.f}, kFrame));
  EXPECT_TRUE(matches({2.f, 1.f, 3.f}, 0.05)) << "a longer frame";
  // The frame length stays at 0.05 across this change, so the new damping alone has to cause the
  // new factors.
  v.positionDamping = {0.f, 2.f, 0.1f};
  EXPECT_TRUE(matches({5.f, 1.f, 3.f}, 0.05)) << "a new damping";
  EXPECT_FLOAT_EQ(CameraAt().x, 5.f) << "no damping on x now: there at once";
}

TEST_F(CameraRigTest, LookAtAimsTheViewAndWithoutTargetsTheOwnPoseCounts) {
  VirtualCamera& v = Virtual("follow", 10, {0, 4, -4});
  v.lookAt = target_;
  Play(kFrame);
  const glm::vec3 towards = glm::normalize(target_->transform().position() - CameraAt());
  EXPECT_NEAR(glm::dot(rig_->transform().forward(), towards), 1.f, 1e-4f);
  // The offset (0, 4, -4) looks down at 45 degrees, so an upright camera's up vector has a y of
  // cos 45° = √0.5. Roll would make it smaller.
  EXPECT_NEAR(glm::dot(rig_->transform().up(), glm::vec3(0, 1, 0)), std::sqrt(0.5f), 1e-3f) << "no roll";

  GameObject& fixed = world_.scene.CreateObject("fixed");
  fixed.transform().SetPosition({1, 2, 3});
  fixed.transform().SetLocalEulerAngles({30.f, 0.f, 0.f});
  // Neither follow nor lookAt is set, so the object's own position and rotation are what the rig
  // must take over.
  fixed.AddComponent<VirtualCamera>().priority = 50;
  // No blend time, so the switch is complete after the single frame played below.
  rig_->blendSeconds = 0.f;
  Play(kFrame);
  EXPECT_EQ(CameraAt(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(glm::dot(rig_->transform().forward(), fixed.transform().forward()), 1.f, 1e-5f);
}

TEST_F(CameraRigTest, NoiseFollowsTheGainAndRepeatsExactly) {
  Virtual("follow", 10, {0, 5, -8});
  glm::vec2 gain(0.f, 1.f);
  // The rig gets the gain through a callback that reads the local variable, so later changes to
  // `gain` reach it without setting it again.
  rig_->noiseGain = [&gain] { return gain; };
  Play(0.5);
  EXPECT_EQ(CameraAt(), glm::vec3(0, 5, -8)) << "still at gain 0";

  gain.x = 2.f;
  std::vector<glm::vec3> shaken;
  for (int i = 0; i < 30; ++i) {
    world_.Frame(kFrame);
    shaken.push_back(CameraAt());
  }
  float furthest = 0.f;
  for (const glm::vec3& p : shaken) furthest = std::max(furthest, glm::length(p - glm::vec3(0, 5, -8)));
  EXPECT_GT(furthest, 0.01f);
  // Three axes all at full swing would give a length of √3, about 1.73 times one axis, which the
  // factor of 2 leaves room for.
  EXPECT_LT(furthest, rig_->noiseAmplitude * gain.x * 2.f) << "bounded by amplitude × gain";

  // A second world with the same frames shakes the same way.
  RigScene again;
  again.Virtual("follow", 10, {0, 5, -8});
  glm::vec2 gain2(0.f, 1.f);
  again.rig_->noiseGain = [&gain2] { return gain2; };
  // The still half second is repeated too, so that both worlds have run the same frames when the
  // gain goes up.
  again.Play(0.5);
  gain2.x = 2.f;
  for (const glm::vec3& p : shaken) {
    again.world_.Frame(kFrame);
    // Compared exactly, not within a tolerance: the shake may depend on the frames and settings,
    // but not on a random seed or the clock.
    EXPECT_EQ(again.CameraAt(), p);
  }
}

TEST_F(CameraRigTest, NoVirtualCameraLeavesTheCameraWhereItIs) {
  // A position away from the origin, so a rig that wrote a default pose would be noticed.
  rig_->transform().SetPosition({3, 3, 3});
  Play(0.2);
  EXPECT_EQ(CameraAt(), glm::vec3(3, 3, 3));
  EXPECT_EQ(rig_->Live(), nullptr);
}

}  // namespace
}  // namespace engine
