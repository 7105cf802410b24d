// What setting the game state reports: the level events with the right level number and
// parameters, the bonus level's exception, and the result haptics.
#include "core/CORE.h"
#include "core/game_data.h"
#include "core/level_manager.h"
#include "core/services/haptic_manager.h"
#include "core/settings_keys.h"
#include "level_objects/finish/block_handler.h"
#include "level_objects/finish/combo_block_handler.h"
#include "level_objects/finish/gate_level_end_handler.h"
#include "player/player_controller.h"
#include "tests/game/fixture.h"

#include "engine/core/log.h"

namespace Kavrin::Testing {
namespace {

using Core::GameStates;
using Scripts::Main::PlayerController;

// Sets the game state and reads back the state events, analytics and haptic presets that follow.
// The fixture creates GameData, LevelManager and the player because the reports draw on them: the
// bonus flag comes from the manager, and value, money and multiplier come from the player. The
// level number comes from the stored counter. A haptic manager is not part of the fixture; tests
// add it themselves. The player's fields must be set before SetGameState, since the report is made
// during that call.
class GameStateTest : public GameFixture {
 protected:
  GameStateTest()
      : data(Add<Core::GameData>("GameData")),
        levels(Add<Core::LevelManager>("LevelManager")),
        player(Add<PlayerController>("Player")) {
    store.SetInt(Core::Keys::LastLevel, 9);  // level number 10
  }

  // A combo finish piece whose block has `blockIndex`, with its pass trigger two levels down.
  engine::GameObject& FinishPiece(int blockIndex) {
    // The trigger hangs under the stage and the block sits beside that stage, so the score has to
    // be found by climbing to the piece with ComboBlockHandler and searching down from there.
    engine::GameObject& piece = world.scene.CreateObject("comboPiece");
    piece.AddComponent<SCRIPTS::MAIN::ComboBlockHandler>();
    engine::GameObject& block = world.scene.CreateObject("middleBlock", &piece.transform());
    block.AddComponent<SCRIPTS::MAIN::BlockHandler>().blockIndex = blockIndex;
    engine::GameObject& stage = world.scene.CreateObject("stage", &piece.transform());
    return world.scene.CreateObject("multiplierTrigger", &stage.transform());
  }

  // Members are initialised in this order, so GameData exists before the level manager and the
  // player are created.
  Core::GameData& data;
  Core::LevelManager& levels;
  PlayerController& player;
};

TEST_F(GameStateTest, PlayStartingReportsTheLevelStartedAndARigidImpact) {
  Add<Core::HapticManager>("HapticManager");
  for (GameStates playing : {GameStates::OnGame, GameStates::Tutorial}) {
    data.SetGameState(playing);
    EXPECT_EQ(data.GameState(), playing);
  }
  const std::vector<engine::Json> started = Analytics("level_started");
  // A failed ASSERT leaves the test here, before the indexing below.
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].value("level", 0), 10);
  EXPECT_EQ(started[0]["params"], engine::Json::object());
  EXPECT_EQ(HapticPresets(), (std::vector<std::string>{"RigidImpact", "RigidImpact"}));

  const std::vector<engine::Json> states = capture.OfType("state");
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].value("from", ""), "PreGame");
  EXPECT_EQ(states[0].value("to", ""), "OnGame");
}

TEST_F(GameStateTest, TheBonusLevelSendsNoLevelStartedButStillVibrates) {
  Add<Core::HapticManager>("HapticManager");
  // The flag alone holds the event back; no bonus level is built here.
  levels.isBonusLevel = true;
  data.SetGameState(GameStates::OnGame);
  EXPECT_TRUE(Analytics("level_started").empty());
  EXPECT_EQ(HapticPresets(), (std::vector<std::string>{"RigidImpact"}));
}

TEST_F(GameStateTest, WithoutAHapticsServiceTheStateStillReports) {
  data.SetGameState(GameStates::OnGame);
  data.SetGameState(GameStates::Fail);
  EXPECT_EQ(Analytics("level_started").size(), 1u);
  EXPECT_EQ(Analytics("level_failed").size(), 1u);
  EXPECT_TRUE(HapticPresets().empty());
}

TEST_F(GameStateTest, WinReportsValueMoneyAndTheFinishBlockReached) {
  Add<Core::HapticManager>("HapticManager");
  data.SetGameState(GameStates::OnGame);
  player.myValue = 312;
  player.gainMoneyContainer = 40;
  player.lastMultiplier = &FinishPiece(6);
  data.SetGameState(GameStates::Win);

  const std::vector<engine::Json> completed = Analytics("level_completed");
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0].value("level", 0), 10) << "the level just finished: LastLevel is not advanced yet";
  // Score is blockIndex + 1, here 6 + 1 = 7. GainedMoney is the player's container plus 75: 40 +
  // 75 = 115, and 75 alone when the container is empty, as in the next test.
  EXPECT_EQ(completed[0]["params"], (engine::Json{{"EndValue", 312}, {"GainedMoney", 115}, {"Score", 7}}));
  EXPECT_EQ(HapticPresets().back(), "Success");
}

