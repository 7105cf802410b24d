// The game's own levels end to end with their track objects: a fresh install with the autopilot
// plays levels 1 to 40 in order without a crash, and the event log shows that the pipe ride,
// an in-game jump, roll mode, a stair climb, a merge gate and a rail ride each happened at
// least once.
// The game keeps a lost level and the autopilot replays it the same way, so a level it loses
// is played once to its loss and then the saved level moves on (as level_check.py starts each
// level), so every level from 1 to 40 is played once, in order, on the same install.
// Leaves out the win share (level_check.py's) and the books of each level
// (autopilot_e2e_test.cpp).
#include "tests/app/game_run.h"

#include "engine/platform/native/sqlite_store.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using testing::kSecondsPerLevelAtMost;

constexpr int kLevelsHoldingEveryMove = 40;
constexpr int kRunsAtMost = kLevelsHoldingEveryMove;  // one run per lost level, at worst

// The 0-based play position the next run starts at, written as the game stores it.
void SaveNextLevel(const fs::path& dataDir, int position) {
  engine::platform::SqliteStore::OpenResult opened =
      engine::platform::SqliteStore::Open((dataDir / "settings.db").string());
  ASSERT_NE(opened.store, nullptr) << opened.reason;
  ASSERT_TRUE(opened.store->Write("LastLevel", position));
}

TEST(TrackObjectsE2E, AFreshInstallPlaysOneToFortyThroughEveryMove) {
  const fs::path dir = fs::temp_directory_path() / ("digitrunner_track_objects_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path data = dir / "data";

  std::vector<int> played;  // each level's first result, in the order they came
  std::set<std::string> moves;
  int next = 1;
  for (int run = 0; run < kRunsAtMost && next <= kLevelsHoldingEveryMove; ++run) {
    const int wanted = kLevelsHoldingEveryMove - next + 1;
    const testing::GameRun game = testing::RunDigitrunner(
        dir, "run" + std::to_string(run),
        {"--seed", "1", "--data-dir", data.string(), "--autopilot", "--autopilot-wins", std::to_string(wanted),
         "--max-seconds", std::to_string(wanted * kSecondsPerLevelAtMost)});
    ASSERT_EQ(game.exitCode, 0) << "run " << run << " from level " << next << ": " << game.errors;
    ASSERT_EQ(game.OfType("quit").size(), 1u) << "run " << run << " ended without its quit line";
    for (const Json& e : game.OfType("move")) moves.insert(e.value("name", ""));
    bool lost = false;
    for (const Json& e : game.OfType("autopilot")) {
      const int level = e.value("level", 0);
      if (level != next) continue;  // a lost level's replays
      played.push_back(level);
      ++next;
      if (e.value("result", "") != "win") {
        lost = true;
        break;
      }
    }
    ASSERT_TRUE(lost || next > kLevelsHoldingEveryMove)
        << "run " << run << " stopped at level " << next << " with no result";
    if (lost && next <= kLevelsHoldingEveryMove) SaveNextLevel(data, next - 1);
  }

  std::vector<int> inOrder;
  for (int level = 1; level <= kLevelsHoldingEveryMove; ++level) inOrder.push_back(level);
  EXPECT_EQ(played, inOrder);
  for (const char* move : {"pipe", "jumper", "roll", "stairs", "merge", "rail"})
    EXPECT_TRUE(moves.count(move) > 0) << "no '" << move << "' move in levels 1 to " << kLevelsHoldingEveryMove;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace app
