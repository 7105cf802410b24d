// The end of a run past the finish line, end to end on crafted level files: the real binary
// plays a track written here with a script that presses play and lets the number run straight
// down the middle (or answers a panel), and the event log says how the level ended.
// - whichever finish the level file chooses, it is built and played: the combo finish spends
//   the value on shots down to nothing and is won at zero, never below;
// - a value below zero past the line is never a win: the revive on its levels, else a fail;
// - a closed door ends the run as any other end past the line: the shop item picked up on the
//   track is offered, the revive comes on its levels (and opens the door);
// - a roll finisher past the line of a gate-stage finish starts no shots there.
// Leaves out the finish pieces themselves (tests/game/finish) and the panels' looks.
#include "tests/app/crafted_level_e2e.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace app {
namespace {

using engine::Json;
using testing::CraftedLevelE2E;
using testing::GameRun;
using testing::Placed;

constexpr float kFinishZ = 40.f;
const std::string kFinish = Placed("Finish", 0.f, kFinishZ, "");
constexpr const char* kCombo = R"("finish": "combo")";
// The revive on every level, nothing else in the way of the level's end.
constexpr const char* kReviveEveryLevel = R"({"Revive_Shown_Rate": 1})";
constexpr const char* kNoRevive = R"({"Revive_Shown_Rate": 0})";

// How the level ended: "win" or "fail" with its end value, from the level's analytics.
struct LevelEnd {
  std::string result;
  int endValue = 0;
};
std::optional<LevelEnd> EndOf(const GameRun& run) {
  for (const Json& e : run.OfType("analytics")) {
    const std::string event = e.value("event", "");
    if (event == "level_completed") return LevelEnd{"win", e["params"].value("EndValue", -999)};
    if (event == "level_failed") return LevelEnd{"fail", 0};
  }
  return std::nullopt;
}

bool PanelShown(const Json& dump, const std::string& panel) {
  for (const Json& p : dump.value("panels", Json::array()))
    if (p == panel) return true;
  return false;
}

class RunEndE2E : public CraftedLevelE2E {
 protected:
  // The number starts the level at `value` (the start-count upgrade), with nothing to shoot on
  // the way that could change it.
  void StartAt(int value) { Save("upgrade2_level", value + 1); }
};

TEST_F(RunEndE2E, TheComboFinishSpendsTheValueOnShotsAndIsWonAtNothing) {
  // 3 to spend, nothing to shoot on the way: three shots past the line and the run ends there,
  // before the first blocks.
  StartAt(3);
  const GameRun run = PlayStraight({kFinish}, 20.0, kCombo, kNoRevive);
  const std::optional<LevelEnd> end = EndOf(run);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->result, "win");
  EXPECT_EQ(end->endValue, 0) << "spent down to nothing, never into debt";
}

TEST_F(RunEndE2E, TheComboFinishEndsAtAnUnbrokenBlockWithItsMultiplierAsTheScore) {
  StartAt(40);
  const GameRun run = PlayStraight({kFinish}, 40.0, kCombo, kNoRevive);
  const std::optional<LevelEnd> end = EndOf(run);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->result, "win");
  EXPECT_GT(end->endValue, 0) << "a block too strong for what was left stopped the run";
  for (const Json& e : run.OfType("analytics")) {
    if (e.value("event", "") != "level_completed") continue;
    EXPECT_GE(e["params"].value("Score", 0), 2) << "past the first pieces";
  }
  for (const Json& e : run.OfType("log"))
    EXPECT_NE(e.value("code", ""), "FINISH_SCORE_NO_BLOCK") << "the combo pieces carry their blocks";
}

TEST_F(RunEndE2E, ADumpListsTheRunwayAsBuilt) {
  // What a designer checks without a picture: each piece's kind, value, label and door side.
  SetLevel({kFinish}, kCombo);
  const Json combo =
      DumpOf(Play({R"({"dump": "start"})"}, R"({"LevelEndBlock_Gate_Status": true, "LevelEnd_Gate_Rate": 3})"),
             "start")["finish"];
  ASSERT_EQ(combo.size(), 10u) << combo;
  EXPECT_EQ(combo[0], Json::parse(R"({"index": 0, "kind": "blocks", "value": 5, "label": "X1"})"));
  EXPECT_EQ(combo[1]["value"], 8);
  EXPECT_EQ(combo[2], Json::parse(R"({"index": 2, "kind": "club", "value": 200, "label": "X3"})"))
      << "every third piece a club gate, valued from the gate list";
  EXPECT_EQ(combo[3]["value"], 25) << "the block list goes on past the club gate";

  SetLevel({kFinish});
  const Json doors = DumpOf(Play({R"({"dump": "start"})"}), "start")["finish"];
  ASSERT_EQ(doors.size(), 10u) << doors;
  EXPECT_EQ(doors[0], Json::parse(R"({"index": 0, "kind": "door", "value": 5, "label": "5", "side": "left"})"));
  EXPECT_EQ(doors[1]["side"], "right") << "the doors alternate";
}

struct DebtCase {
  const char* name;
  const char* finish;
  const char* remote;
  bool reviveOffered;
};

class RunEndInDebtE2E : public CraftedLevelE2E, public ::testing::WithParamInterface<DebtCase> {};

