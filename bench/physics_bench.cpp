// Trigger rush: the physics step on a runner-sized crowd of triggers, beside two plain
// references in the same executable, so one run prints the ratios.
//   engine       World::physics stepping 500 projectiles (kinematic sphere triggers that game
//                code moves along z, turning at the track's ends) among 1,000 static box
//                triggers on a 2,000-unit track; a component on each projectile counts enters.
//   all-pairs    every sphere against every box each step, written so -O3 vectorises it.
//   sorted       the boxes sorted once by their near end (they never move); each sphere looks
//                only at the boxes whose z range can reach it.
// All three use the engine's own sphere/box test and bounds, so they must count the same enters
// over the 3,000 steps (the run stops with an error if not). The engine's figure is
// Physics::Step alone (the projectiles' SetPosition calls are game code; their cost is printed
// beside it); the references move their own positions inside the timed step.
// Then a growth run from 250 to 4,000 projectiles at constant density (the track and the box count
// grow with them) prints the exponent of the step time in the number of projectiles, and a warm
// engine step must allocate nothing.
//
//   physics_bench [rounds]   (default 11; see bench/README.md for the pinned recipe)
//   physics_bench --engine-only [spheres]   the engine alone, five runs (for a profiler); with a
//                                           count, the growth run's scene of that size
#include "bench/allocation_counter.h"
#include "engine/core/random.h"
#include "engine/physics/detail/shapes.h"
#include "engine/physics/physics.h"
#include "engine/world/world.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <time.h>

namespace {

using namespace engine;

// CPU time of this thread: the machine may be shared, and a step is a single thread's work.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<Clock, duration>;
  static time_point now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return time_point(duration(std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec));
  }
};

constexpr float kStep = 0.02f;
constexpr int kProjectileLayer = 8;
constexpr std::uint64_t kSeed = 42;

struct RushSpec {
  int spheres = 500;
  int boxes = 1000;
  float trackLength = 2000.f;
  int steps = 3000;
};

// The scene as plain numbers, made once from the seed; every implementation starts from it.
struct RushScene {
  std::vector<glm::vec3> boxCenter;
  std::vector<glm::vec3> boxSize;
  std::vector<glm::vec3> sphereStart;
  std::vector<float> radius;
  std::vector<float> speed;
  float trackLength = 0.f;

  explicit RushScene(const RushSpec& spec) : trackLength(spec.trackLength) {
    Random random(kSeed);
    for (int i = 0; i < spec.boxes; ++i) {
      boxCenter.push_back({random.Range(-5.f, 5.f), 1.f, random.Range(0.f, spec.trackLength)});
      boxSize.push_back({random.Range(1.f, 4.f), 2.f, random.Range(0.3f, 2.f)});
    }
    for (int i = 0; i < spec.spheres; ++i) {
      sphereStart.push_back({random.Range(-5.f, 5.f), 1.f, random.Range(0.f, spec.trackLength)});
      radius.push_back(random.Range(0.2f, 0.5f));
      speed.push_back(random.Range(10.f, 30.f));
    }
  }
};

// One projectile's move along z, turning at the ends; the same float steps everywhere.
inline void Advance(float& z, float& speed, float trackLength) {
  z += speed * kStep;
  if (z < 0.f || z > trackLength) {
    speed = -speed;
    z += 2.f * speed * kStep;
  }
}

// The engine's sphere/box test for an unturned, unscaled box (axes are the unit vectors, so
// each dot product is the coordinate itself): overlapping when the radius beats the distance
// from the centre to the box, or the centre is inside.
inline bool SphereHitsBox(float cx, float cy, float cz, float r, float bx, float by, float bz, float hx, float hy,
                          float hz) {
  const float dx = cx - bx;
  const float dy = cy - by;
  const float dz = cz - bz;
  const float ox = dx - std::min(std::max(dx, -hx), hx);  // glm::clamp's order
  const float oy = dy - std::min(std::max(dy, -hy), hy);
  const float oz = dz - std::min(std::max(dz, -hz), hz);
  const float d2 = (ox * ox + oy * oy) + oz * oz;
  return r - std::sqrt(d2) > 0.f;
}

