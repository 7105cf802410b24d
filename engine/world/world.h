// World: one running game — the scene and every engine service that acts on it — and the
// frame that drives them. The platform backend calls Frame() once per displayed frame (the
// headless loop with a fixed frame time); the world runs as many fixed steps as the
// accumulated scaled time asks for, then the frame pass (see engine/scene/scene.h for the
// callback order inside each).
#pragma once

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics2d/physics2d.h"
#include "engine/pool/pool.h"
#include "engine/scene/scene.h"
#include "engine/sequence/sequence.h"
#include "engine/time/clock.h"
#include "engine/time/scheduler.h"
#include "engine/tween/tween.h"

#include <cstdint>
#include <functional>

namespace engine {

struct WorldDesc {
  std::uint64_t seed = 1;
  float fixedStep = Clock::kDefaultFixedStep;
};

class World {
 public:
  explicit World(WorldDesc desc = {});
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  Scene scene;
  Clock time;
  Random random;
  Input input;
  Scheduler scheduler;
  Sequences sequences;
  Tweens tweens;
  Physics physics;
  Physics2D physics2d;  // the reward wheel's plane, stepped right after physics
  Pools pools;

  // The function that builds the gameplay scene; LoadScene runs it now, RequestReload at the
  // end of the current frame (between frames).
  void SetSceneBuilder(std::function<void(Scene&)> builder) { builder_ = std::move(builder); }
  void LoadScene();
  void RequestReload() { reloadRequested_ = true; }
  [[nodiscard]] bool reloadPending() const { return reloadRequested_; }
  [[nodiscard]] int sceneLoads() const { return sceneLoads_; }
  // Called after every scene (re)load, e.g. for the event log.
  void SetSceneLoadListener(std::function<void(int loadIndex)> listener) { onSceneLoad_ = std::move(listener); }

  // One frame of `realSeconds` (clamped to Clock::kMaxFrameSeconds).
  void Frame(double realSeconds);

 private:
  void DoReload();

  std::function<void(Scene&)> builder_;
  std::function<void(int)> onSceneLoad_;
  bool reloadRequested_ = false;
  int sceneLoads_ = 0;
};

}  // namespace engine
