// Sound and haptics obey the player's switches; the camera shake restarts with a new shake
// and survives a camera that dies; the frame counter's text.
#include "core/services/camera_noise.h"
#include "core/services/fps_display.h"
#include "core/services/haptic_manager.h"
#include "core/services/sfx_manager.h"

#include "art/sounds.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "tests/game/fixture.h"

#include <gtest/gtest.h>

#include <iterator>

namespace Kavrin::Testing {
namespace {

using Core::CameraNoise;
using Core::FPSDisplay;
using Core::GameData;
using Core::HapticManager;
using Core::SFXManager;

// Calls the sound and haptic managers as the game would and reads the outcome from a silent audio
// device that counts plays, from the recorded haptic presets and from the gain on a CameraNoise.
// GameData's switches stand between a call and its output, while a shake is a sequence that needs
// frames to run out. The fixture puts the audio into the context before it adds the managers. The
// frame counter's smoothing and text, and the synthesised clips, are checked further down.
class FeedbackTest : public GameFixture {
 protected:
  FeedbackTest() {
    context.audio = &audio;
    data = &Add<GameData>("GameData");
    sfx = &Add<SFXManager>("SFXManager");
    sfx->SoundList = art::LoadGameSounds(audio);
    haptics = &Add<HapticManager>("HapticManager");
  }

  engine::SilentAudio audio;
  GameData* data = nullptr;
  SFXManager* sfx = nullptr;
  HapticManager* haptics = nullptr;
};

TEST_F(FeedbackTest, ServicesRegisterAndUnregister) {
  EXPECT_EQ(Core::CORE::SFX, sfx);
  EXPECT_EQ(Core::CORE::Haptics, haptics);
  world.scene.Destroy(sfx->gameObject());
  world.scene.Destroy(haptics->gameObject());
  // Destroyed objects go during the step, and only then are the global pointers expected to be
  // cleared.
  Step();
  EXPECT_EQ(Core::CORE::SFX, nullptr);
  EXPECT_EQ(Core::CORE::Haptics, nullptr);
}

TEST_F(FeedbackTest, BothPlaySoundFormsFollowTheSoundSwitch) {
  sfx->PlaySound(SFXManager::Sounds::Pop);
  // The enum value doubles as the index into SoundList, so the list must keep the enum's order.
  sfx->PlaySound(sfx->SoundList[static_cast<int>(SFXManager::Sounds::Win)]);
  EXPECT_EQ(audio.playCount(), 2);

  data->SetSound(false);
  sfx->PlaySound(SFXManager::Sounds::Pop);
  sfx->PlaySound(sfx->SoundList[0]);
  EXPECT_EQ(audio.playCount(), 2);
}

TEST_F(FeedbackTest, SoundSwitchHoldsEvenWithoutGameData) {
  store.SetInt("Sound", 0);
  // Destroyed at once rather than at the next step, so that CORE::Data is already null when the
  // sound is asked for. The stored 0 alone must then mute it.
  world.scene.DestroyImmediate(data->gameObject());
  ASSERT_EQ(Core::CORE::Data, nullptr);
  sfx->PlaySound(SFXManager::Sounds::Crash);
  EXPECT_EQ(audio.playCount(), 0);
}

TEST_F(FeedbackTest, SoundWithoutAClipIsReportedNotPlayed) {
  // Leaves entries 0 and 1 only, so Shooting has no clip behind its index.
  sfx->SoundList.resize(2);
  engine::LogCapture logs;
  sfx->PlaySound(SFXManager::Sounds::Shooting);
  EXPECT_TRUE(logs.Has("SFX_SOUND_MISSING"));
  EXPECT_EQ(audio.playCount(), 0);
}

// A vibration asked for while the switch is off is dropped, not kept for later: HeavyImpact does
// not turn up once the switch is on again.
TEST_F(FeedbackTest, VibrateFollowsTheVibrationSwitch) {
  haptics->Vibrate(engine::HapticPreset::RigidImpact);
  data->SetVibration(false);
  haptics->Vibrate(engine::HapticPreset::HeavyImpact);
  data->SetVibration(true);
  haptics->Vibrate(engine::HapticPreset::SoftImpact);
  EXPECT_EQ(HapticPresets(), (std::vector<std::string>{"RigidImpact", "SoftImpact"}));
}

class CameraShakeTest : public FeedbackTest {
 protected:
  CameraShakeTest() {
    camera = &world.scene.CreateObject("playerCamera");
    // The noise sits on a child while the shake is given the camera, so the lookup must reach into
    // children. A later test puts it on the camera itself, and both must work.
    noise = &world.scene.CreateObject("noise", &camera->transform()).AddComponent<CameraNoise>();
  }
  // 1/64 is a power of two, so the sums carry no error: 0.25 s is exactly 16 frames.
  void RunFor(double seconds) { Run(seconds, 1.0 / 64.0); }  // exact steps: no edge rounding

