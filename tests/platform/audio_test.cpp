// OpenAL backend: real mixing through a loopback device (no sound card, no waiting), and the
// fallback to silence when no device opens.
#include "engine/core/log.h"
#include "engine/platform/openal/openal_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace engine::platform {
namespace {

// Plays generated 440 Hz sine clips and measures loudness as the RMS of samples pulled from the
// mixer. Loopback time moves only when Render asks for frames, so a test skips ahead by rendering
// and dropping the result. The fixture opens a new four-voice backend for each test; the fallback
// tests open their own and count log records.
constexpr int kRate = 44100;

// The RMS of a sine is amplitude / √2: 0.8 gives about 0.57, and 0.1 about 0.07. The thresholds
// below rest on this.
AudioClip Sine(float seconds, float amplitude = 0.8f) {
  AudioClip clip{"sine", kRate, {}};
  const int n = static_cast<int>(seconds * kRate);
  for (int i = 0; i < n; ++i)
    clip.samples.push_back(amplitude * std::sin(2.f * std::numbers::pi_v<float> * 440.f * i / kRate));
  return clip;
}

float Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double{v} * v;
  return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / s.size()));
}

class LoopbackAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also skips the test body, so no test meets a null audio_.
    if (!OpenAlAudio::LoopbackSupported()) GTEST_SKIP() << "this OpenAL has no ALC_SOFT_loopback";
    OpenAlDesc desc;
    desc.loopback = true;
    desc.loopbackSampleRate = kRate;
    desc.voices = 4;
    audio_ = OpenAlAudio::Open(desc);
    ASSERT_NE(audio_, nullptr);
  }
  std::vector<float> Render(int frames) {
    std::vector<float> out(static_cast<size_t>(frames));
    EXPECT_TRUE(audio_->RenderLoopback(out.data(), frames));
    return out;
  }
  std::unique_ptr<OpenAlAudio> audio_;
};

TEST_F(LoopbackAudio, PlaysAClipAndFallsSilentAfterIt) {
  EXPECT_TRUE(audio_->available());
  EXPECT_FALSE(audio_->locked());
  EXPECT_LT(Rms(Render(1024)), 1e-4f) << "nothing plays before Play";
  const Audio::ClipId clip = audio_->Load(Sine(0.1f));
  audio_->Play(clip);
  // 2205 frames lie inside the clip's 4410; the next render ends at frame 6615, past it.
  EXPECT_GT(Rms(Render(kRate / 20)), 0.2f);
  Render(kRate / 10);  // past the clip's end
  EXPECT_LT(Rms(Render(1024)), 1e-4f);
}

TEST_F(LoopbackAudio, VolumeScalesTheSignal) {
  const Audio::ClipId clip = audio_->Load(Sine(0.2f));
  audio_->Play(clip, 1.f);
  const float full = Rms(Render(4096));
  // Another 11025 frames outlast the 8820-frame clip, so the quarter-volume play is measured
  // alone.
  Render(kRate / 4);
  audio_->Play(clip, 0.25f);
  const float quarter = Rms(Render(4096));
  ASSERT_GT(full, 0.1f);
  EXPECT_NEAR(quarter / full, 0.25f, 0.05f);
}

TEST_F(LoopbackAudio, MuteSilencesPlayingAndLaterSounds) {
  const Audio::ClipId clip = audio_->Load(Sine(0.5f));
  audio_->Play(clip);
  ASSERT_GT(Rms(Render(2048)), 0.1f);
  audio_->SetMuted(true);
  // The clip has 22050 frames and only 4096 are rendered by now, so the silence comes from muting,
  // not from its end.
  EXPECT_LT(Rms(Render(2048)), 1e-4f);
  audio_->Play(clip);
  EXPECT_LT(Rms(Render(2048)), 1e-4f);
  audio_->SetMuted(false);
  audio_->Play(clip);
  EXPECT_GT(Rms(Render(2048)), 0.1f);
}

TEST_F(LoopbackAudio, MoreSoundsThanVoicesReuseTheOldestAndBadIdsAreIgnored) {
  const Audio::ClipId clip = audio_->Load(Sine(0.5f, 0.1f));
  for (int i = 0; i < 10; ++i) audio_->Play(clip);
  const float rms = Rms(Render(2048));
  EXPECT_GT(rms, 0.05f);
  // Four voices in phase reach an RMS of about 0.28; ten would reach about 0.71 and fail.
  EXPECT_LT(rms, 4 * 0.1f);  // at most the four voices sound, not ten
  audio_->Play(Audio::kNoClip);
  audio_->Play(12345);
  const Audio::ClipId empty = audio_->Load(AudioClip{"empty", kRate, {}});
  // A clip without samples still gets a real id, and playing it must do no harm.
  EXPECT_NE(empty, Audio::kNoClip);
  audio_->Play(empty);
}

TEST(AudioFallback, MissingDeviceLogsOnceAndReturnsNull) {
  LogCapture log;
  OpenAlDesc desc;
  desc.deviceName = "no such sound device";
  auto audio = OpenAlAudio::Open(desc);
  EXPECT_EQ(audio, nullptr);
  EXPECT_EQ(log.Count("AUDIO_UNAVAILABLE"), 1);
}

TEST(AudioFallback, DeviceAudioIsAlwaysUsable) {
  // On a machine without a sound card this is the silent backend; with one, OpenAL.
  LogCapture log;
  std::unique_ptr<Audio> audio = OpenDeviceAudio();
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(log.Count("AUDIO_UNAVAILABLE"), audio->available() ? 0 : 1);
  const Audio::ClipId clip = audio->Load(Sine(0.01f));
  audio->SetMuted(true);
  audio->Play(clip);
  audio->SetMuted(false);
  audio->Play(clip, 2.f);
  EXPECT_EQ(log.Count("AUDIO_UNAVAILABLE"), audio->available() ? 0 : 1) << "plays must not log again";
}

}  // namespace
}  // namespace engine::platform
