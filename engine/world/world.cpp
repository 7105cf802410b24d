#include "engine/world/world.h"

#include <algorithm>
#include <cmath>

namespace engine {

World::World(WorldDesc desc)
    : random(desc.seed), sequences(*this), tweens(*this), physics(*this), physics2d(*this), pools(*this) {
  scene.world_ = this;
  time.SetFixedDeltaTime(desc.fixedStep);
}

// The scene goes first, while every service its OnDestroy callbacks may touch still exists.
World::~World() { scene.Clear(); }

void World::LoadScene() { DoReload(); }

void World::DoReload() {
  reloadRequested_ = false;
  // Calls, sequences and tweens of the old scene die with their owners and targets; the pool
  // forgets its objects before the scene destroys them.
  pools.Clear();
  scene.Reload(builder_ ? builder_ : [](Scene&) {});
  ++sceneLoads_;
  if (onSceneLoad_) onSceneLoad_(sceneLoads_);
}

void World::Frame(double realSeconds) {
  const float unscaled = static_cast<float>(std::clamp(realSeconds, 0.0, double{Clock::kMaxFrameSeconds}));
  const float dt = unscaled * time.timeScale_;
  input.BeginFrame();
  ++time.moment_;
  time.unscaledDeltaTime_ = unscaled;
  time.realDeltaTime_ = realSeconds > 0.0 && std::isfinite(realSeconds) ? static_cast<float>(realSeconds) : 0.f;
  time.unscaledTime_ += unscaled;
  time.deltaTime_ = dt;
  time.time_ += dt;
  scheduler.Advance(dt);

  // A hair of tolerance so frames that add up to whole steps (0.02 + 0.02 …) never lose one
  // to rounding.
  constexpr double kEpsilon = 1e-7;
  const double step = time.fixedDeltaTime_;
  time.accumulator_ += dt;
  while (time.accumulator_ + kEpsilon >= step) {
    time.accumulator_ -= step;
    time.fixedTime_ += step;
    time.inFixedStep_ = true;
    scene.FlushStarts();
    scene.FixedUpdatePass();
    physics.Step(static_cast<float>(step));
    physics2d.Step(static_cast<float>(step));
    time.inFixedStep_ = false;
  }
  if (time.accumulator_ < 0.0) time.accumulator_ = 0.0;

  scene.FlushStarts();
  scene.UpdatePass();
  scene.AdvanceDelayedDestroys(dt);
  scheduler.RunDue();
  sequences.Update(dt, unscaled);
  tweens.Update(dt, unscaled);
  pools.Update(dt);
  scene.LateUpdatePass();
  scene.EndFrame();
  if (reloadRequested_) DoReload();
  ++time.frameCount_;
  ++time.moment_;
}

}  // namespace engine
