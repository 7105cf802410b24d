// 2D physics step cost on the reward wheel screen: the wheel (12 pegs, 12 segment sensors) on
// its hub, the sprung ticker flap with its trigger, and 38 loose coins resting in a tray, so
// ~40 bodies and ~70 colliders, measured while the wheel spins (everything near it awake) and
// once all of it sleeps. Also reports heap allocations per step once warm (the target is zero).
#include "bench/allocation_counter.h"
#include "engine/physics2d/physics2d.h"
#include "engine/world/world.h"
#include "tests/engine/physics2d/wheel_scene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;
using namespace engine::testing;

constexpr int kCoins = 38;

// Counts the ticks, so delivery calls real code.
struct TickCounter : Component {
  long long ticks = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++ticks; }
};

struct WheelScreen {
  World world;
  Wheel wheel;
  Flap flap;
  TickCounter* ticks = nullptr;

  WheelScreen() {
    wheel = MakeWheel(world, {.pegs = 12, .segments = 12});
    wheel.body->angularDrag = 0.f;
    wheel.body->inertia = 100.f;  // heavy enough to keep turning against the flap
    flap = MakeFlap(world, {.springPerDegree = 0.5f, .damping = 0.02f, .ticker = true});
    ticks = &flap.object->AddComponent<TickCounter>();
    // A tray of coins below the wheel, in rows on a floor.
    GameObject& floor = world.scene.CreateObject("tray");
    floor.transform().SetLocalPosition({0.f, -3.f, 0.f});
    floor.AddComponent<BoxCollider2D>(glm::vec2(8.f, 0.2f));
    for (int i = 0; i < kCoins; ++i) {
      Rigidbody2D& coin =
          Body(world, "coin", {-3.7f + 0.4f * static_cast<float>(i % 19), -2.7f + 0.4f * static_cast<float>(i / 19)});
      coin.gravityScale = 1.f;
      coin.gameObject().AddComponent<CircleCollider2D>(0.18f);
    }
    world.Frame(kStep);
  }

  void Spin() { wheel.body->AddTorque(SpinTorque(*wheel.body, 540.f)); }
};

void Report(benchmark::State& state, long long allocations, long long steps) {
  state.counters["allocs/step"] = double(allocations) / double(steps);
}

void BM_WheelSpinning(benchmark::State& state) {
  WheelScreen screen;
  screen.Spin();
  for (int i = 0; i < 50; ++i) screen.world.physics2d.Step(kStep);  // warm: scratch vectors reach their size
  const long long allocationsBefore = bench::Allocations();
  const long long ticksBefore = screen.ticks->ticks;
  long long steps = 0;
  for (auto _ : state) {
    if (screen.wheel.body->angularVelocity < 270.f) screen.Spin();  // keep it turning fast
    screen.world.physics2d.Step(kStep);
    ++steps;
  }
  Report(state, bench::Allocations() - allocationsBefore, steps);
  state.counters["ticks/s"] = double(screen.ticks->ticks - ticksBefore) / (double(steps) * kStep);
}
BENCHMARK(BM_WheelSpinning)->Unit(benchmark::kMicrosecond);

void BM_EverythingAsleep(benchmark::State& state) {
  WheelScreen screen;
  for (int i = 0; i < 200; ++i) screen.world.physics2d.Step(kStep);
  if (!screen.wheel.body->IsSleeping() || !screen.flap.body->IsSleeping()) {
    state.SkipWithError("the screen did not come to rest");
    return;
  }
  const long long allocationsBefore = bench::Allocations();
  long long steps = 0;
  for (auto _ : state) {
    screen.world.physics2d.Step(kStep);
    ++steps;
  }
  Report(state, bench::Allocations() - allocationsBefore, steps);
}
BENCHMARK(BM_EverythingAsleep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
