// The silent backend: every call is safe, and it counts what it would have played.
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SilentAudio, CountsPlaysOfKnownClipsWhileUnmuted) {
  SilentAudio audio;
  EXPECT_FALSE(audio.available());
  EXPECT_FALSE(audio.locked());
  const Audio::ClipId pop = audio.Load({"pop", 44100, {0.f, 0.5f}});
  const Audio::ClipId empty = audio.Load({"empty", 44100, {}});
  EXPECT_NE(pop, empty);
  EXPECT_EQ(audio.clipCount(), 2);
  audio.Play(pop);
  audio.Play(empty, 0.5f);
  audio.Play(Audio::kNoClip);
  audio.Play(99);
  EXPECT_EQ(audio.playCount(), 2);
  audio.SetMuted(true);
  EXPECT_TRUE(audio.muted());
  audio.Play(pop);
  EXPECT_EQ(audio.playCount(), 2);
}

}  // namespace
}  // namespace engine
