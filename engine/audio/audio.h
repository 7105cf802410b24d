// Audio: synthesised clips played fire-and-forget. The game makes its sounds at start-up as
// mono float samples, loads them once, and plays them by id with a volume; a master mute
// silences everything. Backends: OpenAL on native and web (engine/platform/openal/), and the
// silent one below for headless runs and for machines without a sound device.
//
// On the web the browser keeps audio suspended until the first tap: locked() says so, and
// sounds played while locked are dropped (not queued for later). A hidden page or window
// suspends it too (SetSuspended).
// Deliberately absent: streaming, positional sound, pitch, looping music, per-voice control.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // mono, -1..1 (values outside are clipped)
};

class Audio {
 public:
  using ClipId = int;
  static constexpr ClipId kNoClip = -1;

  virtual ~Audio() = default;

  // Takes a copy of the samples. An empty clip or one a backend cannot take still gets an id
  // (it plays nothing), so callers never branch on the backend.
  virtual ClipId Load(const AudioClip& clip) = 0;
  // volume 0..1 (clamped). Unknown ids and kNoClip do nothing.
  virtual void Play(ClipId clip, float volume = 1.f) = 0;

  void SetMuted(bool muted) {
    muted_ = muted;
    MutedChanged();
  }
  [[nodiscard]] bool muted() const { return muted_; }
  // While the page or window is hidden nothing plays, whatever the mute says; sounds asked
  // for meanwhile are dropped. Apart from the mute so an advert's mute and a hidden page
  // cannot undo each other.
  void SetSuspended(bool suspended) {
    if (suspended_ == suspended) return;
    suspended_ = suspended;
    SuspendedChanged();
  }
  [[nodiscard]] bool suspended() const { return suspended_; }

  // False when sound cannot be heard on this machine (silent backend, no device).
  [[nodiscard]] virtual bool available() const = 0;
  // True while the browser has not yet let audio start (web only).
  [[nodiscard]] virtual bool locked() const { return false; }

 protected:
  virtual void MutedChanged() {}
  virtual void SuspendedChanged() {}

 private:
  bool muted_ = false;
  bool suspended_ = false;
};

// Plays nothing; counts what it was asked to do so headless runs and tests can see it.
class SilentAudio final : public Audio {
 public:
  ClipId Load(const AudioClip& clip) override;
  void Play(ClipId clip, float volume = 1.f) override;
  [[nodiscard]] bool available() const override { return false; }

  [[nodiscard]] int clipCount() const { return static_cast<int>(names_.size()); }
  [[nodiscard]] int playCount() const { return plays_; }

 private:
  std::vector<std::string> names_;
  int plays_ = 0;
};

}  // namespace engine