// --- the engine ---

struct EnterCounter : Component {
  long long* enters = nullptr;
  void OnTriggerEnter(Collider&) override { ++*enters; }
};

struct EngineRun {
  World world;
  std::vector<Transform*> movers;
  std::vector<float> speeds;
  float trackLength;
  long long enters = 0;

  explicit EngineRun(const RushScene& scene) : speeds(scene.speed), trackLength(scene.trackLength) {
    world.physics.IgnoreLayerCollision(kProjectileLayer, kProjectileLayer);  // projectiles never meet
    for (size_t i = 0; i < scene.boxCenter.size(); ++i) {
      GameObject& gate = world.scene.CreateObject("gate");
      gate.transform().SetPosition(scene.boxCenter[i]);
      gate.AddComponent<BoxCollider>(scene.boxSize[i]).SetTrigger(true);
    }
    for (size_t i = 0; i < scene.sphereStart.size(); ++i) {
      GameObject& shot = world.scene.CreateObject("shot");
      shot.SetLayer(kProjectileLayer);
      shot.transform().SetPosition(scene.sphereStart[i]);
      shot.AddComponent<SphereCollider>(scene.radius[i]).SetTrigger(true);
      shot.AddComponent<Rigidbody>().isKinematic = true;
      shot.AddComponent<EnterCounter>().enters = &enters;
      movers.push_back(&shot.transform());
    }
  }

  void Move() {
    for (size_t i = 0; i < movers.size(); ++i) {
      glm::vec3 p = movers[i]->position();
      Advance(p.z, speeds[i], trackLength);
      movers[i]->SetPosition(p);
    }
  }
};

// --- the references: plain arrays, structure of arrays ---

struct Spheres {
  std::vector<float> x, y, z, r, speed;
  explicit Spheres(const RushScene& s) : r(s.radius), speed(s.speed) {
    for (const glm::vec3& p : s.sphereStart) {
      x.push_back(p.x);
      y.push_back(p.y);
      z.push_back(p.z);
    }
  }
  void Move(float trackLength) {
    for (size_t i = 0; i < z.size(); ++i) Advance(z[i], speed[i], trackLength);
  }
};

struct Boxes {
  std::vector<float> x, y, z, hx, hy, hz, minZ, maxZ;
  void Add(glm::vec3 c, glm::vec3 size) {
    const glm::vec3 h = 0.5f * size;
    x.push_back(c.x);
    y.push_back(c.y);
    z.push_back(c.z);
    hx.push_back(h.x);
    hy.push_back(h.y);
    hz.push_back(h.z);
    minZ.push_back(c.z - h.z);
    maxZ.push_back(c.z + h.z);
  }
};

// Every sphere against every box; an overlap byte per pair, compared with the last step's.
struct AllPairsRun {
  Spheres spheres;
  Boxes boxes;
  float trackLength;
  std::vector<std::uint8_t> was;  // spheres × boxes
  std::vector<std::uint8_t> now;
  long long enters = 0;

  explicit AllPairsRun(const RushScene& s) : spheres(s), trackLength(s.trackLength) {
    for (size_t i = 0; i < s.boxCenter.size(); ++i) boxes.Add(s.boxCenter[i], s.boxSize[i]);
    was.assign(spheres.z.size() * boxes.z.size(), 0);
    now = was;
  }

