// The sound synth and the six game sounds. Every voice is a sum of partials shaped by an
// attack/decay envelope; pitch sweeps are integrated phase so they stay click-free.
#include "art/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>

namespace art {
namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr float kMasterGain = 0.7f;  // headroom when several effects overlap
constexpr float kFadeSeconds = 0.004f;

// Seeded xorshift: the same noise every run.
class Noise {
 public:
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x800000) - 1.f;
  }

 private:
  std::uint32_t state_ = 0x9E3779B9u;
};

// Rises linearly over `attack`, then falls exponentially with time constant `decay`.
float Envelope(float t, float attack, float decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A tone whose frequency follows `hz(t)`; `shape` in [0, 1] blends sine (0) to triangle (1).
struct Voice {
  std::function<float(float)> hz;
  float start = 0.f;
  float gain = 1.f;
  float attack = 0.005f;
  float decay = 0.1f;
  float shape = 0.f;
};

float Triangle(float phase) {
  const float x = phase / kTwoPi;
  return 4.f * std::abs(x - std::floor(x + 0.5f)) - 1.f;
}

void AddVoice(std::vector<float>& out, const Voice& v) {
  float phase = 0.f;
  const float dt = 1.f / kSoundSampleRate;
  for (size_t i = static_cast<size_t>(v.start * kSoundSampleRate); i < out.size(); ++i) {
    const float t = static_cast<float>(i) * dt - v.start;
    phase = std::fmod(phase + kTwoPi * v.hz(t) * dt, kTwoPi);
    const float wave = (1.f - v.shape) * std::sin(phase) + v.shape * Triangle(phase);
    out[i] += v.gain * Envelope(t, v.attack, v.decay) * wave;
  }
}

std::vector<float> Silence(float seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * kSoundSampleRate));
}

// Normalises to the master gain and fades both ends so no clip starts or stops with a click.
engine::AudioClip Finish(std::string name, std::vector<float> samples) {
  float peak = 0.f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  const float scale = peak > 0.f ? kMasterGain / peak : 0.f;
  const size_t fade = std::min(samples.size() / 2, static_cast<size_t>(kFadeSeconds * kSoundSampleRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    float edge = 1.f;
    if (i < fade) edge = static_cast<float>(i) / static_cast<float>(fade);
    if (i >= samples.size() - fade)
      edge = std::min(edge, static_cast<float>(samples.size() - 1 - i) / static_cast<float>(fade));
    samples[i] *= scale * edge;
  }
  return engine::AudioClip{std::move(name), kSoundSampleRate, std::move(samples)};
}

// A rising major arpeggio with a held top chord: C5 E5 G5 C6.
std::vector<float> WinJingle() {
  std::vector<float> s = Silence(1.1f);
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  for (int i = 0; i < 4; ++i) {
    const float hz = notes[i];
    const float start = 0.11f * static_cast<float>(i);
    const float decay = i == 3 ? 0.35f : 0.16f;
    AddVoice(s, {[hz](float) { return hz; }, start, 1.f, 0.006f, decay, 0.35f});
    AddVoice(s, {[hz](float) { return hz * 2.f; }, start, 0.25f, 0.004f, decay * 0.6f});
  }
  return s;
}

// A bubble: a sine that drops fast from 900 to 300 Hz.
std::vector<float> Pop() {
  std::vector<float> s = Silence(0.09f);
  AddVoice(s, {[](float t) { return 300.f + 600.f * std::exp(-t / 0.015f); }, 0.f, 1.f, 0.002f, 0.03f});
  return s;
}

// A spring: the pitch swoops up and settles while a wobble rides on it.
std::vector<float> TrampolineBoing() {
  std::vector<float> s = Silence(0.45f);
  AddVoice(s, {[](float t) {
                 const float swoop = 180.f + 260.f * (1.f - std::exp(-t / 0.05f)) * std::exp(-t / 0.25f);
                 return swoop * (1.f + 0.06f * std::sin(kTwoPi * 18.f * t));
               },
               0.f, 1.f, 0.004f, 0.16f, 0.2f});
  return s;
}

// A bell: two high notes with the slightly out-of-tune overtones that make metal ring.
std::vector<float> KeyChime() {
  std::vector<float> s = Silence(0.7f);
  const float notes[] = {1318.5f, 1760.f};  // E6, A6
  for (int i = 0; i < 2; ++i) {
    const float hz = notes[i];
    const float start = 0.07f * static_cast<float>(i);
    AddVoice(s, {[hz](float) { return hz; }, start, 1.f, 0.002f, 0.22f});
    AddVoice(s, {[hz](float) { return hz * 2.76f; }, start, 0.3f, 0.001f, 0.08f});
    AddVoice(s, {[hz](float) { return hz * 5.4f; }, start, 0.12f, 0.001f, 0.04f});
  }
  return s;
}

// A crash: a low thump under a burst of darkening noise.
std::vector<float> Crash() {
  std::vector<float> s = Silence(0.4f);
  Noise noise;
  float low = 0.f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kSoundSampleRate;
    const float cutoff = 0.05f + 0.4f * std::exp(-t / 0.06f);  // one-pole low-pass coefficient
    low += cutoff * (noise.Next() - low);
    s[i] += 0.8f * Envelope(t, 0.001f, 0.09f) * low;
  }
  AddVoice(s, {[](float t) { return 60.f + 90.f * std::exp(-t / 0.04f); }, 0.f, 0.9f, 0.002f, 0.1f});
  return s;
}

