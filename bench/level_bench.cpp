// Whole levels headless with the autopilot, in this process: the real GameApp (scene, services,
// memory-backed settings in a fresh data folder, no event file by default) stepping 1/60 s frames from the
// first load through the win, its plain claim and the reload. The figure is simulated seconds
// per CPU second ("sim_x_real", a rate counter: the library divides by CPU time), on one core.
//   Level           the game's first level, as a fresh install plays it
//   LevelHeaviest   the same with the fire rate at its 0.05 s limit (upgrade key), a pet firing
//                   beside the player, and the finish runway of ten pieces the game always builds
// Not measured: drawing and sound (headless has neither), the store's disk writes (a temporary
// folder; SQLite in WAL mode costs microseconds a write).
// `--events-dir=DIR` writes each played level's event log to DIR/<case>-<n>.jsonl, so a change
// meant to be faster only can be shown to play the same (the logs of two builds must be
// byte-identical); the figures of such a run include the writing.
#include "app/game_app.h"
#include "core/CORE.h"
#include "core/game_data.h"
#include "core/settings_keys.h"
#include "player/player_controller.h"

#include "engine/platform/store_backend.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using Kavrin::Scripts::Main::PlayerController;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kGiveUpSeconds = 900.0;  // a level the autopilot cannot win stops the bench here
// Fire-rate upgrade levels that take the 0.3 s shot interval to 0.05 s (1/500 s a level).
constexpr int kFireRateLimitLevel = 125;
constexpr int kFireRateUpgradeIndex = 3;

struct LevelCase {
  const char* name = "";
  bool heaviest = false;
};

std::string eventsDir;  // --events-dir

fs::path FreshDataDir(int run) {
  const fs::path dir =
      fs::temp_directory_path() / ("digitrunner_level_bench_" + std::to_string(getpid()) + "_" + std::to_string(run));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void PlayOneLevel(benchmark::State& state, const LevelCase& level) {
  static int runs = 0;
  double simulated = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path dataDir = FreshDataDir(++runs);
    if (level.heaviest) {
      auto store = engine::platform::OpenPersistentStore(dataDir.string());
      store->SetInt(Kavrin::Core::Keys::UpgradeLevel(kFireRateUpgradeIndex), kFireRateLimitLevel);
    }
    app::Options options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.autopilot = true;
    options.autopilotWins = 1;
    if (!eventsDir.empty())
      options.eventsPath =
          (fs::path(eventsDir) / (std::string(level.name) + "-" + std::to_string(runs) + ".jsonl")).string();
    auto game = std::make_unique<app::GameApp>(options);
    game->Init(false);
    state.ResumeTiming();

    double seconds = 0.0;
    bool petGiven = false;
    while (seconds < kGiveUpSeconds && game->Frame(kFrameSeconds)) {
      seconds += kFrameSeconds;
      if (level.heaviest && !petGiven && PlayerController::Instance != nullptr) {
        PlayerController::Instance->SetActivePet(0);
        petGiven = true;
      }
    }
    simulated += seconds;

    state.PauseTiming();
    game->Shutdown();
    game.reset();
    fs::remove_all(dataDir);
    state.ResumeTiming();
  }
  state.counters["sim_x_real"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["sim_seconds_per_level"] = simulated / static_cast<double>(state.iterations());
}

void BM_Level(benchmark::State& state) { PlayOneLevel(state, {.name = "Level"}); }
void BM_LevelHeaviest(benchmark::State& state) { PlayOneLevel(state, {.name = "LevelHeaviest", .heaviest = true}); }

BENCHMARK(BM_Level)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LevelHeaviest)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // Our own option first: the library refuses flags it does not know.
  constexpr std::string_view kEventsFlag = "--events-dir=";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.substr(0, kEventsFlag.size()) == kEventsFlag) {
      eventsDir = std::string(arg.substr(kEventsFlag.size()));
      fs::create_directories(eventsDir);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
