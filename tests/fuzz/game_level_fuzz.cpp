// The whole game on a fuzzed level: the input becomes the first level of a fresh install, and the
// headless game plays it with the autopilot for some simulated seconds (past the loading screen,
// the start and into the run). Nothing may crash or trip a sanitizer, whatever the level holds.
// The other levels are the game's own, so a level the game skips leads to a real one.
#include "tests/fuzz/fuzz_check.h"

#include "app/command_line.h"
#include "app/game_app.h"
#include "engine/platform/platform.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#ifndef DIGITRUNNER_SOURCE_DIR
#error "the game fuzz target is built with DIGITRUNNER_SOURCE_DIR"
#endif

namespace {

namespace fs = std::filesystem;

// The loading screen, the start and a whole run of a real level (about 50 s), to its finish.
constexpr double kPlaySeconds = 60.0;
// The first level of a fresh install: Level_Sort starts at 1, the file "Level 0".
constexpr const char* kFuzzedLevel = "Level 0.json";

fs::path& WorkDir() {
  static fs::path dir;
  return dir;
}

// A folder in memory where there is one: every input writes a level and a fresh store.
fs::path TempRoot() {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec)) return "/dev/shm";
  return fs::temp_directory_path();
}

void RemoveWorkDir() {
  std::error_code ec;
  fs::remove_all(WorkDir(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  WorkDir() = TempRoot() / ("digitrunner_fuzz_game_" + std::to_string(getpid()));
  RemoveWorkDir();
  const fs::path levels = WorkDir() / "assets" / "levels";
  fs::create_directories(levels);
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(DIGITRUNNER_SOURCE_DIR) / "assets" / "levels"))
    if (entry.path().filename() != kFuzzedLevel) fs::create_symlink(entry.path(), levels / entry.path().filename());
  std::atexit(RemoveWorkDir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path data_dir = WorkDir() / "data";
  std::error_code ec;
  fs::remove_all(data_dir, ec);
  {
    std::ofstream level(WorkDir() / "assets" / "levels" / kFuzzedLevel, std::ios::binary | std::ios::trunc);
    level.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    FUZZ_CHECK(level.good());
  }
  app::Options options;
  options.headless = true;
  options.seed = 1;
  options.dataDir = data_dir.string();
  options.assetsDir = (WorkDir() / "assets").string();
  options.autopilot = true;
  app::GameApp game(options);
  engine::platform::RunHeadless(game, {.maxSeconds = kPlaySeconds});
  return 0;
}
