// Overlay CPU costs per drawn frame: building the UI batch of a busy screen, stepping and
// batching many particles and trails; and the one-off font bake at start-up.
#include "engine/render/font.h"
#include "engine/render/particles.h"
#include "engine/render/trails.h"
#include "engine/render/ui_batch.h"
#include "engine/render/world_batch.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"
#include "engine/world/world.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Each pass builds a new FontAtlas, so the timed work is construction, load and destruction, with
// nothing carried over from the pass before.
void BM_FontBake(benchmark::State& state) {
  for (auto _ : state) {
    engine::FontAtlas font;
    benchmark::DoNotOptimize(font.LoadFile(kFontPath));
  }
}
BENCHMARK(BM_FontBake)->Unit(benchmark::kMillisecond);

// A screen of N buttons, each a rounded panel, an icon and a caption.
void BM_UIBatch(benchmark::State& state) {
  // Loaded before the timed loop, so the bake is not part of the batch figure.
  engine::FontAtlas font;
  font.LoadFile(kFontPath);
  engine::World world;
  world.input.SetScreenSize(1170, 2532);
  engine::GameObject& canvas = world.scene.CreateObject("canvas");
  canvas.AddComponent<engine::Canvas>(glm::vec2(1080, 1920));
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject& b = world.scene.CreateObject("b" + std::to_string(i), &canvas.transform());
    // Three columns 320 apart, each button 10 further along y than the last: i = 4 gives offset
    // (0, -760). Buttons of one column are 30 apart but 120 high, so they overlap.
    b.AddComponent<engine::UIRect>(glm::vec2(0.5f), glm::vec2(300, 120),
                                   glm::vec2((i % 3) * 320.f - 320.f, i * 10.f - 800.f));
    b.AddComponent<engine::Image>("rounded");
    b.AddComponent<engine::Button>();
    engine::GameObject& icon = world.scene.CreateObject("i", &b.transform());
    icon.AddComponent<engine::UIRect>(glm::vec2(0.f, 0.5f), glm::vec2(80, 80), glm::vec2(50, 0));
    icon.AddComponent<engine::Image>("icon_coin");
    engine::GameObject& caption = world.scene.CreateObject("c", &b.transform());
    caption.AddComponent<engine::UIRect>().Stretch();
    caption.AddComponent<engine::Label>("Claim " + std::to_string(i * 25), 48.f);
  }
  // The list, batch and picture atlas outlive the passes, so the first pass fills them and later
  // ones reuse the same objects.
  std::vector<engine::UIDrawItem> items;
  engine::UIBatch batch;
  engine::PictureAtlas pictures;
  for (auto _ : state) {
    // The scene stays the same, yet the whole path runs again each pass. The order matters: the
    // picture names come from the collected items, and the batch is built against the updated
    // atlas.
    engine::CollectDrawList(world.scene, items);
    pictures.Update(engine::PictureNames(items));
    batch.Clear();
    engine::BuildUIBatch(items, font, pictures, batch);
    benchmark::DoNotOptimize(batch.vertices.data());
  }
  state.counters["quads"] = static_cast<double>(batch.quads);
}
BENCHMARK(BM_UIBatch)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// N confetti bursts in flight: one simulation step and the world batch.
void BM_ParticlesAndTrails(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject& o = world.scene.CreateObject("p");
    o.transform().SetPosition({static_cast<float>(i % 5), 1.f, static_cast<float>(i)});
    auto& system = o.AddComponent<engine::ParticleSystem>();
    system.main = engine::ParticlePresetSettings(engine::ParticlePreset::Confetti);
    system.Play();
    o.AddComponent<engine::TrailRenderer>();
  }
  engine::ParticleSimulation particles;
  engine::TrailSimulation trails;
  const engine::WorldView view = engine::SceneView(world.scene, 1170, 2532);
  engine::WorldBatch batch;
  float z = 0.f;
  for (auto _ : state) {
    // This puts every object on one point, so the spread given at creation holds only until the
    // first pass. The search and the moves are timed too.
    for (engine::TrailRenderer* t : world.scene.FindObjectsOfType<engine::TrailRenderer>())
      t->transform().SetPosition({0.f, 0.f, z});
    // 0.05 a pass against a trail step of 1/60 s is a speed of 3 units per second.
    z += 0.05f;
    // After 600 passes the particles have aged 1 s and the trails 10 s.
    particles.Step(world.scene, 1.f / 600.f);  // slow time keeps the bursts alive
    trails.Step(world.scene, 1.f / 60.f);
    batch.Clear();
    engine::AppendTrails(trails, world.scene, view, batch);
    engine::AppendParticles(particles, view, batch);
    benchmark::DoNotOptimize(batch.vertices.data());
  }
  // Read once after the loop, so it is the count left by the last step, not an average.
  state.counters["particles"] = particles.liveParticles();
}
BENCHMARK(BM_ParticlesAndTrails)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
