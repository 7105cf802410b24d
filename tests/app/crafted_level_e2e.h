// Runs of the built digitrunner binary on a crafted level: a copy of the game's assets whose
// every "Level N" file is replaced by one track written by the test (the level order may pick
// any of them), a data folder the test may seed with settings, an optional remote
// configuration, and a scenario script. Shared by the end-to-end tests of the run's contacts
// and of its end.
#pragma once

#include "tests/app/game_run.h"

#include "engine/platform/native/sqlite_store.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#ifndef DIGITRUNNER_SOURCE_DIR
#error "app_tests are built with DIGITRUNNER_SOURCE_DIR"
#endif

namespace app::testing {

// One placed object in the level file's form: the root at (rootX, rootY, z), the first child at
// (childX, childY, 0).
inline std::string Placed(const std::string& object, float rootX, float z, const std::string& params,
                          float childX = 0.f, float childY = 0.f, float rootY = 0.f) {
  const engine::Json entry = {
      {"Object", object},
      {"ActiveSelf", true},
      {"ParametersJSON", params},
      {"RootTransfrom",
       {{"LocalPosition", {rootX, rootY, z}}, {"LocalRotation", {0, 0, 0, 1}}, {"LocalScale", {1, 1, 1}}}},
      {"ChildTransfrom",
       {{"LocalPosition", {childX, childY, 0}}, {"LocalRotation", {0, 0, 0, 1}}, {"LocalScale", {1, 1, 1}}}}};
  return engine::DumpJson(entry);
}

class CraftedLevelE2E : public ::testing::Test {
 protected:
  // Past the first load's loading screen and the between-level offer.
  static constexpr double kPastLoading = 5.0;

  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("digitrunner_crafted_" + std::to_string(getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "data");
    std::filesystem::create_directories(dir_ / "assets");
    std::filesystem::copy(std::filesystem::path(DIGITRUNNER_SOURCE_DIR) / "assets" / "levels",
                          dir_ / "assets" / "levels", std::filesystem::copy_options::recursive);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Every "Level N" becomes this track; `fields` are further top-level members of the file
  // (e.g. R"("finish": "combo")"), written before the object list.
  void SetLevel(const std::vector<std::string>& objects, const std::string& fields = "") {
    std::string text = "{" + (fields.empty() ? std::string() : fields + ", ") + R"("levelObjects": [)";
    for (std::size_t i = 0; i < objects.size(); ++i) text += (i > 0 ? ", " : "") + objects[i];
    text += "]}";
    const std::regex levelName(R"(Level \d+\.json)");
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(dir_ / "assets" / "levels"))
      if (std::regex_match(entry.path().filename().string(), levelName)) std::ofstream(entry.path()) << text;
  }

  template <class T>
  void Save(const std::string& key, T value) {
    auto opened = engine::platform::SqliteStore::Open((dir_ / "data" / "settings.db").string());
    ASSERT_NE(opened.store, nullptr) << opened.reason;
    ASSERT_TRUE(opened.store->Write(key, value));
  }

  // The script's steps after the loading screen, then quit; `remote` is the remote
  // configuration's JSON text, if any.
  GameRun Play(const std::vector<std::string>& steps, const std::string& remote = "",
               const std::vector<std::string>& extraArgs = {}) {
    std::string script = R"({"steps": [{"wait": )" + std::to_string(kPastLoading) + "}";
    for (const std::string& step : steps) script += ", " + step;
    script += R"(, {"quit": true}]})";
    std::ofstream(dir_ / "script.json") << script;
    std::vector<std::string> args{"--seed",     "1",
                                  "--data-dir", (dir_ / "data").string(),
                                  "--assets",   (dir_ / "assets").string(),
                                  "--script",   (dir_ / "script.json").string()};
    if (!remote.empty()) {
      std::ofstream(dir_ / "remote.json") << remote;
      args.insert(args.end(), {"--remote-config", (dir_ / "remote.json").string()});
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    GameRun run = RunDigitrunner(dir_, "run", args);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return run;
  }

  // Presses play, lets the number run straight for `seconds`, dumps "after".
  GameRun PlayStraight(const std::vector<std::string>& objects, double seconds, const std::string& fields = "",
                       const std::string& remote = "") {
    SetLevel(objects, fields);
    return Play({R"({"tap": "buttonPlay"})", R"({"wait": )" + std::to_string(seconds) + "}", R"({"dump": "after"})"},
                remote);
  }

  static engine::Json DumpOf(const GameRun& run, const std::string& label) {
    for (const engine::Json& e : run.OfType("dump"))
      if (e.value("label", "") == label) return e;
    ADD_FAILURE() << "no dump '" << label << "'";
    return engine::Json::object();
  }
  static int Moves(const GameRun& run, const std::string& name) {
    int n = 0;
    for (const engine::Json& e : run.OfType("move")) n += e.value("name", "") == name ? 1 : 0;
    return n;
  }

  std::filesystem::path dir_;
};

}  // namespace app::testing
