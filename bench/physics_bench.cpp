// Physics step cost on a runner-sized scene: 500 projectiles (kinematic sphere triggers moving
// along z) against 1,000 static box triggers spread over a 2,000-unit track, beside a
// brute-force all-pairs check of the same scene with the same pair rules and narrow phase.
// Also reports heap allocations per step once the scene is warm (the target is zero).
// Not measured here: solid contacts (the track's few falling coins cost next to nothing).
#include "bench/allocation_counter.h"
#include "engine/core/random.h"
#include "engine/physics/detail/shapes.h"
#include "engine/physics/physics.h"
#include "engine/world/world.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kMovers = 500;
constexpr int kGates = 1000;
constexpr float kTrackLength = 2000.f;
constexpr float kStep = 0.02f;
constexpr int kProjectileLayer = 8;

// Counts the reports a projectile gets, so delivery calls real code.
struct HitCounter : Component {
  long long overlaps = 0;  // enters + stays
  void OnTriggerEnter(Collider&) override { ++overlaps; }
  void OnTriggerStay(Collider&) override { ++overlaps; }
};

struct TrackScene {
  World world;
  std::vector<Transform*> movers;
  std::vector<float> speeds;
  std::vector<HitCounter*> counters;
  std::vector<Collider*> colliders;

  TrackScene() {
    Random random(42);
    world.physics.IgnoreLayerCollision(kProjectileLayer, kProjectileLayer);  // projectiles never meet
    for (int i = 0; i < kGates; ++i) {
      GameObject& gate = world.scene.CreateObject("gate");
      gate.transform().SetPosition({random.Range(-5.f, 5.f), 1.f, random.Range(0.f, kTrackLength)});
      auto& box = gate.AddComponent<BoxCollider>(glm::vec3(random.Range(1.f, 4.f), 2.f, random.Range(0.3f, 2.f)));
      box.isTrigger = true;
      colliders.push_back(&box);
    }
    for (int i = 0; i < kMovers; ++i) {
      GameObject& shot = world.scene.CreateObject("shot");
      shot.SetLayer(kProjectileLayer);
      shot.transform().SetPosition({random.Range(-5.f, 5.f), 1.f, random.Range(0.f, kTrackLength)});
      auto& sphere = shot.AddComponent<SphereCollider>(random.Range(0.2f, 0.5f));
      sphere.isTrigger = true;
      shot.AddComponent<Rigidbody>().isKinematic = true;
      counters.push_back(&shot.AddComponent<HitCounter>());
      colliders.push_back(&sphere);
      movers.push_back(&shot.transform());
      speeds.push_back(random.Range(10.f, 30.f));
    }
  }

  // What game code does in FixedUpdate: every projectile moves along z, turning at the ends.
  void MoveAll() {
    for (size_t i = 0; i < movers.size(); ++i) {
      glm::vec3 p = movers[i]->position();
      p.z += speeds[i] * kStep;
      if (p.z < 0.f || p.z > kTrackLength) {
        speeds[i] = -speeds[i];
        p.z += 2.f * speeds[i] * kStep;
      }
      movers[i]->SetPosition(p);
    }
  }

  long long CountedOverlaps() const {
    long long n = 0;
    for (const HitCounter* c : counters) n += c->overlaps;
    return n;
  }

  // Every pair, the same rules as the step (one side has a body, layers meet, one is a
  // trigger), the same exact test.
  long long BruteForce(std::vector<detail::WorldShape>& shapes, std::vector<const Rigidbody*>& bodies) const {
    const Physics& physics = world.physics;
    const size_t n = colliders.size();
    shapes.resize(n);
    bodies.resize(n);
    for (size_t i = 0; i < n; ++i) {
      shapes[i] = detail::ShapeOf(*colliders[i]);
      bodies[i] = colliders[i]->attachedRigidbody();
    }
    long long overlaps = 0;
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j) {
        if (bodies[i] == bodies[j]) continue;  // also both static
        const Collider& a = *colliders[i];
        const Collider& b = *colliders[j];
        if (physics.GetIgnoreLayerCollision(a.gameObject().layer(), b.gameObject().layer())) continue;
        if (!a.isTrigger && !b.isTrigger) continue;
        if (detail::Overlaps(shapes[i], shapes[j])) ++overlaps;
      }
    return overlaps;
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  TrackScene scene;
  for (int i = 0; i < 50; ++i) {  // warm: pair sets and scratch vectors reach their size
    scene.MoveAll();
    scene.world.physics.Step(kStep);
  }
  // The step must find exactly what brute force finds.
  std::vector<detail::WorldShape> shapes;
  std::vector<const Rigidbody*> bodies;
  scene.MoveAll();
  const long long before = scene.CountedOverlaps();
  scene.world.physics.Step(kStep);
  const long long stepFound = scene.CountedOverlaps() - before;
  if (stepFound != scene.BruteForce(shapes, bodies)) {
    state.SkipWithError("the step and brute force disagree");
    return;
  }

  const long long allocationsBefore = bench::Allocations();
  long long steps = 0;
  const long long overlapsBefore = scene.CountedOverlaps();
  for (auto _ : state) {
    scene.MoveAll();
    scene.world.physics.Step(kStep);
    ++steps;
  }
  state.counters["allocs/step"] = double(bench::Allocations() - allocationsBefore) / double(steps);
  state.counters["overlaps/step"] = double(scene.CountedOverlaps() - overlapsBefore) / double(steps);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_BruteForceAllPairs(benchmark::State& state) {
  TrackScene scene;
  std::vector<detail::WorldShape> shapes;
  std::vector<const Rigidbody*> bodies;
  long long overlaps = 0;
  long long steps = 0;
  for (auto _ : state) {
    scene.MoveAll();
    overlaps += scene.BruteForce(shapes, bodies);
    ++steps;
  }
  state.counters["overlaps/step"] = double(overlaps) / double(steps);
}
BENCHMARK(BM_BruteForceAllPairs)->Unit(benchmark::kMicrosecond);

// The projectiles' own movement, included in both figures above.
void BM_MoveOnly(benchmark::State& state) {
  TrackScene scene;
  for (auto _ : state) {
    scene.MoveAll();
    benchmark::DoNotOptimize(scene.movers.front()->position());
  }
}
BENCHMARK(BM_MoveOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
