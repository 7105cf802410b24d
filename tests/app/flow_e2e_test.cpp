// The whole game flow end to end: the built digitrunner binary runs headless with a scenario
// script on a fresh data folder, and the test reads its JSON-lines event log — levels won and
// lost, the plain and the advert claim, the fight offer of every third win, the between-level
// offers, the fight level's one load, the loading screen once per run, and bad data that
// leaves the game running with a clear log line.
#include "tests/app/game_run.h"

#include "engine/core/json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#ifndef DIGITRUNNER_SOURCE_DIR
#error "app_tests are built with DIGITRUNNER_SOURCE_DIR"
#endif

namespace app {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using testing::Console;
using ::testing::Contains;
using testing::Dump;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::GameRun;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;
using testing::Steps;
using testing::Tap;

// Past the first load's loading screen (4.5 s); the play button takes touches by then.
constexpr const char* kPastLoading = R"({"wait": 5})";
// From a level end to the popup's continue button: 2 s of sequence, the no-thanks wait (2 s)
// and its 0.2 s growth.
constexpr const char* kToContinue = R"({"wait": 4.3})";
// After a reload the offer comes at 1 s and frees the play button.
constexpr const char* kPastOffer = R"({"wait": 1.3})";
// From the popup's continue to the plain claim: the success panel grows in (0.7 s), then the
// claim panel's plain claim appears NoThanksWaitTime (2 s) later and grows in over 0.2 s.
constexpr const char* kToPlainClaim = R"({"wait": 3.1})";
// From the plain claim to the next level's play button: the count-up and 1.7 s to the
// reload, then the offer.
constexpr const char* kClaimToNextLevel = R"({"wait": 3.0})";
// From the plain claim to the fight offer's no thanks: 1.5 s, then its own late reveal.
constexpr const char* kToFightNoThanks = R"({"wait": 3.9})";
// From the offer to its no thanks: NoThanksWaitTime (2 s) and its 0.2 s growth.
constexpr const char* kToOfferNoThanks = R"({"wait": 2.0})";
// The offer each level's load shows on a fresh install (levels 2 to 10), by its no thanks.
const std::map<int, const char*> kOfferNoThanks{
    {2, "startOfferNoThanksButton"}, {3, "megaPackNoThanksButton"}, {4, "panelBonusNoThanks"},
    {5, "megaPackNoThanksButton"},   {6, "megaPackNoThanksButton"}, {7, "multiShotNoThanksButton"},
    {8, "panelBonusNoThanks"},       {9, "megaPackNoThanksButton"}, {10, "megaPackNoThanksButton"}};
// From the fail popup's try again to the fail panel's retry.
constexpr const char* kToRetry = R"({"wait": 0.8})";

const std::string kQuit = R"({"quit": true})";

class FlowE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("digitrunner_flow_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the game headless, seed 1, on this test's data folder, with `script`.
  GameRun RunGame(const std::string& script, const std::vector<std::string>& extra = {}) {
    const std::string run = "run" + std::to_string(++runs_);
    const fs::path scriptPath = dir_ / (run + ".json");
    std::ofstream(scriptPath) << script;
    std::vector<std::string> args{"--seed",           "1", "--data-dir", (dir_ / "data").string(), "--script",
                                  scriptPath.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return testing::RunDigitrunner(dir_, run, args);
  }
  // A copy of the game's assets to break on purpose.
  fs::path CopyAssets() {
    const fs::path copy = dir_ / "assets";
    fs::create_directories(copy);
    fs::copy(fs::path(DIGITRUNNER_SOURCE_DIR) / "assets" / "levels", copy / "levels", fs::copy_options::recursive);
    return copy;
  }
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
    return path;
  }

  fs::path dir_;
  int runs_ = 0;
};

TEST_F(FlowE2E, FreshInstallWinsLevelsOneToTenWithTheOffersInOrder) {
  std::vector<std::string> steps{kPastLoading};
  for (int level = 1; level <= 10; ++level) {
    // The offer of the load covers the play button until its no thanks closes it.
    if (level > 1) steps.insert(steps.end(), {kToOfferNoThanks, Tap(kOfferNoThanks.at(level))});
    steps.insert(steps.end(), {Tap("buttonPlay"), Console("win"), kToContinue, Tap("levelEndPopupNoThanks"),
                               kToPlainClaim, Tap("buttonLevelEarnGet")});
    // Every third won level offers the fight instead of the reload.
    if (level % 3 == 0)
      steps.insert(steps.end(), {kToFightNoThanks, Tap("fightNoThanks"), kPastOffer});
    else
      steps.push_back(kClaimToNextLevel);
  }
  steps.insert(steps.end(), {Dump("end"), kQuit});
  const GameRun run = RunGame(Steps(steps));
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  const std::vector<int> oneToTen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_THAT(run.AnalyticsLevels("level_started"), ElementsAreArray(oneToTen));
  EXPECT_THAT(run.AnalyticsLevels("level_completed"), ElementsAreArray(oneToTen));
  EXPECT_THAT(run.LogCodes(), Not(Contains("UI_CLICK_REFUSED")));
  EXPECT_THAT(run.LogCodes(), Not(Contains("UI_CLICK_NOT_FOUND")));
  const Json end = run.Dump("end");
  EXPECT_EQ(end["store"]["LastLevel"], 10);
  EXPECT_EQ(end["level"], 11);
  EXPECT_EQ(end["money"], 750);  // ten plain claims of 75
  EXPECT_EQ(run.Analytics("transaction").size(), 10u);

  // The offer of each level, by the level its scene loaded for; the fight offer comes after
  // the claim instead of the reload.
  std::map<int, std::string> offers;
  std::vector<int> fightOffers;
  int level = 0;
  for (const Json& e : run.events) {
    if (e.value("type", "") == "scene_load") level = e.value("level", 0);
    if (e.value("type", "") != "offer") continue;
    if (e.value("name", "") == "ShowFightLevelOffer")
      fightOffers.push_back(level);
    else
      offers[level] = e.value("name", "");
  }
  EXPECT_THAT(fightOffers, ElementsAre(3, 6, 9));
  EXPECT_EQ(offers.count(1), 0u) << "the first level, under the loading screen, has none";
  EXPECT_THAT(offers,
              ElementsAre(Pair(2, "ShowStartOffer"), Pair(3, "ShowSingleOfferItem"), Pair(4, "ShowBonusOfferItem"),
                          Pair(5, "ShowOfferItem"), Pair(6, "ShowSingleOfferItem"), Pair(7, "ShowMultiShotItem"),
                          Pair(8, "ShowBonusOfferItem"), Pair(9, "ShowSingleOfferItem"), Pair(10, "ShowOfferItem"),
                          Pair(11, "ShowStartOffer")));
}

TEST_F(FlowE2E, TheSameSeedAndScriptRepeatTheRunExactly) {
  // Play, steer, let the player run and fire for a while, then win: every event, with its
  // simulated time, must come out the same on a fresh install.
  const std::string script =
      Steps({kPastLoading, Tap("buttonPlay"), R"({"drag": [150, 0], "frames": 20})", R"({"release": true})",
             R"({"wait": 8})", Dump("mid"), Console("win"), kToContinue, Dump("end"), kQuit});
  const GameRun first = RunGame(script);
  fs::remove_all(dir_ / "data");
  const GameRun second = RunGame(script);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  ASSERT_EQ(first.events.size(), second.events.size());
  for (std::size_t i = 0; i < first.events.size(); ++i)
    ASSERT_EQ(first.events[i], second.events[i]) << "event " << i << " differs";
}

TEST_F(FlowE2E, AFailKeepsTheLevelAndTheRetryPaysTheBaseEarnings) {
  // A saved game at level 3.
  const GameRun run =
      RunGame(Steps({kPastLoading, Console("set LastLevel 2"), Console("reload"), kPastOffer, kToOfferNoThanks,
                     Tap("megaPackNoThanksButton"), Tap("buttonPlay"), Console("lose"), kToContinue,
                     Tap("levelFailTryAgain"), kToRetry, Tap("buttonRetry"), kPastOffer, Dump("retry"), kQuit}));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_THAT(run.AnalyticsLevels("level_failed"), ElementsAre(3));
  EXPECT_TRUE(run.Analytics("level_completed").empty());
  std::vector<int> loads;
  for (const Json& e : run.OfType("scene_load")) loads.push_back(e.value("level", 0));
  EXPECT_THAT(loads, ElementsAre(1, 3, 3));
  const Json retry = run.Dump("retry");
  EXPECT_EQ(retry["level"], 3);
  EXPECT_EQ(retry["store"]["LastLevel"], 2);
  EXPECT_EQ(retry["money"], 75);
  EXPECT_EQ(retry["state"], "PreGame");
  EXPECT_THAT(retry["panels"], Contains("panelMain"));
  EXPECT_TRUE(run.Analytics("transaction").empty()) << "a retry is no claim";
}

TEST_F(FlowE2E, AWatchedAdvertPaysTheClaimMultipliedByTheNeedle) {
  const GameRun run = RunGame(Steps({kPastLoading, Tap("buttonPlay"), Console("win"), kToContinue,
                                     Tap("levelEndPopupNoThanks"), R"({"wait": 1})", R"({"advert": "finish"})",
                                     Tap("buttonDynamicClaim"), R"({"wait": 8})", Dump("paid"), kQuit}));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<Json> claims = run.Analytics("transaction");
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].value("source", ""), "claim_x3_reward");
  // 75 times the needle's x1.5, x2, x2.5 or x3, halves to even.
  const int paid = claims[0].value("amount", 0);
  EXPECT_THAT((std::vector<int>{112, 150, 188, 225}), Contains(paid));
  std::vector<std::string> names;
  for (const Json& e : run.Analytics("custom")) names.push_back(e.value("name", ""));
  ASSERT_EQ(names.size(), 2u);
  EXPECT_THAT(names[0], HasSubstr("RW_ClaimX"));
  EXPECT_EQ(names[1], names[0] + "_completed");
  EXPECT_EQ(run.Dump("paid")["money"], paid);
  EXPECT_EQ(run.Dump("paid")["store"]["DynamicClaimActivated"], 1);
  EXPECT_EQ(run.OfType("scene_load").size(), 2u) << "reloaded after the count-up";
}