  engine::GameObject* camera = nullptr;
  CameraNoise* noise = nullptr;
};

TEST_F(CameraShakeTest, GainHoldsForTheDurationThenDrops) {
  haptics->CameraShake(*camera, 1.5f, 0.5f);
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 1.5f);
  RunFor(0.25);
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 1.5f);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.f);
}

// The first shake would end at 1.0 s and the second, begun at 0.5 s, ends at 1.5 s. The checks
// fall at 1.25 s, where a leftover first shake would have cut the gain to 0, and at 1.75 s.
TEST_F(CameraShakeTest, SecondShakeRestartsTheTiming) {
  haptics->CameraShake(*camera, 1.f, 1.f);
  RunFor(0.5);
  haptics->CameraShake(*camera, 3.f, 1.f);
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 3.f);
  RunFor(0.75);  // the first shake would have ended here
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 3.f);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.f);
}

TEST_F(CameraShakeTest, ShakeTimeIsScaledTime) {
  world.time.SetTimeScale(0.f);
  haptics->CameraShake(*camera, 1.f, 0.25f);
  // One real second passes, four times the shake's length, but at time scale 0 none of it counts
  // and the gain stays up.
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(noise->amplitudeGain, 1.f);
}

TEST_F(CameraShakeTest, CameraThatDiesMidShakeEndsItQuietly) {
  haptics->CameraShake(*camera, 1.f, 0.25f);
  world.scene.Destroy(*camera);
  engine::LogCapture logs;
  // Runs twice the shake's length, so the sequence reaches the point where it would drop the gain
  // of a noise that no longer exists.
  RunFor(0.5);
  EXPECT_FALSE(world.sequences.IsRunning(haptics->cameraShake)) << "the shake ran to its end";
  EXPECT_TRUE(logs.records().empty());
  // The next camera shakes as usual.
  engine::GameObject& next = world.scene.CreateObject("nextCamera");
  auto& nextNoise = next.AddComponent<CameraNoise>();
  haptics->CameraShake(next, 2.f, 0.25f);
  EXPECT_FLOAT_EQ(nextNoise.amplitudeGain, 2.f);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(nextNoise.amplitudeGain, 0.f);
}

TEST_F(CameraShakeTest, CameraWithoutNoiseIsReported) {
  engine::GameObject& bare = world.scene.CreateObject("bareCamera");
  engine::LogCapture logs;
  haptics->CameraShake(bare, 1.f, 1.f);
  EXPECT_TRUE(logs.Has("CAMERA_NOISE_MISSING"));
}