// A soft shot: a quick downward chirp with a breath of noise.
std::vector<float> Shot() {
  std::vector<float> s = Silence(0.08f);
  Noise noise;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kSoundSampleRate;
    s[i] += 0.25f * Envelope(t, 0.001f, 0.012f) * noise.Next();
  }
  AddVoice(s, {[](float t) { return 520.f + 900.f * std::exp(-t / 0.012f); }, 0.f, 1.f, 0.001f, 0.02f, 0.5f});
  return s;
}

// The reward wheel's ticker: a short woody click.
std::vector<float> Tick() {
  std::vector<float> s = Silence(0.04f);
  Noise noise;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kSoundSampleRate;
    s[i] += 0.3f * Envelope(t, 0.0005f, 0.006f) * noise.Next();
  }
  AddVoice(s, {[](float) { return 1800.f; }, 0.f, 0.6f, 0.0005f, 0.01f});
  return s;
}

// Order = SFXManager::Sounds: Win, Pop, Trampoline, KeyCollect, Crash, Shooting, Tick.
struct GameSound {
  const char* name;
  std::vector<float> (*synthesise)();
};
constexpr GameSound kGameSounds[] = {{"win", WinJingle}, {"pop", Pop},     {"trampoline", TrampolineBoing},
                                     {"key", KeyChime},  {"crash", Crash}, {"shot", Shot},
                                     {"tick", Tick}};

}  // namespace

std::vector<engine::AudioClip> SynthesiseGameSounds() {
  std::vector<engine::AudioClip> clips;
  for (const GameSound& sound : kGameSounds) clips.push_back(Finish(sound.name, sound.synthesise()));
  return clips;
}

std::vector<engine::Audio::ClipId> LoadGameSounds(engine::Audio& audio) {
  std::vector<engine::Audio::ClipId> ids;
  if (!audio.available()) {
    // Nothing can play (headless, no sound card): the clips' names are all it keeps.
    for (const GameSound& sound : kGameSounds)
      ids.push_back(audio.Load({.name = sound.name, .sampleRate = kSoundSampleRate, .samples = {}}));
    return ids;
  }
  for (const engine::AudioClip& clip : SynthesiseGameSounds()) ids.push_back(audio.Load(clip));
  return ids;
}

}  // namespace art
