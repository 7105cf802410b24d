// Scripted runs of the built digitrunner binary on a saved game: a data folder prepared as a
// saved game would be (settings written straight into its store), a scenario script that taps
// buttons by name as a finger would, and the dumps and events of the run's JSON-lines log.
// Shared by the end-to-end tests of the meta-game (economy, offers).
#pragma once

#include "tests/app/game_run.h"

#include "engine/platform/native/sqlite_store.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app::testing {

namespace fs = std::filesystem;
using engine::Json;

// Past the first load's loading screen (4.5 s) and the between-level offer (1 s).
constexpr const char* kPastLoading = R"({"wait": 5})";
// A rewarded advert runs its countdown; this is more than enough for it and its answer.
constexpr const char* kThroughAdvert = R"({"wait": 8})";

class SavedGameE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("digitrunner_saved_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    // Level 2: the first level keeps the upgrades and the shop out of the way.
    Save("LastLevel", 1);
  }
  void TearDown() override { fs::remove_all(dir_); }

  template <class T>
  void Save(const std::string& key, T value) {
    auto opened = engine::platform::SqliteStore::Open((dir_ / "data" / "settings.db").string());
    ASSERT_NE(opened.store, nullptr) << opened.reason;
    ASSERT_TRUE(opened.store->Write(key, value));
  }

  // `extraArgs` go to the binary as well ("--autopilot").
  GameRun Play(const std::vector<std::string>& steps, const std::string& remoteConfig = "",
               const std::vector<std::string>& extraArgs = {}) {
    std::string script = R"({"steps": [)" + std::string(kPastLoading);
    for (const std::string& step : steps) script += ", " + step;
    script += R"(, {"quit": true}]})";
    const fs::path path = dir_ / "script.json";
    std::ofstream(path) << script;
    std::vector<std::string> args{"--seed", "1", "--data-dir", (dir_ / "data").string(), "--script", path.string()};
    if (!remoteConfig.empty()) {
      const fs::path remote = dir_ / "remote.json";
      std::ofstream(remote) << remoteConfig;
      args.insert(args.end(), {"--remote-config", remote.string()});
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    GameRun run = RunDigitrunner(dir_, "run", args);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    for (const Json& e : run.OfType("log")) EXPECT_NE(e.value("code", ""), "UI_CLICK_REFUSED") << e.dump();
    return run;
  }
  static Json DumpOf(const GameRun& run, const std::string& label) { return run.Dump(label); }
  static std::vector<Json> Custom(const GameRun& run, const std::string& name) {
    std::vector<Json> out;
    for (const Json& e : run.OfType("analytics"))
      if (e.value("event", "") == "custom" && e.value("name", "") == name) out.push_back(e);
    return out;
  }

  fs::path dir_;
};

}  // namespace app::testing
