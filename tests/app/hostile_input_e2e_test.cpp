// Input from outside the game that must neither crash nor hang the built binary: JSON nested
// 60,000 deep (a script, a remote configuration, a level's parameters), files that are no
// plain file or far too large, numbers past their range on the command line. A bad command
// line or script exits 2 saying why; bad game data logs its code and the game plays on.
#include "tests/app/game_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using ::testing::Contains;
using testing::GameRun;
using ::testing::HasSubstr;

// Deep enough to overflow any recursive walk of the parsed value.
constexpr int kHostileDepth = 60000;

std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

class HostileInputE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("digitrunner_hostile_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  GameRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--seed", "1", "--data-dir", (dir_ / "data").string()});
    return testing::RunDigitrunner(dir_, "run" + std::to_string(++runs_), args);
  }
  static std::vector<std::string> LogCodes(const GameRun& run) {
    std::vector<std::string> out;
    for (const Json& e : run.OfType("log")) out.push_back(e.value("code", ""));
    return out;
  }

  fs::path dir_;
  int runs_ = 0;
};

TEST_F(HostileInputE2E, ABadScriptFileIsABadCommandLineThatSaysWhy) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo.json").c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* why;
  };
  const Case cases[] = {
      {Write("deep.json", R"({"steps": [{"wait": )" + Nested(kHostileDepth) + "}]}").string(), "deeper than 64"},
      {Write("deep_step.json", R"({"steps": [)" + Nested(kHostileDepth) + "]}").string(), "deeper than 64"},
      {(dir_ / "fifo.json").string(), "a FIFO, not a regular file"},  // must not wait for a writer
      {"/dev/zero", "a device, not a regular file"},
      {Write("huge.json", R"({"steps": [)" + std::string(5 << 20, ' ') + "]}").string(), "more than the 4 MiB"},
  };
  for (const Case& c : cases) {
    const GameRun run = Run({"--script", c.path, "--max-seconds", "1"});
    EXPECT_EQ(run.exitCode, 2) << c.path << "\n" << run.errors.substr(0, 300);
    EXPECT_THAT(run.errors, HasSubstr(c.why)) << c.path;
    EXPECT_THAT(run.errors, HasSubstr("usage: digitrunner"));
  }
}

TEST_F(HostileInputE2E, NumbersPastTheirRangeOnTheCommandLineExitTwo) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--max-seconds", "150000000000000000"},
                                               {"--autopilot", "--autopilot-wins", "99999999999"}}) {
    const GameRun run = Run(args);
    EXPECT_EQ(run.exitCode, 2) << args[0];
    EXPECT_THAT(run.errors, HasSubstr("usage: digitrunner"));
    EXPECT_TRUE(run.events.empty()) << "nothing runs";
  }
}

