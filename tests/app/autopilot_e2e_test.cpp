// The autopilot end to end: the real binary on a fresh install plays levels 1 to 20 in order,
// and the event log holds the game's books — a completed-level event per win with its values,
// each plain claim paying the level's earnings onto the money held, a fail that keeps the level.
// Results are read from the log, never assumed, so the checks hold for any winnable levels:
// the game's own, and small test track sets written here (numbers to take and to dodge, a
// good and a bad gate, a number blocking the middle, the finish; armour; mortars, cages,
// rails, walls and jumper gates) so the run is checked today.
#include "tests/app/crafted_level_e2e.h"
#include "tests/app/game_run.h"

#include "engine/platform/native/sqlite_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#ifndef DIGITRUNNER_SOURCE_DIR
#error "app_tests are built with DIGITRUNNER_SOURCE_DIR"
#endif

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using ::testing::Contains;
using ::testing::ElementsAre;
using testing::GameRun;
using testing::kSecondsPerLevelAtMost;
using ::testing::Not;
using testing::Placed;

constexpr int kLevelsToPlay = 20;
// The plain claim's fixed part, on top of the money gathered on the track.
constexpr int kClaimBase = 75;

std::string Number(float x, float z, int value) {
  return Placed("EnemyNumber", x, z, R"({"myValue":)" + std::to_string(value) + "}");
}
std::string FireRateGate(float lane, float z, int amount) {
  return Placed("FireRateGate", 0.f, z, R"({"myPowerType":0,"fireRateGateValue":)" + std::to_string(amount) + "}",
                lane);
}

// A test track for level index n: a run that a steering player wins and a straight one loses.
std::string TestTrack(int n) {
  const float side = n % 2 == 0 ? 0.75f : -0.75f;  // where the good things are, alternating
  const std::vector<std::string> objects{Number(side, 10, 3 + n % 5),
                                         Number(-side, 10, -30 - n),  // take one, dodge one
                                         FireRateGate(-side, 18, 10),
                                         FireRateGate(side, 18, -10),  // good and bad gate
                                         Number(0.f, 26, -60),         // blocks the middle
                                         Placed("Finish", 0.f, 34.f + static_cast<float>(n % 3), "")};
  std::string text = R"({"levelObjects": [)";
  for (std::size_t i = 0; i < objects.size(); ++i) text += (i > 0 ? ", " : "") + objects[i];
  return text + "]}";
}

std::string Armoured(float x, float z, int value, int hits) {
  return Placed(
      "EnemyNumberShield", x, z,
      R"({"myValue":)" + std::to_string(value) + R"(,"hitRequiredToBreakShield":)" + std::to_string(hits) + "}");
}

// Armoured numbers for level index n: a kind number, then a closed shield a few steps on, in
// the other lane (the player must keep clear of the shield's full width, which is wider than
// the number) or in its own lane with a gift behind it (shots must open it before contact).
std::string ArmouredTrack(int n) {
  const float side = n % 2 == 0 ? 0.75f : -0.75f;
  const std::vector<std::string> objects{Number(side, 18, 5), Armoured(-side, 32, -99, 6),  // a trap beside the way
                                         Armoured(side, 46, 20, 6 + n % 8),
                                         Number(-side, 46, -40),  // a gift behind armour
                                         Placed("Finish", 0.f, 60.f, "")};
  std::string text = R"({"levelObjects": [)";
  for (std::size_t i = 0; i < objects.size(); ++i) text += (i > 0 ? ", " : "") + objects[i];
  return text + "]}";
}

// The track objects that need shooting, a value or a lane chosen early, for level index n: a
// mortar beside a kind number (shots fire its gifts ahead), a cage with a gift beside a trap
// (shots must open it), a rail to ride, a wall that holds the lane chosen before it (a trap
// along its other side) and a jumper gate the value opens.
std::string TrackObjectsTrack(int n) {
  const float side = n % 2 == 0 ? 0.75f : -0.75f;
  // Mortar and cage: their first child stands above the root (the base at 0.3, the cage at 1.2).
  const auto withChild = [](const std::string& object, float rootX, float z, const std::string& params, float childY) {
    Json entry = *engine::ParseJson(Placed(object, rootX, z, params));
    entry["ChildTransfrom"]["LocalPosition"] = {0, childY, 0};
    return engine::DumpJson(entry);
  };
  const std::vector<std::string> objects{
      Number(side, 10, 5),
      withChild("Mortar", -side, 24, R"({"hitRequiredToBlast":5,"smallNumberCount":2,"regularNumberCount":1})", 0.3f),
      Number(side, 24, 2),
      withChild("InGameBlock", side, 42, R"({"myValue":6,"myNumberValue":8})", 1.2f),
      Number(-side, 42, -400),
      Placed("Rail", 0.f, 56, "", -side),
      Number(side, 56, 2),
      Placed("Wall", 0.f, 72, ""),
      Number(side, 76, 3),
      Number(-side, 76, -900),
      Placed("JumperGate", 0.f, 92, R"({"myPowerType":3,"jumperGateValue":1})", side),
      Placed("RangeGate", 0.f, 92, R"({"myPowerType":1,"rangeGateValue":10})", -side),
      Placed("Finish", 0.f, 118.f, "")};
  std::string text = R"({"levelObjects": [)";
  for (std::size_t i = 0; i < objects.size(); ++i) text += (i > 0 ? ", " : "") + objects[i];
  return text + "]}";
}