  void Step() {
    spheres.Move(trackLength);
    const size_t nb = boxes.z.size();
    const float* __restrict bx = boxes.x.data();
    const float* __restrict by = boxes.y.data();
    const float* __restrict bz = boxes.z.data();
    const float* __restrict hx = boxes.hx.data();
    const float* __restrict hy = boxes.hy.data();
    const float* __restrict hz = boxes.hz.data();
    long long entered = 0;
    for (size_t i = 0; i < spheres.z.size(); ++i) {
      const float cx = spheres.x[i];
      const float cy = spheres.y[i];
      const float cz = spheres.z[i];
      const float r = spheres.r[i];
      std::uint8_t* __restrict row = now.data() + i * nb;
      const std::uint8_t* __restrict before = was.data() + i * nb;
      int rowEntered = 0;
      for (size_t j = 0; j < nb; ++j) {  // branch-free: vectorised at -O3
        const bool bounds = (cx - r <= bx[j] + hx[j]) & (bx[j] - hx[j] <= cx + r) & (cy - r <= by[j] + hy[j]) &
                            (by[j] - hy[j] <= cy + r) & (cz - r <= bz[j] + hz[j]) & (bz[j] - hz[j] <= cz + r);
        const std::uint8_t hit = bounds & SphereHitsBox(cx, cy, cz, r, bx[j], by[j], bz[j], hx[j], hy[j], hz[j]);
        row[j] = hit;
        rowEntered += hit & (before[j] ^ 1);
      }
      entered += rowEntered;
    }
    was.swap(now);
    enters += entered;
  }
};

// The boxes never move: sorted once by their near end. Each sphere keeps a cursor at the
// first box whose near end is within the longest box of its own near end, moved a little each
// step, and its overlaps of the last step in a small fixed array.
struct SortedStaticRun {
  static constexpr int kMaxOverlaps = 16;
  Spheres spheres;
  Boxes boxes;
  float trackLength;
  float longest = 0.f;  // longest box along z
  std::vector<std::uint32_t> cursor;
  std::vector<std::uint32_t> was;  // kMaxOverlaps per sphere, ascending
  std::vector<std::uint32_t> now;
  std::vector<std::uint8_t> wasCount;
  std::vector<std::uint8_t> nowCount;
  long long enters = 0;

  explicit SortedStaticRun(const RushScene& s) : spheres(s), trackLength(s.trackLength) {
    std::vector<std::uint32_t> order(s.boxCenter.size());
    std::iota(order.begin(), order.end(), 0u);
    auto nearEnd = [&s](std::uint32_t i) { return s.boxCenter[i].z - 0.5f * s.boxSize[i].z; };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return nearEnd(a) < nearEnd(b); });
    for (std::uint32_t i : order) {
      boxes.Add(s.boxCenter[i], s.boxSize[i]);
      longest = std::max(longest, boxes.maxZ.back() - boxes.minZ.back());
    }
    const size_t n = spheres.z.size();
    cursor.assign(n, 0);
    was.assign(n * kMaxOverlaps, 0);
    now.assign(n * kMaxOverlaps, 0);
    wasCount.assign(n, 0);
    nowCount.assign(n, 0);
  }

  void Step() {
    spheres.Move(trackLength);
    const float* minZ = boxes.minZ.data();
    const std::uint32_t nb = static_cast<std::uint32_t>(boxes.minZ.size());
    for (size_t i = 0; i < spheres.z.size(); ++i) {
      const float cx = spheres.x[i];
      const float cy = spheres.y[i];
      const float cz = spheres.z[i];
      const float r = spheres.r[i];
      const float from = cz - r - longest;
      std::uint32_t j = cursor[i];
      while (j > 0 && minZ[j - 1] >= from) --j;
      while (j < nb && minZ[j] < from) ++j;
      cursor[i] = j;
      std::uint32_t* hits = now.data() + i * kMaxOverlaps;
      int count = 0;
      for (; j < nb && minZ[j] <= cz + r; ++j) {
        if ((boxes.maxZ[j] < cz - r) | (boxes.x[j] - boxes.hx[j] > cx + r) | (cx - r > boxes.x[j] + boxes.hx[j]) |
            (boxes.y[j] - boxes.hy[j] > cy + r) | (cy - r > boxes.y[j] + boxes.hy[j]))
          continue;
        if (SphereHitsBox(cx, cy, cz, r, boxes.x[j], boxes.y[j], boxes.z[j], boxes.hx[j], boxes.hy[j], boxes.hz[j])) {
          if (count == kMaxOverlaps) std::abort();  // the scene is far sparser than this
          hits[count++] = j;
        }
      }
      // Both lists ascend: the new ones are the enters.
      const std::uint32_t* old = was.data() + i * kMaxOverlaps;
      const int oldCount = wasCount[i];
      int k = 0;
      for (int h = 0; h < count; ++h) {
        while (k < oldCount && old[k] < hits[h]) ++k;
        enters += (k == oldCount || old[k] != hits[h]) ? 1 : 0;
      }
      nowCount[i] = static_cast<std::uint8_t>(count);
    }
    was.swap(now);
    wasCount.swap(nowCount);
  }
};

