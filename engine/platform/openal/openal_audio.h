// The OpenAL audio backend, shared by the native and the web build. Clips become 16-bit
// buffers; a fixed set of voices (sources) plays them, the oldest voice is reused when all
// are busy. The master mute is the listener gain.
//
// Opening can fail (no sound card: ALSA opens nothing; no AudioContext): Open then logs
// AUDIO_UNAVAILABLE and returns null, and OpenDeviceAudio hands out the silent backend.
// A loopback device (ALC_SOFT_loopback, native only) renders into memory with no sound card
// and no waiting, for tests.
// Deliberately absent: device switching, capture, effects.
#pragma once

#include "engine/audio/audio.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::platform {

struct OpenAlDesc {
  std::string deviceName;  // empty: the default device
  bool loopback = false;   // render with RenderLoopback instead of a device
  int loopbackSampleRate = 44100;
  int voices = 16;
};

class OpenAlAudio final : public Audio {
 public:
  // Null (with one AUDIO_UNAVAILABLE log line) when no device or context could be made.
  static std::unique_ptr<OpenAlAudio> Open(const OpenAlDesc& desc = {});
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  ClipId Load(const AudioClip& clip) override;
  void Play(ClipId clip, float volume = 1.f) override;
  [[nodiscard]] bool available() const override { return true; }
  [[nodiscard]] bool locked() const override;

  // Loopback devices only: mixes the next `frames` mono samples into `out`. False otherwise.
  bool RenderLoopback(float* out, int frames);
  [[nodiscard]] bool isLoopback() const { return loopback_; }

  // True when this OpenAL can open loopback devices.
  static bool LoopbackSupported();

 protected:
  void MutedChanged() override;
  void SuspendedChanged() override;

 private:
  struct Handles;
  explicit OpenAlAudio(std::unique_ptr<Handles> handles, bool loopback);

  std::unique_ptr<Handles> handles_;
  bool loopback_;
};

// OpenAL on the default device, or the silent backend when it cannot be opened. On the web
// it also installs the tap-to-unlock hook.
std::unique_ptr<Audio> OpenDeviceAudio();

}  // namespace engine::platform
