// Particle simulation: a burst is born, lives and is gone; continuous emission while playing;
// a despawned system lets its particles finish; the game's random source is never touched and
// the same system looks the same every run.
#include "engine/render/particles.h"
#include "engine/scene/game_object.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Steps a particle simulation by a sixtieth of a second at a time and checks how many particles
// live and where they are. ParticleSystem components hold the settings and the playing flag; the
// simulation keeps the particles in states of its own, which Step creates and advances from what
// it finds in the scene. A burst therefore needs Play first and a step after it. Because the
// states lie outside the scene, particles can outlast their component, and two simulations can run
// over one scene.
constexpr float kParticleStep = 1.f / 60.f;

class ParticlesTest : public ::testing::Test {
 protected:
  World world;
  ParticleSimulation sim;

  // The preset is copied into the component, so a test can change main for this one system.
  ParticleSystem& MakeSystem(ParticlePreset preset, glm::vec3 at = glm::vec3(0.f)) {
    GameObject& o = world.scene.CreateObject("effect");
    o.transform().SetPosition(at);
    auto& system = o.AddComponent<ParticleSystem>();
    system.main = ParticlePresetSettings(preset);
    return system;
  }
  void Run(float seconds) {
    // Takes whole steps until the time is reached, so it can run past it by up to one step. The
    // emission counts below allow for that with a tolerance.
    for (float t = 0.f; t < seconds; t += kParticleStep) sim.Step(world.scene, kParticleStep);
  }
};

TEST_F(ParticlesTest, ABurstIsBornAtTheSystemLivesAndEmpties) {
  const glm::vec3 origin(2.f, 1.f, 30.f);
  ParticleSystem& pop = MakeSystem(ParticlePreset::PickUp, origin);
  sim.Step(world.scene, kParticleStep);
  EXPECT_EQ(sim.liveParticles(), 0) << "nothing before Play";

  pop.Play();
  sim.Step(world.scene, kParticleStep);
  ASSERT_EQ(sim.liveParticles(), pop.main.burstCount);
  // The scene holds one system, so the first entry is its state. The checks below also show that
  // the step of birth neither moves nor ages a particle.
  const ParticleState& state = sim.systems().begin()->second;
  for (const Particle& p : state.particles) {
    EXPECT_EQ(p.position, origin) << "born where the system is";
    EXPECT_GT(glm::length(p.velocity), 0.f);
    EXPECT_FLOAT_EQ(ParticleSize(pop.main, p), pop.main.startSize);
  }
  Run(pop.main.lifetime * 0.5f);
  // Looked up afresh after the run and used only before the next one, which removes the particle
  // it refers to.
  const Particle& midway = sim.systems().begin()->second.particles.front();
  EXPECT_NE(midway.position, origin);
  EXPECT_LT(ParticleSize(pop.main, midway), pop.main.startSize) << "shrinks over its life";
  EXPECT_LT(ParticleColor(pop.main, midway).a, pop.main.startColor.a) << "fades over its life";

  Run(pop.main.lifetime + 0.1f);
  EXPECT_EQ(sim.liveParticles(), 0) << "a burst ends by itself";
  EXPECT_TRUE(pop.isPlaying) << "the game's flag is the game's";

  pop.Play();
  sim.Step(world.scene, kParticleStep);
  EXPECT_EQ(sim.liveParticles(), pop.main.burstCount) << "each Play is a new burst";
}

TEST_F(ParticlesTest, EmitRateKeepsComingWhilePlayingOnly) {
  ParticleSystem& smoke = MakeSystem(ParticlePreset::Smoke);
  // Without the burst, the emit rate alone decides the count.
  smoke.main.burstCount = 0;
  smoke.Play();
  Run(0.5f);
  const int afterHalfSecond = sim.liveParticles();
  // Counts births only, so it holds as long as smoke lives for at least half a second.
  EXPECT_NEAR(afterHalfSecond, smoke.main.emitRate * 0.5f, 1.5f);
  smoke.Stop();
  // The last particle may have been born just before Stop, so a whole lifetime has to pass, plus a
  // little for rounding.
  Run(smoke.main.lifetime + 0.1f);
  EXPECT_EQ(sim.liveParticles(), 0);
}