TEST_F(FlowE2E, TheFightFlagLoadsTheFightLevelForExactlyOneReload) {
  const GameRun run =
      RunGame(Steps({kPastLoading, Console("set FightLevelEnable 1"), Console("reload"), R"({"wait": 1.5})",
                     Dump("fight"), Console("reload"), R"({"wait": 0.5})", Dump("after"), kQuit}));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> kinds;
  for (const Json& e : run.OfType("scene_load")) kinds.push_back(e.value("kind", ""));
  EXPECT_THAT(kinds, ElementsAre("normal", "fight", "normal"));
  EXPECT_EQ(run.Dump("fight")["store"]["FightLevelEnable"], 0);
  EXPECT_THAT(run.Dump("fight")["panels"], Not(Contains("panelUpgradeContainer")));
  EXPECT_TRUE(run.OfType("offer").empty()) << "no offer on the fight level's load";
}

TEST_F(FlowE2E, TheLoadingScreenShowsOncePerRunOfTheApplication) {
  const std::string script = Steps(
      {Dump("first"), kPastLoading, Dump("later"), Console("reload"), R"({"wait": 0.1})", Dump("reloaded"), kQuit});
  const GameRun first = RunGame(script);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  EXPECT_THAT(first.Dump("first")["panels"], Contains("panelLoading"));
  EXPECT_THAT(first.Dump("later")["panels"], Not(Contains("panelLoading")));
  EXPECT_THAT(first.Dump("reloaded")["panels"], Not(Contains("panelLoading")));
  const GameRun second = RunGame(script);  // the same installation, a new run
  EXPECT_THAT(second.Dump("first")["panels"], Contains("panelLoading"));
}