// Rows of a small gift beside a trap, the sides swapping every row, six units apart: a player
// who steers to the wrong side at the wrong moment loses the level.
std::string TrapRowsTrack(int /*n*/) {
  std::vector<std::string> objects;
  for (int row = 0; row < 24; ++row) {
    const float side = row % 2 == 0 ? 0.75f : -0.75f;
    const float z = 12.f + 6.f * static_cast<float>(row);
    objects.push_back(Number(side, z, 1));
    objects.push_back(Number(-side, z, -999));
  }
  objects.push_back(Placed("Finish", 0.f, 170.f, ""));
  std::string text = R"({"levelObjects": [)";
  for (std::size_t i = 0; i < objects.size(); ++i) text += (i > 0 ? ", " : "") + objects[i];
  return text + "]}";
}

bool HasFinish(const fs::path& levelFile) {
  std::ifstream in(levelFile);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str().find(R"("Object": "Finish")") != std::string::npos ||
         text.str().find(R"("Object":"Finish")") != std::string::npos;
}

class AutopilotE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("digitrunner_autopilot_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The game's level folder copied, every "Level N" replaced by a test track (the level order
  // may pick any of them).
  fs::path TestTrackAssets() { return TrackAssets(TestTrack); }
  fs::path TrackAssets(std::string (*track)(int)) {
    const fs::path assets = dir_ / "assets";
    fs::create_directories(assets);
    fs::copy(fs::path(DIGITRUNNER_SOURCE_DIR) / "assets" / "levels", assets / "levels", fs::copy_options::recursive);
    const std::regex levelName(R"(Level (\d+)\.json)");
    for (const fs::directory_entry& entry : fs::directory_iterator(assets / "levels")) {
      std::smatch m;
      const std::string name = entry.path().filename().string();
      if (std::regex_match(name, m, levelName)) std::ofstream(entry.path()) << track(std::stoi(m[1]));
    }
    return assets;
  }
  GameRun Run(const std::string& name, std::vector<std::string> args) {
    args.insert(args.begin(), {"--seed", "1", "--data-dir", (dir_ / ("data-" + name)).string()});
    return testing::RunDigitrunner(dir_, name, args);
  }
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }

  fs::path dir_;
};