// --- timing ---

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

struct Timing {
  double stepSeconds = 0.0;  // per step
  double moveSeconds = 0.0;  // engine only: the game's SetPosition calls, per step
  long long enters = 0;
  long long warmAllocations = 0;
};

constexpr int kWarmSteps = 50;  // pair sets and scratch vectors reach their size

Timing RunEngine(const RushScene& scene, int steps) {
  EngineRun run(scene);
  Timing t;
  Clock::duration step{};
  Clock::duration move{};
  long long allocationsBefore = 0;
  for (int s = 0; s < steps; ++s) {
    if (s == kWarmSteps) allocationsBefore = bench::Allocations();
    const auto t0 = Clock::now();
    run.Move();
    const auto t1 = Clock::now();
    run.world.physics.Step(kStep);
    const auto t2 = Clock::now();
    move += t1 - t0;
    step += t2 - t1;
  }
  t.warmAllocations = bench::Allocations() - allocationsBefore;
  t.stepSeconds = Seconds(step) / steps;
  t.moveSeconds = Seconds(move) / steps;
  t.enters = run.enters;
  return t;
}

template <class Run>
Timing RunReference(const RushScene& scene, int steps) {
  Run run(scene);
  const auto t0 = Clock::now();
  for (int s = 0; s < steps; ++s) run.Step();
  Timing t;
  t.stepSeconds = Seconds(Clock::now() - t0) / steps;
  t.enters = run.enters;
  return t;
}

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "physics_bench: %s\n", why.c_str());
  std::exit(1);
}

void TriggerRush(int rounds) {
  const RushSpec spec;
  const RushScene scene(spec);
  std::vector<double> engine, move, allPairs, sorted;
  long long enters = -1;
  long long allocations = 0;
  for (int round = 0; round < rounds; ++round) {
    // Interleaved, the order turning each round, so drift on a shared machine hits all three.
    Timing results[3];
    for (int k = 0; k < 3; ++k) {
      const int which = (round + k) % 3;
      if (which == 0) results[0] = RunEngine(scene, spec.steps);
      if (which == 1) results[1] = RunReference<AllPairsRun>(scene, spec.steps);
      if (which == 2) results[2] = RunReference<SortedStaticRun>(scene, spec.steps);
    }
    if (results[0].enters != results[1].enters || results[1].enters != results[2].enters)
      Fail("enter counts differ: engine " + std::to_string(results[0].enters) + ", all-pairs " +
           std::to_string(results[1].enters) + ", sorted " + std::to_string(results[2].enters));
    if (enters >= 0 && results[0].enters != enters) Fail("the enter count changed between rounds");
    enters = results[0].enters;
    allocations = std::max(allocations, results[0].warmAllocations);
    engine.push_back(results[0].stepSeconds);
    move.push_back(results[0].moveSeconds);
    allPairs.push_back(results[1].stepSeconds);
    sorted.push_back(results[2].stepSeconds);
  }
  const double e = Median(engine);
  const double a = Median(allPairs);
  const double s = Median(sorted);
  std::printf("trigger rush: %d spheres, %d boxes, %d steps of %.2f s, seed %llu, %d rounds (medians)\n", spec.spheres,
              spec.boxes, spec.steps, double(kStep), static_cast<unsigned long long>(kSeed), rounds);
  std::printf("  enters                 %lld (engine, all-pairs and sorted agree)\n", enters);
  std::printf("  engine step            %8.1f us   (game's SetPosition calls besides: %.1f us)\n", e * 1e6,
              Median(move) * 1e6);
  std::printf("  all-pairs step (-O3)   %8.1f us   engine is %.2fx faster (goal >= 5)\n", a * 1e6, a / e);
  std::printf("  sorted-static step     %8.1f us   engine takes %.2fx its time (goal <= 3)\n", s * 1e6, e / s);
  std::printf("  allocations in warm engine steps: %lld (goal 0)\n", allocations);
}

