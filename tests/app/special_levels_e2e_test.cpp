// The bonus and the fight level end to end through the built binary: the bonus level entered
// from the main panel's button pays its share of the value at its finish; the fight level,
// loaded from the stored fight flag, shows the won end (and pays) when the player's number is
// the higher one at the lines and the lost end when the opponent's is; the opponent the fight
// offer drew is the one on the plate after the reload.
#include "tests/app/saved_game_e2e.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// 40 % of the value, halves to even, paid in 50 coins of a whole share each.
int BonusShare(int value) { return static_cast<int>(std::nearbyint(0.4 * value)) / 50 * 50; }

bool ShowsLabel(const Json& dump, const std::string& name) { return dump["labels"].contains(name); }

// The store's money writes, in order.
std::vector<int> MoneyWrites(const GameRun& run) {
  std::vector<int> out;
  for (const Json& e : run.OfType("store"))
    if (e.value("key", "") == "Money") out.push_back(e.value("value", -1));
  return out;
}

using SpecialLevelsE2E = SavedGameE2E;

TEST_F(SpecialLevelsE2E, TheBonusLevelFromTheMainPanelPaysItsShareAtTheFinish) {
  Save("LastLevel", 3);
  Save("Money", 120);
  // The first load of a run shows no offer (the loading screen covers it): the button is free.
  const GameRun run = Play({Dump("menu"), Advert("finish"), Tap("bonusLevelButton"), kThroughAdvert, Dump("loaded"),
                            Tap("buttonPlay"), Wait(58), Dump("end")});
  const Json loaded = DumpOf(run, "loaded");
  EXPECT_EQ(loaded["labels"].value("levelText", ""), "Bonus Level");
  EXPECT_EQ(Custom(run, "RW_Bonus_Level").size(), 1u);
  const Json end = DumpOf(run, "end");
  ASSERT_TRUE(ShowsLabel(end, "fightWonTitle")) << end["labels"].dump();
  EXPECT_EQ(end["labels"].value("fightWonTitle", ""), "BONUS COMPLETE!") << "no boss in a bonus level";
  EXPECT_FALSE(ShowsLabel(end, "fightLostTitle"));
  const int value = end["player"].value("myValue", 0);
  ASSERT_GT(value, 200) << "a run down the middle takes both lanes' gifts";
  EXPECT_EQ(end["money"], 120 + BonusShare(value));
  EXPECT_EQ(end["store"]["Money"], 120 + BonusShare(value)) << "the pay-out is saved";
  EXPECT_THAT(MoneyWrites(run), Contains(120 + BonusShare(value)));
  EXPECT_EQ(end["state"], "OnGame") << "no level of the order was won";
  EXPECT_EQ(end["level"], 4);
  for (const Json& e : run.OfType("analytics")) EXPECT_NE(e.value("event", ""), "level_started") << e.dump();
}

TEST_F(SpecialLevelsE2E, ABonusLevelThatCannotBeBuiltLeavesTheMenuAsItWas) {
  // The advert was watched, the load refused: the menu's panels were hidden all the same and
  // the bonus level reported as entered, over a level that still showed "Level 4".
  const fs::path assets = dir_ / "assets";
  fs::create_directories(assets);
  fs::copy(fs::path(DIGITRUNNER_SOURCE_DIR) / "assets" / "levels", assets / "levels", fs::copy_options::recursive);
  std::ofstream(assets / "levels" / "Bonus Level.json") << R"({"levelObjects": [{"Object": )";
  Save("LastLevel", 3);
  const GameRun run = Play({Dump("menu"), Advert("finish"), Tap("bonusLevelButton"), kThroughAdvert, Dump("after")}, "",
                           {"--assets", assets.string()});
  std::vector<std::string> codes;
  for (const Json& e : run.OfType("log")) codes.push_back(e.value("code", ""));
  EXPECT_THAT(codes, Contains("BONUS_LEVEL_UNPLAYABLE"));
  EXPECT_TRUE(Custom(run, "RW_Bonus_Level").empty());
  const Json menu = DumpOf(run, "menu");
  const Json after = DumpOf(run, "after");
  EXPECT_EQ(after["panels"], menu["panels"]);
  EXPECT_EQ(after["labels"], menu["labels"]);
  EXPECT_EQ(after["labels"].value("levelText", ""), "Level 4");
  EXPECT_EQ(after["state"], "PreGame");
}

struct FightCase {
  const char* name;
  const char* shape;  // the console line that decides the fight
  bool won;
};

class FightEndE2E : public SavedGameE2E, public ::testing::WithParamInterface<FightCase> {};