// What every autopilot run's log must show, whatever the levels.
void CheckTheBooks(const GameRun& run, int wins) {
  std::vector<int> wonLevels;
  std::map<int, int> endValue;  // by level, from the autopilot's own lines
  std::vector<int> loads;
  for (const Json& e : run.OfType("scene_load")) loads.push_back(e.value("level", 0));
  for (const Json& e : run.OfType("autopilot")) {
    ASSERT_TRUE(e.contains("value") && e["value"].is_number_integer()) << engine::DumpJson(e);
    if (e.value("result", "") == "win") {
      wonLevels.push_back(e.value("level", 0));
      endValue[e.value("level", 0)] = e["value"].get<int>();
    } else {
      EXPECT_EQ(e.value("result", ""), "fail") << engine::DumpJson(e);
    }
  }
  std::vector<int> inOrder;
  for (int level = 1; level <= wins; ++level) inOrder.push_back(level);
  EXPECT_EQ(wonLevels, inOrder) << "the autopilot wins levels one after another";
  EXPECT_EQ(run.AnalyticsLevels("level_completed"), inOrder);

  // Walk the log once: each win's completed event, then its claim, then the money it leaves.
  int money = 0;    // last Money written
  int gained = -1;  // GainedMoney of the level awaiting its claim
  int claims = 0;
  std::optional<int> owed;  // the Money a claim must write next
  for (const Json& e : run.events) {
    const std::string type = e.value("type", "");
    if (type == "store" && e.value("key", "") == "Money" && e["value"].is_number_integer()) {
      money = e["value"].get<int>();
      if (owed) {
        EXPECT_EQ(money, *owed) << "money after a claim is the money before + the level's gain + " << kClaimBase;
        owed.reset();
      }
    } else if (type == "analytics" && e.value("event", "") == "level_completed") {
      const Json& params = e["params"];
      for (const char* key : {"EndValue", "GainedMoney", "Score"})
        ASSERT_TRUE(params.contains(key) && params[key].is_number_integer()) << key << " in " << engine::DumpJson(e);
      EXPECT_EQ(params["EndValue"].get<int>(), endValue[e.value("level", 0)])
          << "the value the autopilot saw at the end";
      gained = params["GainedMoney"].get<int>();
      EXPECT_GE(gained, kClaimBase) << "the money gathered on the track + " << kClaimBase;
    } else if (type == "analytics" && e.value("event", "") == "transaction" && e.value("source", "") == "claim_x1") {
      ++claims;
      ASSERT_GE(gained, 0) << "a claim with no level won before it";
      EXPECT_EQ(e.value("amount", -1), gained);
      EXPECT_EQ(e.value("final", -1), money) << "the transaction names the money held before";
      owed = money + gained;
      gained = -1;
    }
  }
  EXPECT_EQ(claims, wins) << "every win is claimed plainly";
  EXPECT_FALSE(owed.has_value()) << "the last claim wrote no money";

  // A fail keeps the level: the next load plays it again.
  for (const Json& e : run.OfType("autopilot"))
    if (e.value("result", "") == "fail") {
      const int level = e.value("level", 0);
      const auto next = std::find_if(run.events.begin(), run.events.end(), [&](const Json& x) {
        return x.value("type", "") == "scene_load" && x.value("t", 0.0) > e.value("t", 0.0);
      });
      ASSERT_NE(next, run.events.end());
      EXPECT_EQ(next->value("level", 0), level) << "a fail keeps the level";
    }

  std::vector<std::string> codes;
  for (const Json& e : run.OfType("log")) codes.push_back(e.value("code", ""));
  EXPECT_THAT(codes, Not(Contains("UI_CLICK_REFUSED"))) << "the autopilot only taps what a finger could";
  EXPECT_THAT(codes, Not(Contains("UI_CLICK_NOT_FOUND")));
  EXPECT_TRUE(run.AnalyticsLevels("transaction").size() >= static_cast<std::size_t>(wins));
}

TEST_F(AutopilotE2E, PlaysTheTestTracksOneToTwentyOnAFreshInstall) {
  const GameRun run = Run("tracks", {"--assets", TestTrackAssets().string(), "--autopilot", "--autopilot-wins",
                                     std::to_string(kLevelsToPlay)});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  CheckTheBooks(run, kLevelsToPlay);
  // Each test track is lost by running straight (the middle is blocked): wins mean steering.
  EXPECT_TRUE(run.AnalyticsLevels("level_failed").empty()) << "the test tracks are easy for a steering player";
  EXPECT_EQ(run.OfType("quit").size(), 1u);
}

TEST_F(AutopilotE2E, PlaysTheGamesOwnLevelsOneToTwenty) {
  const fs::path levels = fs::path(DIGITRUNNER_SOURCE_DIR) / "assets" / "levels";
  for (int i = 0; i < kLevelsToPlay; ++i)
    if (!HasFinish(levels / ("Level " + std::to_string(i) + ".json")))
      GTEST_SKIP() << "Level " << i << " has no finish yet: the game's levels are placeholders";
  // About a minute of play a level, claim included; a stuck run stops well before the hour.
  const GameRun run = Run("own", {"--autopilot", "--autopilot-wins", std::to_string(kLevelsToPlay), "--max-seconds",
                                  std::to_string(kLevelsToPlay * kSecondsPerLevelAtMost)});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  CheckTheBooks(run, kLevelsToPlay);
}