TEST_F(GameStateTest, WinWithoutAFinishMultiplierScoresZeroAndStillReports) {
  Add<Core::HapticManager>("HapticManager");
  player.myValue = 5;
  // The state goes straight from PreGame to Win; the report does not need play to have started.
  data.SetGameState(GameStates::Win);
  const std::vector<engine::Json> completed = Analytics("level_completed");
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0]["params"], (engine::Json{{"EndValue", 5}, {"GainedMoney", 75}, {"Score", 0}}));
  EXPECT_EQ(HapticPresets(), (std::vector<std::string>{"Success"}));
}

TEST_F(GameStateTest, WinAtADoorStageScoresZeroQuietly) {
  // Every level that ends at doors once logged a content mistake at its win.
  engine::LogCapture logs;
  // The multiplier is set but sits under a GateLevelEndHandler instead of a combo piece. That is
  // an expected score of 0, unlike the stray trigger in the next test, which is logged.
  engine::GameObject& stage = world.scene.CreateObject("stage");
  stage.AddComponent<SCRIPTS::MAIN::GateLevelEndHandler>();
  player.lastMultiplier = &world.scene.CreateObject("passTrigger", &stage.transform());
  data.SetGameState(GameStates::Win);
  ASSERT_EQ(Analytics("level_completed").size(), 1u);
  EXPECT_EQ(Analytics("level_completed")[0]["params"].value("Score", -1), 0);
  EXPECT_FALSE(logs.Has("FINISH_SCORE_NO_BLOCK"));
}

TEST_F(GameStateTest, WinWhenTheMultiplierIsNotInAComboPieceScoresZeroWithALogLine) {
  engine::LogCapture logs;
  player.lastMultiplier = &world.scene.CreateObject("strayTrigger");
  data.SetGameState(GameStates::Win);
  ASSERT_EQ(Analytics("level_completed").size(), 1u);
  EXPECT_EQ(Analytics("level_completed")[0]["params"].value("Score", -1), 0);
  EXPECT_TRUE(logs.Has("FINISH_SCORE_NO_BLOCK"));

  // A multiplier that died with its piece counts as none touched.
  engine::GameObject& trigger = FinishPiece(3);
  player.lastMultiplier = &trigger;
  // The climb finds the topmost parent, because destroying the whole piece is what takes the
  // trigger with it.
  engine::Transform* piece = &trigger.transform();
  while (piece->parent() != nullptr) piece = piece->parent();
  world.scene.DestroyImmediate(piece->gameObject());
  // Setting Win while already in Win reports again, hence the second entry, index 1.
  data.SetGameState(GameStates::Win);
  EXPECT_EQ(Analytics("level_completed")[1]["params"].value("Score", -1), 0);
}

TEST_F(GameStateTest, FailReportsTheLevelFailedAndAFailureHaptic) {
  Add<Core::HapticManager>("HapticManager");
  data.SetGameState(GameStates::OnGame);
  data.SetGameState(GameStates::Fail);
  const std::vector<engine::Json> failed = Analytics("level_failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].value("level", 0), 10);
  EXPECT_EQ(HapticPresets(), (std::vector<std::string>{"RigidImpact", "Failure"}));
}

TEST_F(GameStateTest, PreGameReportsNothingButTheStateChange) {
  Add<Core::HapticManager>("HapticManager");
  // The state is PreGame already, yet the call is still logged as one state event.
  data.SetGameState(GameStates::PreGame);
  EXPECT_TRUE(capture.OfType("analytics").empty());
  EXPECT_TRUE(HapticPresets().empty());
  EXPECT_EQ(capture.OfType("state").size(), 1u);
}

// The casts of −1 and 5 must not count as playing either. The check therefore has to name the two
// playing states; one that only ruled out PreGame, Win and Fail would let both numbers through.
TEST(GameStates, PlayingIsExactlyTutorialOrOnGame) {
  EXPECT_FALSE(Core::IsPlaying(GameStates::PreGame));
  EXPECT_TRUE(Core::IsPlaying(GameStates::Tutorial));
  EXPECT_TRUE(Core::IsPlaying(GameStates::OnGame));
  EXPECT_FALSE(Core::IsPlaying(GameStates::Win));
  EXPECT_FALSE(Core::IsPlaying(GameStates::Fail));
  EXPECT_FALSE(Core::IsPlaying(static_cast<GameStates>(-1)));
  EXPECT_FALSE(Core::IsPlaying(static_cast<GameStates>(5)));
}

}  // namespace
}  // namespace Kavrin::Testing