TEST_P(FightEndE2E, TheHigherNumberAtTheLinesWins) {
  Save("LastLevel", 3);
  Save("Money", 50);
  Save("FightLevelEnable", 1);
  const GameRun run = Play({Dump("start"), Tap("buttonPlay"), Console(GetParam().shape), Wait(36), Dump("end")});
  std::vector<std::string> kinds;
  for (const Json& e : run.OfType("scene_load")) kinds.push_back(e.value("kind", ""));
  EXPECT_THAT(kinds, ElementsAre("fight"));
  const Json start = DumpOf(run, "start");
  EXPECT_EQ(start["player"]["myValue"], 0) << "both start the fight from nothing";
  EXPECT_EQ(start["opponent"]["myValue"], 0);
  const Json end = DumpOf(run, "end");
  const int player = end["player"].value("myValue", 0);
  const int opponent = end["opponent"].value("myValue", 0);
  if (GetParam().won) {
    ASSERT_TRUE(ShowsLabel(end, "fightWonTitle")) << end["labels"].dump();
    EXPECT_FALSE(ShowsLabel(end, "fightLostTitle"));
    EXPECT_GT(player, opponent);
    EXPECT_EQ(end["money"], 50 + BonusShare(player)) << "the won fight pays as the bonus level does";
    EXPECT_FALSE(end["opponent"].contains("plate")) << "the loser's plate goes";
  } else {
    ASSERT_TRUE(ShowsLabel(end, "fightLostTitle")) << end["labels"].dump();
    EXPECT_FALSE(ShowsLabel(end, "fightWonTitle"));
    EXPECT_GE(opponent, player);
    EXPECT_EQ(end["money"], 50);
    // The winner stands on the podium.
    EXPECT_THAT(end["opponent"]["position"], ElementsAre(-1.25, 1.0, 72.5));
  }
}

INSTANTIATE_TEST_SUITE_P(SpecialLevelsE2E, FightEndE2E,
                         ::testing::Values(FightCase{"PlayerAhead", "value 500", true},
                                           FightCase{"OpponentAhead", "value 500 FakePlayer", false}),
                         [](const ::testing::TestParamInfo<FightCase>& info) { return std::string(info.param.name); });

// The fight offer's lists (the UI manager's flagSprites and fakeNames in the scene).
const std::vector<std::string> kFlags{"flag_tr", "flag_de", "flag_br", "flag_jp", "flag_us", "flag_fr", "flag_in"};

TEST_F(SpecialLevelsE2E, TheOpponentTheFightOfferDrewIsOnThePlateAfterTheReload) {
  // Level 3 won: the claim brings the fight offer instead of the reload.
  Save("LastLevel", 2);
  const GameRun run = Play({Tap("buttonPlay"), Console("win"), Wait(4.3), Tap("levelEndPopupNoThanks"), Wait(3.1),
                            Tap("buttonLevelEarnGet"), Wait(3.9), Dump("offer"), Advert("finish"),
                            Tap("buttonFightGet"), kThroughAdvert, Dump("fight")});
  const Json offer = DumpOf(run, "offer");
  const std::string offeredName = offer["labels"].value("fightName", "");
  ASSERT_FALSE(offeredName.empty()) << offer["labels"].dump();
  const Json fight = DumpOf(run, "fight");
  const int flag = fight["store"].value("selectedFlag", -1);
  const int name = fight["store"].value("selectedName", -1);
  ASSERT_GE(flag, 0);
  ASSERT_LT(flag, 7);
  ASSERT_GE(name, 0);
  ASSERT_LT(name, 15);
  EXPECT_EQ(fight["opponent"]["plate"]["flag"], kFlags[static_cast<std::size_t>(flag)]);
  EXPECT_EQ(fight["opponent"]["plate"]["name"], offeredName);
  EXPECT_EQ(fight["labels"].value("levelText", ""), "Boss Level");
}

struct PlateCase {
  const char* name;
  int flag;
  int nameIndex;
  const char* shownFlag;
  const char* shownName;
  bool logged;
};

class OpponentPlateE2E : public SavedGameE2E, public ::testing::WithParamInterface<PlateCase> {};

TEST_P(OpponentPlateE2E, ShowsTheStoredOpponent) {
  const PlateCase& c = GetParam();
  Save("FightLevelEnable", 1);
  Save("selectedFlag", c.flag);
  Save("selectedName", c.nameIndex);
  const GameRun run = Play({Dump("fight")});
  const Json plate = DumpOf(run, "fight")["opponent"]["plate"];
  EXPECT_EQ(plate["flag"], c.shownFlag);
  EXPECT_EQ(plate["name"], c.shownName);
  std::vector<std::string> codes;
  for (const Json& e : run.OfType("log")) codes.push_back(e.value("code", ""));
  if (c.logged)
    EXPECT_THAT(codes, Contains("FIGHT_OPPONENT_UNKNOWN"));
  else
    EXPECT_THAT(codes, Not(Contains("FIGHT_OPPONENT_UNKNOWN")));
}

INSTANTIATE_TEST_SUITE_P(SpecialLevelsE2E, OpponentPlateE2E,
                         ::testing::Values(PlateCase{"FirstOfEach", 0, 0, "flag_tr", "Ada", false},
                                           PlateCase{"LastOfEach", 6, 14, "flag_in", "Oz", false},
                                           // A saved game from elsewhere: the plate keeps that part empty and says so.
                                           PlateCase{"PastTheLists", 7, 15, "", "", true}),
                         [](const ::testing::TestParamInfo<PlateCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::testing