TEST_F(AutopilotE2E, AForcedLossIsRetriedAndTheLevelKept) {
  // The script loses level 1 on purpose, then the autopilot takes over from the fail screen.
  const fs::path script = Write("lose.json", R"({"steps": [{"wait": 5}, {"tap": "buttonPlay"}, {"console": "lose"}]})");
  const GameRun run = Run("lose", {"--assets", TestTrackAssets().string(), "--script", script.string(), "--autopilot",
                                   "--autopilot-wins", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_THAT(run.AnalyticsLevels("level_failed"), ElementsAre(1));
  std::vector<int> loads;
  for (const Json& e : run.OfType("scene_load")) loads.push_back(e.value("level", 0));
  EXPECT_THAT(loads, ElementsAre(1, 1, 2, 3)) << "level 1 again after the fail, then onward";
  CheckTheBooks(run, 2);
}

TEST_F(AutopilotE2E, PlaysPastArmouredNumbers) {
  // A closed shield throws the player back on every touch: brushing one used to stall the run.
  const GameRun run =
      Run("armoured", {"--assets", TrackAssets(ArmouredTrack).string(), "--autopilot", "--autopilot-wins", "4",
                       "--max-seconds", std::to_string(4 * kSecondsPerLevelAtMost)});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  CheckTheBooks(run, 4);
  EXPECT_TRUE(run.AnalyticsLevels("level_failed").empty());
}

TEST_F(AutopilotE2E, PlaysPastMortarsCagesRailsWallsAndJumperGates) {
  // Each of these once stalled a run or led the player into a trap.
  const GameRun run =
      Run("objects", {"--assets", TrackAssets(TrackObjectsTrack).string(), "--autopilot", "--autopilot-wins", "4",
                      "--max-seconds", std::to_string(4 * 2 * kSecondsPerLevelAtMost)});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  CheckTheBooks(run, 4);
  EXPECT_TRUE(run.AnalyticsLevels("level_failed").empty());
  std::vector<std::string> moves;
  for (const Json& e : run.OfType("move")) moves.push_back(e.value("name", ""));
  EXPECT_THAT(moves, Contains("rail"));
}

TEST_F(AutopilotE2E, BuysTheUpgradesItsMoneyPaysForBeforePlay) {
  // On level 2 (the first level's menu shows no upgrades), 1500 pays for three first steps
  // (400 each): fire rate, start count, bullets, in that order of preference; the 300 left buy
  // nothing, and play follows.
  fs::create_directories(dir_ / "data-shop");
  {
    auto opened = engine::platform::SqliteStore::Open((dir_ / "data-shop" / "settings.db").string());
    ASSERT_NE(opened.store, nullptr) << opened.reason;
    ASSERT_TRUE(opened.store->Write("LastLevel", 1));
    ASSERT_TRUE(opened.store->Write("Money", 1500));
  }
  const GameRun run = Run(
      "shop", {"--assets", TestTrackAssets().string(), "--autopilot", "--autopilot-upgrades", "--autopilot-wins", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> bought;
  int moneyAtPlay = -1;
  for (const Json& e : run.events) {
    if (e.value("type", "") == "state" && e.value("to", "") == "OnGame") break;
    if (e.value("type", "") != "store") continue;
    const std::string key = e.value("key", "");
    if (key.ends_with("_levelbutton")) bought.push_back(key);
    if (key == "Money") moneyAtPlay = e["value"].get<int>();
  }
  EXPECT_THAT(bought, ElementsAre("upgrade3_levelbutton", "upgrade2_levelbutton", "upgrade0_levelbutton"));
  EXPECT_EQ(moneyAtPlay, 300);
  ASSERT_EQ(run.OfType("autopilot").size(), 1u);
  EXPECT_EQ(run.OfType("autopilot")[0].value("result", ""), "win");
  EXPECT_EQ(run.OfType("autopilot")[0].value("level", 0), 2);
}

TEST_F(AutopilotE2E, TheWeakerPlayerLosesWhereTheAutopilotWins) {
  const fs::path assets = TrackAssets(TrapRowsTrack);
  const std::vector<std::string> args{"--assets", assets.string(), "--autopilot", "--autopilot-wins",
                                      "3",        "--max-seconds", "900"};
  const GameRun strong = Run("strong", args);
  ASSERT_EQ(strong.exitCode, 0) << strong.errors;
  EXPECT_TRUE(strong.AnalyticsLevels("level_failed").empty());
  std::vector<std::string> weakArgs = args;
  weakArgs.push_back("--autopilot-weak");
  const GameRun weak = Run("weak", weakArgs);
  ASSERT_EQ(weak.exitCode, 0) << weak.errors;
  EXPECT_FALSE(weak.AnalyticsLevels("level_failed").empty()) << "its slips meet a trap now and then";
  CheckTheBooks(weak, 3);
  // Its slips come from the seed: the same seed, the same run.
  const GameRun again = Run("weak-again", weakArgs);
  ASSERT_EQ(weak.events.size(), again.events.size());
  for (std::size_t i = 0; i < weak.events.size(); ++i) ASSERT_EQ(weak.events[i], again.events[i]) << "event " << i;
}

TEST_F(AutopilotE2E, TheSameSeedGivesTheSameRun) {
  const fs::path assets = TestTrackAssets();
  const std::vector<std::string> args{"--assets", assets.string(), "--autopilot", "--autopilot-wins", "2"};
  const GameRun first = Run("first", args);
  const GameRun second = Run("second", args);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(first.events.size(), second.events.size());
  for (std::size_t i = 0; i < first.events.size(); ++i) ASSERT_EQ(first.events[i], second.events[i]) << "event " << i;
}

}  // namespace
}  // namespace app
