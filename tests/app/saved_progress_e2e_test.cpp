// Saved progress that is damaged or cannot be written must never be lost by the built binary:
// a LastLevel it cannot read still means "there is a saved game" (no fresh-install reset of
// the money), and a store on a read-only mount is read and left as it was.
#include "tests/app/game_run.h"

#include "engine/platform/native/sqlite_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using ::testing::Contains;
using testing::GameRun;

// Past the loading screen, a dump of what the game holds, and the end.
constexpr const char* kDumpScript =
    R"({"steps": [{"wait": 5}, {"dump": "loaded"}, {"console": "money 999"}, {"dump": "spent"}, {"quit": true}]})";

class SavedProgressE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("digitrunner_progress_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "script.json") << kDumpScript;
  }
  void TearDown() override { fs::remove_all(dir_); }

  [[nodiscard]] fs::path db() const { return dir_ / "data" / "settings.db"; }
  void Sql(const std::string& sql) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &handle), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    sqlite3_close(handle);
  }
  // A saved game of the current layout: LastLevel 4 (level 5), 300 money.
  void SaveGame() {
    auto opened = engine::platform::SqliteStore::Open(db().string());
    ASSERT_NE(opened.store, nullptr) << opened.reason;
    ASSERT_TRUE(opened.store->Write("LastLevel", 4));
    ASSERT_TRUE(opened.store->Write("Money", 300));
  }
  [[nodiscard]] int StoredMoney() const {
    auto opened = engine::platform::SqliteStore::Open(db().string());
    const std::optional<engine::StoreValue> money = opened.store ? opened.store->Read("Money") : std::nullopt;
    return money && std::holds_alternative<int>(*money) ? std::get<int>(*money) : -1;
  }
  static Json DumpOf(const GameRun& run, const std::string& label) {
    for (const Json& e : run.OfType("dump"))
      if (e.value("label", "") == label) return e;
    ADD_FAILURE() << "no dump '" << label << "'";
    return Json::object();
  }
  static std::vector<std::string> LogCodes(const GameRun& run) {
    std::vector<std::string> out;
    for (const Json& e : run.OfType("log")) out.push_back(e.value("code", ""));
    return out;
  }
  GameRun Play() {
    return testing::RunDigitrunner(
        dir_, "run",
        {"--seed", "1", "--data-dir", (dir_ / "data").string(), "--script", (dir_ / "script.json").string()});
  }

  fs::path dir_;
};

TEST_F(SavedProgressE2E, AnUnreadableLastLevelKeepsTheSavedMoney) {
  for (const char* lastLevel : {"X'07'", "1099511627776"}) {  // a blob; an integer past int
    fs::remove_all(dir_ / "data");
    fs::create_directories(dir_ / "data");
    SaveGame();
    Sql(std::string("UPDATE settings SET value = ") + lastLevel + " WHERE key = 'LastLevel'");
    const GameRun run = Play();
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_THAT(LogCodes(run), Contains("STORE_VALUE_UNREADABLE")) << lastLevel;
    EXPECT_EQ(DumpOf(run, "loaded")["money"], 300) << lastLevel << ": a damaged LastLevel is no fresh install";
    for (const Json& write : run.OfType("store"))
      EXPECT_FALSE(write.value("key", "") == "Money" && write["value"] == 0) << lastLevel << ": " << write.dump();
  }
}

TEST_F(SavedProgressE2E, AStoreOnAReadOnlyMountIsReadAndLeftAsItWas) {
  SaveGame();
  // A read-only bind mount of the data folder, seen by the game alone.
  const fs::path events = dir_ / "ro.jsonl";
  const fs::path errors = dir_ / "ro.stderr";
  const std::string data = (dir_ / "data").string();
  const std::string game = std::string("'") + DIGITRUNNER_EXE + "' --headless --seed 1 --data-dir '" + data +
                           "' --events '" + events.string() + "' --script '" + (dir_ / "script.json").string() + "'";
  const std::string command = "unshare -m sh -c \"mount --bind -o ro '" + data + "' '" + data +
                              "' 2>/dev/null || exit 77; exec " + game + "\" 2> '" + errors.string() + "'";
  const int status = std::system(command.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no read-only bind mount here (needs unshare -m)";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  GameRun run;
  std::ifstream in(events);
  for (std::string line; std::getline(in, line);)
    if (std::optional<Json> event = engine::ParseJson(line)) run.events.push_back(std::move(*event));
  ASSERT_FALSE(run.OfType("start").empty());
  EXPECT_EQ(run.OfType("start")[0].value("store", ""), "sqlite") << "read, not replaced by memory";
  EXPECT_THAT(LogCodes(run), Contains("STORE_READ_ONLY"));
  EXPECT_EQ(DumpOf(run, "loaded")["level"], 5);
  EXPECT_EQ(DumpOf(run, "loaded")["money"], 300);
  EXPECT_EQ(DumpOf(run, "spent")["money"], 999) << "the session keeps its changes in memory";
  EXPECT_EQ(StoredMoney(), 300) << "the file is as it was";
}

TEST_F(SavedProgressE2E, AFullBalanceAndTheLastCounterHoldThroughPlayNeverWrapping) {
  // Every level end pays: the claim of a win, the base earnings of a retry. At the top of the
  // int range each payment used to wrap the balance to a debt; LastLevel + 1 to level -2147483648.
  constexpr int kTop = std::numeric_limits<int>::max();
  SaveGame();
  {
    auto opened = engine::platform::SqliteStore::Open(db().string());
    ASSERT_NE(opened.store, nullptr);
    ASSERT_TRUE(opened.store->Write("LastLevel", kTop));
    ASSERT_TRUE(opened.store->Write("Money", kTop - 10));
  }
  const GameRun run = testing::RunDigitrunner(dir_, "top",
                                              {"--seed", "1", "--data-dir", (dir_ / "data").string(), "--autopilot",
                                               "--autopilot-wins", "1", "--max-seconds", "240"});
  ASSERT_EQ(run.exitCode, 0) << run.errors.substr(0, 300);
  EXPECT_THAT(LogCodes(run), Contains("MONEY_SATURATED"));
  EXPECT_EQ(StoredMoney(), kTop);
  for (const Json& write : run.OfType("store")) {
    if (write.value("key", "") != "Money") continue;
    EXPECT_GE(write["value"].get<long long>(), kTop - 10) << write.dump();
  }
  std::vector<int> levels = run.AnalyticsLevels("level_completed");
  for (const int failed : run.AnalyticsLevels("level_failed")) levels.push_back(failed);
  ASSERT_FALSE(levels.empty()) << "a level must end";
  for (const int level : levels) EXPECT_EQ(level, kTop);
  for (const Json& load : run.OfType("scene_load")) EXPECT_EQ(load["level"], kTop) << load.dump();
}

}  // namespace
}  // namespace app