struct BadData {
  const char* name;
  const char* code;
};

class FlowE2EBadData : public FlowE2E, public ::testing::WithParamInterface<BadData> {};

TEST_P(FlowE2EBadData, LeavesTheGameRunningWithAClearLogLine) {
  std::vector<std::string> extra;
  const std::string kind = GetParam().name;
  if (kind == "corrupt level file") {
    const fs::path assets = CopyAssets();
    std::ofstream(assets / "levels" / "Level 0.json") << R"({"levelObjects": [{"Object": "LevelMa)";
    extra = {"--assets", assets.string()};
  } else if (kind == "remote list with a bad piece") {
    extra = {"--remote-config", Write("remote.json", R"({"Level_Sort": "x*2*3"})").string()};
  } else {
    const fs::path assets = CopyAssets();
    std::ofstream(assets / "levels" / "Level 0.json")
        << R"({"levelObjects": [{"Object": "NoSuchTemplate", "ActiveSelf": true, "ParametersJSON": "",
              "RootTransfrom": {"LocalPosition": [0, 0, 10], "LocalRotation": [0, 0, 0, 1], "LocalScale": [1, 1, 1]},
              "ChildTransfrom": {"LocalPosition": [0, 0, 0], "LocalRotation": [0, 0, 0, 1], "LocalScale": [1, 1, 1]}}]})";
    extra = {"--assets", assets.string()};
  }
  const GameRun run = RunGame(Steps({kPastLoading, Tap("buttonPlay"), Console("win"), R"({"wait": 1})", kQuit}), extra);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_THAT(run.LogCodes(), Contains(GetParam().code));
  EXPECT_THAT(run.errors, HasSubstr(GetParam().code));
  EXPECT_THAT(run.AnalyticsLevels("level_completed"), ElementsAre(1)) << "the level still plays and ends";
  EXPECT_EQ(run.OfType("quit").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(FlowE2E, FlowE2EBadData,
                         ::testing::Values(BadData{"corrupt level file", "LEVEL_FILE_BROKEN"},
                                           BadData{"remote list with a bad piece", "LEVEL_SORT_ENTRY_BAD"},
                                           BadData{"unknown template", "LEVEL_TEMPLATE_UNKNOWN"}),
                         [](const ::testing::TestParamInfo<BadData>& info) { return std::string(info.param.code); });

TEST_F(FlowE2E, AMalformedScriptIsABadCommandLine) {
  const GameRun run = RunGame(R"({"steps": [{"wait": 1}, {"tapp": "buttonPlay"}]})");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.errors, HasSubstr("step 2"));
  EXPECT_THAT(run.errors, HasSubstr("usage: digitrunner"));
  EXPECT_TRUE(run.events.empty());
}

}  // namespace
}  // namespace app