TEST_F(ParticlesTest, AWeakerPresetEmitsItsShareAndEveryBurstStillShows) {
  struct Case {
    float share;
    int confetti;  // of a 60-particle burst
    int pop;       // of a 14-particle burst
  };
  // A share of 0.35 gives 60 * 0.35 = 21 and 14 * 0.35 = 4.9, rounded to 5. At 0.01 the products
  // are 0.6 and 0.14, and each burst still keeps one particle.
  for (const Case& c : {Case{1.f, 60, 14}, Case{0.35f, 21, 5}, Case{0.01f, 1, 1}}) {
    SCOPED_TRACE(c.share);
    World fresh;
    ParticleSimulation weak;
    weak.SetShare(c.share);
    auto& confetti = fresh.scene.CreateObject("confetti").AddComponent<ParticleSystem>();
    confetti.main = ParticlePresetSettings(ParticlePreset::Confetti);
    auto& pop = fresh.scene.CreateObject("pop").AddComponent<ParticleSystem>();
    pop.main = ParticlePresetSettings(ParticlePreset::PickUp);
    confetti.Play();
    pop.Play();
    weak.Step(fresh.scene, kParticleStep);
    EXPECT_EQ(weak.liveParticles(), c.confetti + c.pop);
  }
  // The emit rate is cut the same way.
  ParticleSystem& smoke = MakeSystem(ParticlePreset::Smoke);
  smoke.main.burstCount = 0;
  sim.SetShare(0.5f);
  smoke.Play();
  Run(1.f);
  EXPECT_NEAR(sim.liveParticles(), smoke.main.emitRate * 0.5f, 1.5f);
}

TEST_F(ParticlesTest, ADespawnedSystemLetsItsParticlesFinish) {
  ParticleSystem& confetti = MakeSystem(ParticlePreset::Confetti);
  confetti.Play();
  sim.Step(world.scene, kParticleStep);
  const int born = sim.liveParticles();
  ASSERT_GT(born, 0);
  // This destroys the component too, so its reference must not be used afterwards; the lifetime
  // below is read from the preset instead.
  world.scene.DestroyImmediate(confetti.gameObject());
  sim.Step(world.scene, kParticleStep);
  EXPECT_EQ(sim.liveParticles(), born) << "still flying";
  Run(ParticlePresetSettings(ParticlePreset::Confetti).lifetime + 0.1f);
  EXPECT_EQ(sim.liveParticles(), 0);
  EXPECT_TRUE(sim.systems().empty()) << "and then forgotten";
}

TEST_F(ParticlesTest, NeverDrawsFromTheGameRandomAndRepeatsItself) {
  World reference;  // same default seed, never simulated
  ParticleSystem& a = MakeSystem(ParticlePreset::Confetti);
  a.Play();
  Run(0.5f);
  EXPECT_EQ(world.random.NextU32(), reference.random.NextU32()) << "the game's sequence is untouched";

  // The same system (same serial) in a second simulation moves identically.
  ParticleSimulation again;
  // Same loop as in Run, so both simulations take the same number of steps. The positions are
  // compared exactly, and one step more would shift them.
  for (float t = 0.f; t < 0.5f; t += kParticleStep) again.Step(world.scene, kParticleStep);
  const auto& first = sim.systems().begin()->second.particles;
  const auto& second = again.systems().begin()->second.particles;
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, second[i].position);
}

TEST(ParticleState, ALongHitchAgesParticlesWithoutFlingingThem) {
  ParticleSystem system;
  system.main = ParticlePresetSettings(ParticlePreset::Bump);
  // Without gravity nothing speeds a particle up, so its starting speed bounds the distance it can
  // cover.
  system.main.gravity = 0.f;
  system.Play();
  ParticleState state(7);
  // A step of zero length lets the burst be born without ageing it, so that the starting speed can
  // be read.
  ParticleSimulation::StepSystem(system, state, glm::vec3(0.f), 0.f);
  ASSERT_FALSE(state.particles.empty());
  const float speed = glm::length(state.particles.front().velocity);
  ParticleSimulation::StepSystem(system, state, glm::vec3(0.f), 5.f);  // a five-second stall
  ASSERT_FALSE(state.particles.empty()) << "a tenth of a second at most: the bump is still alive";
  // The burst starts at the origin, so the length of the position is the distance flown. A step of
  // the full five seconds could carry it 50 times farther than the tenth of a second allowed.
  EXPECT_LE(glm::length(state.particles.front().position), speed * 0.1f + 1e-4f);
}

}  // namespace
}  // namespace engine
