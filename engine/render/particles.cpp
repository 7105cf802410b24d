// Particle presets and the per-frame simulation.
#include "engine/render/particles.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Turns play counts and emit rates into short-lived particles. Each Step looks up a system's state
// by serial, ages what is there, then emits the burst and the steady stream; states whose system
// is gone or inactive are only aged until they empty. Randomness comes from a generator inside
// each state, so systems do not disturb one another's sequences. Size and colour are not stored
// but worked out from age when asked for.
constexpr float kTwoPi = 6.2831853f;
constexpr int kMaxParticlesPerSystem = 512;  // a runaway emit rate cannot flood the batch
constexpr float kMaxStep = 0.1f;             // a long hitch ages particles, it does not fling them
constexpr float kAirDrag = 1.6f;             // confetti flutters down instead of dropping
const std::array<glm::vec4, 6> kConfettiPalette = {{{1.f, 0.29f, 0.35f, 1.f},
                                                    {1.f, 0.8f, 0.2f, 1.f},
                                                    {0.25f, 0.8f, 0.45f, 1.f},
                                                    {0.25f, 0.6f, 1.f, 1.f},
                                                    {0.7f, 0.4f, 1.f, 1.f},
                                                    {1.f, 0.55f, 0.8f, 1.f}}};

void Emit(const ParticleSettings& s, ParticleState& state, glm::vec3 origin) {
  if (static_cast<int>(state.particles.size()) >= kMaxParticlesPerSystem) return;
  EffectRandom& r = state.random;
  // A random direction on the sphere, pulled towards +y by `upward`.
  const float z = r.Range(-1.f, 1.f);
  // A uniform height plus a uniform angle spreads directions evenly over the sphere, without
  // bunching at the poles.
  const float a = r.Range(0.f, kTwoPi);
  const float ring = std::sqrt(std::max(0.f, 1.f - z * z));
  glm::vec3 dir(ring * std::cos(a), z, ring * std::sin(a));
  // The small upward nudge keeps normalize away from a zero vector: a direction straight down
  // mixed with an upward of 0.5 would cancel out exactly.
  dir = glm::normalize(glm::mix(dir, glm::vec3(0.f, 1.f, 0.f), std::clamp(s.upward, 0.f, 1.f)) +
                       glm::vec3(0.f, 1e-4f, 0.f));
  Particle p;
  p.position = origin;
  p.velocity = dir * s.speed * r.Range(0.5f, 1.f);
  p.lifetime = s.lifetime * r.Range(0.75f, 1.f);
  if (s.confetti) {
    // Next01 stays below 1, so a draw of 0.5 picks entry 3 of the 6; the modulo keeps the index in
    // range regardless of rounding.
    p.tint = kConfettiPalette[static_cast<size_t>(r.Next01() * kConfettiPalette.size()) % kConfettiPalette.size()];
    p.spin = r.Range(0.f, kTwoPi);
    p.spinRate = r.Range(-9.f, 9.f);
  }
  state.particles.push_back(p);
}

}  // namespace

EffectRandom::EffectRandom(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
  // A xorshift state of zero would produce zeros for ever.
  if (state_ == 0) state_ = 1;
}

float EffectRandom::Next01() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  // Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but never reaches
  // 1.
  return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
}

// Fields a case does not set keep the ParticleSettings defaults, so changing those defaults also
// changes these presets.
ParticleSettings ParticlePresetSettings(ParticlePreset preset) {
  ParticleSettings s;
  switch (preset) {
    case ParticlePreset::PickUp: break;  // the defaults are the pick-up pop
    case ParticlePreset::Bump:
      s.burstCount = 10;
      s.lifetime = 0.45f;
      s.speed = 4.f;
      s.upward = 0.3f;
      s.startSize = 0.3f;
      s.startColor = {1.f, 0.45f, 0.3f, 1.f};
      s.endColor = {0.9f, 0.2f, 0.2f, 0.f};
      break;
    case ParticlePreset::Confetti:
      s.burstCount = 60;
      s.lifetime = 2.2f;
      s.speed = 7.f;
      s.upward = 0.75f;
      s.gravity = 5.f;
      s.startSize = 0.22f;
      s.endSize = 0.18f;
      s.startColor = glm::vec4(1.f);
      s.endColor = {1.f, 1.f, 1.f, 0.f};
      s.confetti = true;
      break;
    case ParticlePreset::Smoke:
      s.burstCount = 8;
      s.emitRate = 6.f;
      s.lifetime = 1.4f;
      s.speed = 0.8f;
      s.upward = 0.8f;
      s.gravity = -0.6f;  // rises
      s.startSize = 0.35f;
      s.endSize = 1.1f;
      s.startColor = {0.85f, 0.85f, 0.88f, 0.7f};
      s.endColor = {0.6f, 0.6f, 0.65f, 0.f};
      break;
    case ParticlePreset::Club:
      s.burstCount = 20;
      s.emitRate = 14.f;
      s.lifetime = 1.1f;
      s.speed = 2.5f;
      s.upward = 0.7f;
      s.gravity = 1.5f;
      s.startSize = 0.2f;
      s.endSize = 0.f;
      s.startColor = {1.f, 0.85f, 0.3f, 1.f};
      s.endColor = {0.7f, 0.35f, 1.f, 0.f};
      break;
  }
  return s;
}

