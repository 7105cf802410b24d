// The game's determinism pinned to a known answer: one seeded autopilot run from a fresh
// install (seed 7, two won levels) must write exactly the event log it wrote when the hash
// below was taken. The run-twice comparison (flow_e2e_test.cpp) only proves a run repeats
// itself; this one shows when a change to rules, physics, levels or the economy moves what a
// run does. A change that means to do so updates kPinnedLogHash, with the reason in its commit.
#include "tests/app/game_run.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

namespace app {
namespace {

namespace fs = std::filesystem;

// FNV-1a, 64 bits, of the whole log file.
constexpr std::uint64_t kPinnedLogHash = 0x91718e4adf52a9f6ull;

std::uint64_t Fnv1a(const std::string& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

TEST(DeterminismE2E, ASeededAutopilotRunWritesThePinnedLog) {
  const fs::path dir = fs::temp_directory_path() / ("digitrunner_determinism_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const testing::GameRun run =
      testing::RunDigitrunner(dir, "pinned",
                              {"--seed", "7", "--data-dir", (dir / "data").string(), "--autopilot", "--autopilot-wins",
                               "2", "--max-seconds", "300"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.AnalyticsLevels("level_completed"), (std::vector<int>{1, 2}));
  std::ostringstream bytes;
  bytes << std::ifstream(dir / "pinned.jsonl", std::ios::binary).rdbuf();
  std::ostringstream got;
  got << "0x" << std::hex << std::setw(16) << std::setfill('0') << Fnv1a(bytes.str());
  EXPECT_EQ(Fnv1a(bytes.str()), kPinnedLogHash)
      << "the run's log hashes to " << got.str() << "; if the change means to alter the game, pin that";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace app