TEST_F(HostileInputE2E, ABadRemoteConfigurationLogsWhyAndThePlayGoesOnWithTheDefaults) {
  ASSERT_EQ(::mkfifo((dir_ / "remote.fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* code;
  };
  const Case cases[] = {
      {Write("deep.json", R"({"OfferDelay": )" + Nested(kHostileDepth) + "}").string(), "JSON_TOO_DEEP"},
      {(dir_ / "remote.fifo").string(), "REMOTE_CONFIG_REFUSED"},
      {"/dev/zero", "REMOTE_CONFIG_REFUSED"},
  };
  for (const Case& c : cases) {
    const GameRun run = Run({"--remote-config", c.path, "--max-seconds", "2"});
    ASSERT_EQ(run.exitCode, 0) << c.path << "\n" << run.errors.substr(0, 300);
    EXPECT_THAT(LogCodes(run), Contains(c.code)) << c.path;
    EXPECT_EQ(run.OfType("start").at(0).value("remoteConfigKeys", -1), 0) << c.path;
    EXPECT_EQ(run.OfType("quit").size(), 1u) << c.path;
  }
}

TEST_F(HostileInputE2E, ALevelWithParametersNestedDeepIsRefusedNotACrash) {
  const fs::path assets = dir_ / "assets";
  fs::create_directories(assets);
  fs::copy(fs::path(DIGITRUNNER_SOURCE_DIR) / "assets" / "levels", assets / "levels", fs::copy_options::recursive);
  std::ofstream(assets / "levels" / "Level 0.json")
      << R"({"levelObjects": [{"Object": "EnemyNumber", "ParametersJSON": {"myValue": )" << Nested(kHostileDepth)
      << "}}]}";
  const GameRun run = Run({"--assets", assets.string(), "--max-seconds", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.errors.substr(0, 300);
  EXPECT_THAT(LogCodes(run), Contains("JSON_TOO_DEEP"));
  EXPECT_THAT(LogCodes(run), Contains("LEVEL_FILE_BROKEN"));
}

TEST_F(HostileInputE2E, ALevelThatCannotBeBuiltIsSkippedAndTheAutopilotStillWins) {
  // Each of these used to leave level 1 on an empty road, with no win and no loss, or stall
  // the load itself.
  const std::string kHugeLevel = R"({"levelObjects": [)" + std::string(2 << 20, ' ') + "]}";
  struct Case {
    const char* name;
    const char* level0;  // over "Level 0.json", or nullptr
    const char* remote;  // remote configuration, or nullptr
    const char* code;
  };
  const Case cases[] = {
      {"empty list", R"({"levelObjects": []})", nullptr, "LEVEL_EMPTY"},
      {"objects but no finish", R"({"levelObjects": [{"Object": "EnemyNumber"}, {"Object": "Ground"}]})", nullptr,
       "LEVEL_NO_FINISH"},
      {"broken file", R"({"levelObjects": [{"Object": )", nullptr, "LEVEL_FILE_BROKEN"},
      {"order names no file", nullptr, R"({"Level_Sort": "999*2*3"})", "LEVEL_ASSET_MISSING"},
      // A road to z = 1e7 was a million pieces (540 MB, 83 s) before the level could start.
      {"finish far away",
       R"({"levelObjects": [{"Object": "Finish", "RootTransfrom": {"LocalPosition": [0, 0, 1e7]}}]})", nullptr,
       "LEVEL_TOO_LONG"},
      {"file past the size cap", kHugeLevel.c_str(), nullptr, "ASSET_REFUSED"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir_ / "data");
    std::vector<std::string> args{"--autopilot", "--autopilot-wins", "1", "--max-seconds", "240"};
    if (c.level0 != nullptr) {
      const fs::path assets = dir_ / "assets";
      fs::remove_all(assets);
      fs::create_directories(assets);
      fs::copy(fs::path(DIGITRUNNER_SOURCE_DIR) / "assets" / "levels", assets / "levels", fs::copy_options::recursive);
      std::ofstream(assets / "levels" / "Level 0.json") << c.level0;
      args.insert(args.end(), {"--assets", assets.string()});
    }
    if (c.remote != nullptr) args.insert(args.end(), {"--remote-config", Write("remote.json", c.remote).string()});
    const GameRun run = Run(args);
    ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.errors.substr(0, 300);
    EXPECT_THAT(LogCodes(run), Contains(c.code)) << c.name;
    EXPECT_THAT(LogCodes(run), Contains("LEVEL_SKIPPED")) << c.name;
    EXPECT_EQ(run.AnalyticsLevels("level_completed"), std::vector<int>{1}) << c.name << ": the level must end";
  }
}

TEST_F(HostileInputE2E, RemoteTuningThatWouldStallTheLevelFallsBackAndTheAutopilotStillWins) {
  // Each value alone used to keep level 1 from ending or its claim from showing.
  const char* remotes[] = {
      R"({"OfferDelay": "1e30"})",              // the play button never takes touches
      R"({"NoThanksWaitTime": "1000000000"})",  // the plain claim never shows
      R"({"Level_End_Speed": "0"})",            // the player stands still past the finish line
      R"({"Level_End_Speed": "-150"})",
      R"({"LevelEndBlock_Rate": "1e30"})",  // the finish blocks lie out of reach
      R"({"LevelEndBlock_Values": "1"})",   // blocks no player is ever stopped by
  };
  for (const char* remote : remotes) {
    fs::remove_all(dir_ / "data");
    const GameRun run = Run({"--autopilot", "--autopilot-wins", "1", "--max-seconds", "240", "--remote-config",
                             Write("remote.json", remote).string()});
    ASSERT_EQ(run.exitCode, 0) << remote << "\n" << run.errors.substr(0, 300);
    const std::vector<std::string> codes = LogCodes(run);
    EXPECT_TRUE(std::find(codes.begin(), codes.end(), "REMOTE_CONFIG_OUT_OF_RANGE") != codes.end() ||
                std::find(codes.begin(), codes.end(), "REMOTE_LIST_REJECTED") != codes.end())
        << remote;
    EXPECT_EQ(run.AnalyticsLevels("level_completed"), std::vector<int>{1}) << remote;
    EXPECT_EQ(run.OfType("analytics").empty(), false);
  }
}

}  // namespace
}  // namespace app