float ParticleSize(const ParticleSettings& s, const Particle& p) {
  // The floor on lifetime avoids dividing by zero. At age 0.55 of 1.1, t is 0.5, and a Club
  // particle shrinking from 0.2 to 0 measures 0.1.
  const float t = std::clamp(p.age / std::max(p.lifetime, 1e-4f), 0.f, 1.f);
  return s.startSize + (s.endSize - s.startSize) * t;
}

glm::vec4 ParticleColor(const ParticleSettings& s, const Particle& p) {
  const float t = std::clamp(p.age / std::max(p.lifetime, 1e-4f), 0.f, 1.f);
  return glm::mix(s.startColor, s.endColor, t) * p.tint;
}

// Velocity changes before position, so gravity and drag already count in the same step. A frame of
// 0.5 s counts as 0.1 s here, so particles last longer in real time across a hitch.
void ParticleSimulation::Age(ParticleState& state, float dt) {
  dt = std::clamp(dt, 0.f, kMaxStep);
  const ParticleSettings& s = state.settings;
  for (Particle& p : state.particles) {
    p.age += dt;
    p.velocity.y -= s.gravity * dt;
    // The exponential makes drag independent of how time is sliced: 0.1 s leaves about 85% of the
    // speed, whether taken in one step or two.
    if (s.confetti) p.velocity *= std::exp(-kAirDrag * dt);
    p.position += p.velocity * dt;
    p.spin += p.spinRate * dt;
  }
  std::erase_if(state.particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSimulation::StepSystem(const ParticleSystem& system, ParticleState& state, glm::vec3 origin, float dt,
                                    float share) {
  // The copy lets the particles go on ageing with the right settings after the component is gone.
  state.settings = system.main;
  const ParticleSettings& s = state.settings;
  // Age and move what is there first, so a fresh burst is drawn where it was born.
  Age(state, dt);
  // Same limit as in Age, so a hitch does not emit more time's worth of particles than it ages.
  dt = std::clamp(dt, 0.f, kMaxStep);
  // Only a difference counts: several plays between two steps give one burst. A new state starts
  // at 0, so a system already played once bursts on its first step.
  if (system.playCount != state.seenPlays) {
    state.seenPlays = system.playCount;
    // A burst keeps at least one particle at any share, so every effect still shows.
    share = std::clamp(share, 0.f, 1.f);
    // A count of 10 at a share of 0.25 gives 2.5, rounded to 3; at a share of 0 it still gives 1.
    const int burst = s.burstCount > 0 ? std::max(1, static_cast<int>(std::lround(s.burstCount * share))) : 0;
    for (int i = 0; i < burst; ++i) Emit(s, state, origin);
  }
  if (system.isPlaying && s.emitRate > 0.f) {
    // The carry keeps fractions between frames: a rate of 6 at 60 frames a second adds 0.1 each
    // time, so a particle appears about every tenth frame.
    state.emitCarry += s.emitRate * std::clamp(share, 0.f, 1.f) * dt;
    for (; state.emitCarry >= 1.f; state.emitCarry -= 1.f) Emit(s, state, origin);
  }
}

void ParticleSimulation::Step(const Scene& scene, float deltaSeconds) {
  std::unordered_map<std::uint64_t, ParticleState> next;
  for (const ParticleSystem* system : scene.FindObjectsOfType<ParticleSystem>()) {
    if (!system->isActiveAndEnabled()) continue;
    auto it = states_.find(system->serial());
    // The state is moved out, leaving a hollow entry in states_; the check against next in the
    // second loop skips it.
    ParticleState state = it != states_.end() ? std::move(it->second) : ParticleState(system->serial());
    StepSystem(*system, state, system->transform().position(), deltaSeconds, share_);
    next.emplace(system->serial(), std::move(state));
  }
  // A system that went away (a despawned effect) lets its last particles finish.
  for (auto& [serial, state] : states_) {
    if (next.count(serial) != 0) continue;
    Age(state, deltaSeconds);
    // Emptied states are not carried over, which keeps the map from growing with each despawned
    // effect.
    if (!state.particles.empty()) next.emplace(serial, std::move(state));
  }
  states_ = std::move(next);
}

// Includes particles still finishing after their system went away.
int ParticleSimulation::liveParticles() const {
  int n = 0;
  for (const auto& [serial, state] : states_) n += static_cast<int>(state.particles.size());
  return n;
}

}  // namespace engine
