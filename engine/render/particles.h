// Particles: the looks the game's ParticleSystems pick from (presets), and the small CPU
// simulation that turns their Play() calls into particles to draw. Purely visual: each system
// has its own tiny generator seeded from the component's serial, so drawing never takes a
// number from the world's random source and a headless run (which never simulates) plays the
// same game. Particles live in world space from the moment they are born: a burst stays where
// it happened while the player runs on.
//
//   system.main = ParticlePresetSettings(ParticlePreset::Confetti);
//   ParticleSimulation sim;
//   sim.Step(scene, deltaSeconds);      // once a drawn frame; reads playCount and isPlaying
//   for (const auto& [serial, state] : sim.systems()) ... state.particles ...
//
// A rise of playCount emits burstCount particles; while isPlaying, emitRate more a second.
// A system whose component is gone (or inactive) emits no more; its particles finish their lives.
// Left out: collisions, sub-emitters, shapes other than a point with an upward bias.
#pragma once

#include "engine/render/presentation.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene;

enum class ParticlePreset {
  PickUp,    // a bright yellow pop where the player takes a number
  Bump,      // a short red-orange puff where it hits something
  Confetti,  // spinning paper squares for the finish and the club gates
  Smoke,     // slow grey puffs that grow and fade
  Club,      // purple-gold sparkle that keeps coming while playing
};

[[nodiscard]] ParticleSettings ParticlePresetSettings(ParticlePreset preset);

struct Particle {
  glm::vec3 position{0.f};
  glm::vec3 velocity{0.f};
  float age = 0.f;
  float lifetime = 1.f;
  float spin = 0.f;  // radians, confetti only
  float spinRate = 0.f;
  glm::vec4 tint{1.f};  // confetti: the palette colour, else white
};

// A small xorshift generator; each system owns one.
class EffectRandom {
 public:
  explicit EffectRandom(std::uint64_t seed = 1);
  float Next01();
  float Range(float min, float max) { return min + (max - min) * Next01(); }

 private:
  std::uint64_t state_;
};

struct ParticleState {
  ParticleSettings settings;
  std::vector<Particle> particles;
  EffectRandom random;
  int seenPlays = 0;
  float emitCarry = 0.f;  // fractional particles owed by the emit rate
  explicit ParticleState(std::uint64_t seed) : random(seed) {}
};

// The size and colour of a particle at its age, from its system's settings.
[[nodiscard]] float ParticleSize(const ParticleSettings& settings, const Particle& particle);
[[nodiscard]] glm::vec4 ParticleColor(const ParticleSettings& settings, const Particle& particle);

class ParticleSimulation {
 public:
  void Step(const Scene& scene, float deltaSeconds);
  // One system by itself (what Step does for each): emits from `origin`, ages, moves, culls.
  // `share` (0..1) of the burst and the emit rate is emitted; a burst emits one at least.
  static void StepSystem(const ParticleSystem& system, ParticleState& state, glm::vec3 origin, float deltaSeconds,
                         float share = 1.f);
  // The share of every system's particles Step emits (a weaker device's quality preset).
  void SetShare(float share) { share_ = share; }
  [[nodiscard]] float share() const { return share_; }

  [[nodiscard]] const std::unordered_map<std::uint64_t, ParticleState>& systems() const { return states_; }
  [[nodiscard]] int liveParticles() const;
  void Clear() { states_.clear(); }

 private:
  static void Age(ParticleState& state, float deltaSeconds);

  std::unordered_map<std::uint64_t, ParticleState> states_;  // by component serial
  float share_ = 1.f;
};

}  // namespace engine