TEST_P(RunEndInDebtE2E, AValueBelowZeroPastTheLineIsNeverAWin) {
  // A trap lies past the line, across both lanes: the number takes it inside the finish.
  const DebtCase& c = GetParam();
  Save("upgrade2_level", 7);
  SetLevel({kFinish, Placed("EnemyNumber", 0.f, kFinishZ + 2.f, R"({"myValue":-50})")}, c.finish);
  const GameRun run = Play({R"({"tap": "buttonPlay"})", R"({"wait": 20})", R"({"dump": "end"})",
                            R"({"tap": "reviveNoThanksButton"})", R"({"wait": 3})"},
                           c.remote);
  EXPECT_EQ(PanelShown(DumpOf(run, "end"), "panelRevive"), c.reviveOffered);
  const std::optional<LevelEnd> end = EndOf(run);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->result, "fail") << "declining the revive of a run in debt loses the level too";
}

INSTANTIATE_TEST_SUITE_P(Finishes, RunEndInDebtE2E,
                         ::testing::Values(DebtCase{"gates", "", kNoRevive, false},
                                           DebtCase{"combo", kCombo, kNoRevive, false},
                                           DebtCase{"gatesReviveLevel", "", kReviveEveryLevel, true},
                                           DebtCase{"comboReviveLevel", kCombo, kReviveEveryLevel, true}),
                         [](const ::testing::TestParamInfo<DebtCase>& info) { return std::string(info.param.name); });

TEST_F(RunEndE2E, AClosedDoorOffersTheReviveOnItsLevelsAndTheReviveOpensIt) {
  // 6 opens the first door (5) and not the second (8).
  StartAt(6);
  SetLevel({kFinish});
  const GameRun run =
      Play({R"({"tap": "buttonPlay"})", R"({"wait": 20})", R"({"dump": "stopped"})", R"({"advert": "finish"})",
            R"({"tap": "buttonRevive"})", R"({"wait": 15})", R"({"dump": "revived"})"},
           kReviveEveryLevel);
  const Json stopped = DumpOf(run, "stopped");
  ASSERT_TRUE(stopped.contains("player"));
  EXPECT_TRUE(PanelShown(stopped, "panelRevive"));
  EXPECT_EQ(stopped.value("state", ""), "OnGame") << "the level waits for the answer";
  const double stoppedAt = stopped["player"]["position"][2].get<double>();
  EXPECT_LT(stoppedAt, kFinishZ + 10.f) << "stopped at the second door";

  const Json revived = DumpOf(run, "revived");
  EXPECT_GT(revived["player"]["position"][2].get<double>(), stoppedAt + 1.0) << "through the opened door";
  const std::optional<LevelEnd> end = EndOf(run);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->result, "win") << "the next closed door ends the level, the revive used";
  EXPECT_EQ(end->endValue, 6) << "no shots past the line of a gate-stage finish";
}

TEST_F(RunEndE2E, AShopItemPickedUpOnTheTrackIsOfferedAtTheClosedDoor) {
  // The level manager dresses the level's collectable on every level; the number runs through it.
  StartAt(6);
  SetLevel({Placed("CollectableItem", 0.f, 10.f, ""), kFinish});
  const GameRun run = Play({R"({"tap": "buttonPlay"})", R"({"wait": 20})", R"({"dump": "stopped"})"},
                           R"({"Revive_Shown_Rate": 0, "Collectable_Item_Rate": 1})");
  EXPECT_TRUE(PanelShown(DumpOf(run, "stopped"), "panelShopOffer"));
  EXPECT_FALSE(EndOf(run).has_value()) << "the offer carries the flow on";
}

TEST_F(RunEndE2E, APipeGlideStopsAtAClosedDoor) {
  // The ride (17 long) ends 8 before the line and its glide would carry the number 20 on, past
  // the first door; 0 does not open it, so the number stops there as a runner would.
  const GameRun plain = PlayStraight({kFinish}, 25.0, "", kNoRevive);
  const GameRun piped = PlayStraight({Placed("Pipe", 0.f, kFinishZ - 25.f, ""), kFinish}, 25.0, "", kNoRevive);
  ASSERT_EQ(Moves(piped, "pipe"), 1) << "the pipe was ridden";
  const double doorAt = DumpOf(plain, "after")["player"]["position"][2].get<double>();
  const Json after = DumpOf(piped, "after");
  ASSERT_TRUE(after.contains("player"));
  EXPECT_NEAR(after["player"]["position"][2].get<double>(), doorAt, 1.0) << "held at the first door";
  EXPECT_NEAR(after["player"]["position"][1].get<double>(), 0.0, 0.2) << "landed on the road";
  const std::optional<LevelEnd> end = EndOf(piped);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->result, "win");
}

TEST_F(RunEndE2E, ARollFinisherPastTheLineOfAGateStageFinishStartsNoShots) {
  // The roll gate 19 before the line puts its finisher 3 past it: the ball turns back into the
  // number inside the finish, where nothing is shot; 0 stops at the first door.
  SetLevel({Placed("RollGate", 0.f, kFinishZ - 19.f, R"({"myPowerType":5})", -0.75f), kFinish});
  const GameRun run = Play({R"({"tap": "buttonPlay"})", R"({"wait": 25})"}, kNoRevive);
  ASSERT_GE(Moves(run, "roll"), 1) << "the roll gate was taken";
  const std::optional<LevelEnd> end = EndOf(run);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->result, "win");
  EXPECT_EQ(end->endValue, 0) << "no shot drained the value";
}

}  // namespace
}  // namespace app