// Least-squares slope of log(time) on log(n).
double Exponent(const std::vector<double>& n, const std::vector<double>& t) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  const double k = static_cast<double>(n.size());
  for (size_t i = 0; i < n.size(); ++i) {
    const double x = std::log(n[i]);
    const double y = std::log(t[i]);
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  return (k * sxy - sx * sy) / (k * sxx - sx * sx);
}

void Growth(int rounds) {
  constexpr int kGrowthSteps = 1000;
  std::printf("growth: 250 to 4,000 spheres, two boxes and four track units per sphere, %d steps, %d rounds\n",
              kGrowthSteps, rounds);
  std::printf("  %8s %14s %14s\n", "spheres", "engine us", "sorted us");
  std::vector<double> ns;
  std::vector<RushScene> scenes;
  for (int n = 250; n <= 4000; n *= 2) {
    RushSpec spec;
    spec.spheres = n;
    spec.boxes = 2 * n;
    spec.trackLength = 4.f * static_cast<float>(n);
    scenes.emplace_back(spec);
    ns.push_back(n);
  }
  // Every size in every round, so drift on a shared machine hits all sizes alike.
  std::vector<std::vector<double>> e(ns.size()), s(ns.size());
  for (int round = 0; round < rounds; ++round)
    for (size_t i = 0; i < ns.size(); ++i) {
      const Timing te = RunEngine(scenes[i], kGrowthSteps);
      const Timing ts = RunReference<SortedStaticRun>(scenes[i], kGrowthSteps);
      if (te.enters != ts.enters) Fail("growth run at " + std::to_string(ns[i]) + ": enter counts differ");
      e[i].push_back(te.stepSeconds);
      s[i].push_back(ts.stepSeconds);
    }
  std::vector<double> engine, sorted;
  for (size_t i = 0; i < ns.size(); ++i) {
    engine.push_back(Median(e[i]));
    sorted.push_back(Median(s[i]));
    std::printf("  %8d %14.1f %14.1f\n", static_cast<int>(ns[i]), engine.back() * 1e6, sorted.back() * 1e6);
  }
  std::printf("  exponent: engine %.3f (goal <= 1.05), sorted-static %.3f\n", Exponent(ns, engine),
              Exponent(ns, sorted));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--engine-only") {  // for a profiler
    RushSpec spec;
    if (argc > 2) {  // the growth run's scene of that many spheres
      spec.spheres = std::max(1, std::atoi(argv[2]));
      spec.boxes = 2 * spec.spheres;
      spec.trackLength = 4.f * static_cast<float>(spec.spheres);
    }
    const RushScene scene(spec);
    for (int i = 0; i < 5; ++i) std::printf("engine step %.1f us\n", RunEngine(scene, spec.steps).stepSeconds * 1e6);
    return 0;
  }
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  TriggerRush(rounds);
  Growth(std::max(3, rounds / 2));
  return 0;
}
