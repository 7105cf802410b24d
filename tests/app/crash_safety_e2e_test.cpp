// Crash safety of saved progress through the built binary: a headless autopilot run is killed
// with SIGKILL at moments drawn from a fixed seed, again and again on the same data folder.
// After every kill the settings file must pass SQLite's integrity check and LastLevel and
// Money must never have gone back (the autopilot only earns). Between the kills some runs play
// to their first win and end by themselves, so there is progress to lose however slow the
// build (a sanitized one takes longer than any kill moment to win a level).
#include "engine/platform/native/sqlite_store.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#ifndef DIGITRUNNER_EXE
#error "app_tests are built with DIGITRUNNER_EXE"
#endif

extern char** environ;

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 20;
constexpr int kKillsPerWin = 4;  // then one run that wins a level

int StoredInt(engine::platform::SqliteStore& store, const std::string& key) {
  const std::optional<engine::StoreValue> value = store.Read(key);
  return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : 0;
}

TEST(CrashSafetyE2E, KillNineDuringPlayNeverDamagesTheStoreNorTakesProgressBack) {
  const fs::path dir = fs::temp_directory_path() / ("digitrunner_crash_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  const std::string data = (dir / "data").string();
  std::mt19937 random(16);  // fixed: the same kill moments every run
  std::uniform_int_distribution<int> delayMs(30, 700);
  int lastLevel = 0;
  int money = 0;
  for (int run = 0; run < kKills + kKills / kKillsPerWin; ++run) {
    const bool toAWin = run % (kKillsPerWin + 1) == kKillsPerWin;
    std::vector<std::string> args{DIGITRUNNER_EXE,         "--headless",    "--seed",
                                  std::to_string(run + 1), "--data-dir",    data,
                                  "--autopilot",           "--max-seconds", "3600"};
    if (toAWin) args.insert(args.end(), {"--autopilot-wins", "1"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);
    if (!toAWin) {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
      ::kill(pid, SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (toAWin) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run " << run << " did not end well";
    }

    auto opened = engine::platform::SqliteStore::Open(data + "/settings.db");
    if (opened.store == nullptr && opened.status == engine::platform::SqliteStore::OpenStatus::Failed &&
        !fs::exists(data + "/settings.db"))
      continue;  // killed before the file was made
    ASSERT_NE(opened.store, nullptr) << "run " << run << ": " << opened.reason;
    EXPECT_TRUE(opened.store->CheckIntegrity()) << "run " << run;
    const int nowLevel = StoredInt(*opened.store, "LastLevel");
    const int nowMoney = StoredInt(*opened.store, "Money");
    EXPECT_GE(nowLevel, lastLevel) << "run " << run << ": LastLevel went back";
    EXPECT_GE(nowMoney, money) << "run " << run << ": Money went back";
    lastLevel = nowLevel;
    money = nowMoney;
  }
  EXPECT_GE(lastLevel, kKills / kKillsPerWin) << "the runs to a win won no level: the test proves nothing";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace app