// Milliseconds are rounded, so 16.67 becomes 17, while the rate comes from the unrounded time. A
// time of 0 must give 0.0 FPS instead of dividing by zero.
TEST(FPSDisplayText, MillisecondsWithoutDecimalsThenFramesPerSecond) {
  EXPECT_EQ(FPSDisplay::FormatFrameTime(0.016f), "16ms\n62.5 FPS");
  EXPECT_EQ(FPSDisplay::FormatFrameTime(1.f / 60.f), "17ms\n60.0 FPS");
  EXPECT_EQ(FPSDisplay::FormatFrameTime(0.1f), "100ms\n10.0 FPS");
  EXPECT_EQ(FPSDisplay::FormatFrameTime(0.f), "0ms\n0.0 FPS");
}

TEST_F(FeedbackTest, FrameCounterSmoothsTheUnscaledFrameTime) {
  engine::GameObject& panel = world.scene.CreateObject("fpsPanel");
  auto& text = world.scene.CreateObject("fpsText", &panel.transform()).AddComponent<engine::Label>();
  auto& fps = panel.AddComponent<FPSDisplay>();
  fps.fpsText = &text;
  world.time.SetTimeScale(0.f);  // a paused game still counts its frames
  world.Frame(0.02);
  EXPECT_NEAR(fps.deltaTime, 0.002f, 1e-5f);  // one tenth of the way from 0
  // Each frame closes a tenth of the remaining gap, so after 200 more the reading has all but
  // reached 0.02.
  for (int i = 0; i < 200; ++i) world.Frame(0.02);
  EXPECT_NEAR(fps.deltaTime, 0.02f, 1e-5f);
  EXPECT_EQ(text.text, "20ms\n50.0 FPS");
}

// The counter must use the real frame length, 0.6 s giving 1 / 0.6 = 1.7 FPS. If a frame of no
// time were smoothed in, the reading would fall by a tenth, to 540 ms.
TEST_F(FeedbackTest, FrameCounterShowsSlowFramesAsTheyAreAndSkipsFramesOfNoTime) {
  engine::GameObject& panel = world.scene.CreateObject("fpsPanel");
  auto& text = world.scene.CreateObject("fpsText", &panel.transform()).AddComponent<engine::Label>();
  auto& fps = panel.AddComponent<FPSDisplay>();
  fps.fpsText = &text;
  // Frames far longer than the clock's clamp, as a software-drawn phone page gives them.
  for (int i = 0; i < 300; ++i) world.Frame(0.6);
  EXPECT_NEAR(fps.deltaTime, 0.6f, 1e-3f);
  EXPECT_EQ(text.text, "600ms\n1.7 FPS");
  // The frame after a pause, and a reload's start, pass no time: the reading stays.
  world.Frame(0.0);
  EXPECT_EQ(text.text, "600ms\n1.7 FPS");
}

TEST(GameSounds, ShortAudibleClipsInSoundsOrder) {
  const std::vector<engine::AudioClip> clips = art::SynthesiseGameSounds();
  const char* names[] = {"win", "pop", "trampoline", "key", "crash", "shot", "tick"};
  // Stops on a wrong count, since the loop indexes names by clip and would run past its end.
  ASSERT_EQ(clips.size(), std::size(names));
  for (size_t i = 0; i < clips.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(clips[i].name, names[i]);
    const float seconds = static_cast<float>(clips[i].samples.size()) / static_cast<float>(clips[i].sampleRate);
    EXPECT_GT(seconds, 0.03f);
    EXPECT_LT(seconds, 1.5f);
    float peak = 0.f;
    for (float s : clips[i].samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.3f);                              // audible
    EXPECT_LE(peak, 1.f);                               // no clipping
    EXPECT_NEAR(clips[i].samples.front(), 0.f, 1e-3f);  // no click at either end
    EXPECT_NEAR(clips[i].samples.back(), 0.f, 1e-3f);
  }
  // Clip 4 is the crash. A second synthesis must match it sample for sample, which unseeded noise
  // would not.
  EXPECT_EQ(art::SynthesiseGameSounds()[4].samples, clips[4].samples);  // seeded noise
}

}  // namespace
}  // namespace Kavrin::Testing
