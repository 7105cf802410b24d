// The player's side of the end of a run: which way the level manager is told (GameOver before
// the finish line; past it the revive offer or FinishGame) and that it is told once, the
// revive rule and the revive, club gates, the best finish block, the bonus conversion with
// its coin sequence, and the offer packs.
#include "tests/game/player/contact_fixture.h"

#include "core/settings_keys.h"
#include "level_objects/finish/block_handler.h"
#include "level_objects/finish/combo_block_handler.h"
#include "level_objects/finish/finish_system_controller.h"
#include "level_objects/gates/multiplier_gate_controller.h"
#include "player/animator.h"

#include "engine/render/presentation.h"
#include "engine/ui/label.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Kavrin::Testing {
namespace {

using Core::GameStates;
using Scripts::Main::MultiplierGateController;
using Scripts::Main::PlayerController;

// --- the revive rule ---

struct ReviveCase {
  const char* name;
  int lastLevel;  // the level played is LastLevel + 1
  const char* remote;
  bool inFinish;
  bool fall;  // LevelFailFeedback (the dead zone) instead of LevelEndFeedback
  bool offered;
  GameStates state;
};

class ReviveRule : public ContactFixture, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveRule, OfferedOnEveryRateThLevelOnlyPastTheFinishLine) {
  const ReviveCase& c = GetParam();
  SetRemote(c.remote);
  data->SetLastLevel(c.lastLevel);
  player().isInFinish = c.inFinish;
  if (c.fall)
    player().LevelFailFeedback();
  else
    player().LevelEndFeedback();
  Step();
  EXPECT_EQ(player()._isReviveShown, c.offered);
  EXPECT_EQ(Shown("panelRevive"), c.offered);
  EXPECT_EQ(data->GameState(), c.state);
  EXPECT_FALSE(Steering());
  EXPECT_TRUE(player().finishCamera->activeSelf());
  EXPECT_EQ(player().feedbackPlayer->plays, c.fall ? 0 : 1);  // a fall plays no feedback
}

INSTANTIATE_TEST_SUITE_P(
    Player, ReviveRule,
    ::testing::Values(ReviveCase{"Level8InsideTheFinishIsOffered", 7, "{}", true, false, true, GameStates::OnGame},
                      ReviveCase{"Level7InsideTheFinishWinsAtOnce", 6, "{}", true, false, false, GameStates::Win},
                      ReviveCase{"DeathBeforeTheFinishLineLoses", 7, "{}", false, false, false, GameStates::Fail},
                      ReviveCase{"RateZeroNeverOffers", 7, R"({"Revive_Shown_Rate":0})", true, false, false,
                                 GameStates::Win},
                      ReviveCase{"NegativeRateActsAsItsAbsoluteValue", 2, R"({"Revive_Shown_Rate":-3})", true, false,
                                 true, GameStates::OnGame},
                      ReviveCase{"FallInsideTheFinishIsOffered", 3, "{}", true, true, true, GameStates::OnGame},
                      ReviveCase{"FallBeforeTheFinishLineLoses", 3, "{}", false, true, false, GameStates::Fail},
                      ReviveCase{"FallInsideTheFinishOnLevel5Wins", 4, "{}", true, true, false, GameStates::Win}),
    [](const ::testing::TestParamInfo<ReviveCase>& info) { return std::string(info.param.name); });

TEST_F(ContactFixture, ReviveIsOfferedOnceAndTheNextEndWinsTheLevel) {
  data->SetLastLevel(7);
  player().isInFinish = true;
  player().LevelEndFeedback();
  ASSERT_TRUE(player()._isReviveShown);
  player().RevivePlayer();  // the advert was watched
  Step();
  player().LevelEndFeedback();
  Step();
  EXPECT_EQ(data->GameState(), GameStates::Win);
  EXPECT_EQ(StateChangesTo(GameStates::Win), 1);
  EXPECT_EQ(data->LastLevel(), 8);
}

TEST_F(ContactFixture, DecliningTheReviveWinsTheLevelOnce) {
  data->SetLastLevel(3);
  player().isInFinish = true;
  player().LevelFailFeedback();
  ASSERT_TRUE(Shown("panelRevive"));
  ui->CloseRevivePanel();  // no thanks
  player().LevelFailFeedback();
  player().LevelEndFeedback();
  Step();
  EXPECT_EQ(StateChangesTo(GameStates::Win), 1);
  EXPECT_EQ(StateChangesTo(GameStates::Fail), 0);
  EXPECT_EQ(data->LastLevel(), 4);
}

TEST_F(ContactFixture, ABlockMetUnderTheOpenRevivePanelDoesNotEndTheLevel) {
  // The value ran out in a combo finish; braking, the number still touches a block.
  data->SetLastLevel(7);
  player().isInFinish = true;
  player().LevelEndFeedback();
  ASSERT_TRUE(Shown("panelRevive"));
  Touch(Object("FinishBlock"));
  Step();
  EXPECT_EQ(data->GameState(), GameStates::OnGame) << "the panel's answer decides";
  player().RevivePlayer();
  Touch(Object("FinishBlock"));
  Step();
  EXPECT_EQ(data->GameState(), GameStates::Win) << "the revived run ends at the next block";
}

TEST_F(ContactFixture, AReviveOfARunInDebtBringsTheValueBackToNothingAndTheNextEndWins) {
  data->SetLastLevel(7);
  player().isInFinish = true;
  player().myValue = -12;
  player().SetMeshNumber();  // the display ends the run
  ASSERT_TRUE(Shown("panelRevive"));
  player().RevivePlayer();
  EXPECT_EQ(player().myValue, 0);
  Step();
  player().LevelEndFeedback();
  Step();
  EXPECT_EQ(data->GameState(), GameStates::Win);
}

// --- the level manager hears of a run's end exactly once ---

struct EndingCase {
  const char* name;
  bool inFinish;
  std::function<void(ContactFixture&)> endings;  // every way the run ends, one after another
  GameStates state;
};

class RunEnding : public ContactFixture, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(RunEnding, TellsTheLevelManagerOnce) {
  SetRemote(R"({"Revive_Shown_Rate":0})");
  data->SetLastLevel(2);
  player().isInFinish = GetParam().inFinish;
  GetParam().endings(*this);
  Step(2);
  const bool won = GetParam().state == GameStates::Win;
  EXPECT_EQ(data->GameState(), GetParam().state);
  EXPECT_EQ(StateChangesTo(GameStates::Win), won ? 1 : 0);
  EXPECT_EQ(StateChangesTo(GameStates::Fail), won ? 0 : 1);
  EXPECT_EQ(data->LastLevel(), won ? 3 : 2);  // only a win advances the level
  EXPECT_EQ(Analytics(won ? "level_completed" : "level_failed").size(), 1u);
}

const EndingCase kEndingCases[] = {
    {"BelowZeroThenABlockThenAFallBeforeTheLine", false,
     [](ContactFixture& f) {
       f.player().myValue = -1;
       f.player().SetMeshNumber();  // the display ends the run
       f.player().SetMeshNumber();  // and does not end it twice
       f.Touch(f.Object("FinishBlock"));
       f.player().LevelFailFeedback();
     },
     GameStates::Fail},
    {"ABlockThenBelowZeroThenAFallPastTheLine", true,
     [](ContactFixture& f) {
       f.Touch(f.Object("FinishBlock"));
       f.player().myValue = -1;
       f.player().SetMeshNumber();
       f.player().LevelFailFeedback();
     },
     GameStates::Win},
    {"BelowZeroPastTheLineThenABlockIsLostNotWon", true,
     [](ContactFixture& f) {
       f.player().myValue = -1;
       f.player().SetMeshNumber();
       f.Touch(f.Object("FinishBlock"));
     },
     GameStates::Fail},
    {"ClosedClubGateTwice", true,
     [](ContactFixture& f) {
       f.player().myValue = 10;
       f.player().CollideFinishGate(11.f, nullptr);
       f.player().CollideFinishGate(11.f, nullptr);
     },
     GameStates::Win},
};

INSTANTIATE_TEST_SUITE_P(Player, RunEnding, ::testing::ValuesIn(kEndingCases),
                         [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// --- club gates of the combo finish ---

struct ClubGateCase {
  float gateValue;
  int value;
  bool passes;
};

class ClubGate : public ContactFixture, public ::testing::WithParamInterface<ClubGateCase> {};

TEST_P(ClubGate, OnlyAGateValueAboveThePlayersStopsTheRun) {
  SetRemote(R"({"Revive_Shown_Rate":0})");
  player().isInFinish = true;
  player().myValue = GetParam().value;
  // A club gate stands in the finish.
  engine::GameObject& finish = world.scene.CreateObject("finish");
  finish.AddComponent<SCRIPTS::MAIN::FinishSystemController>();
  auto& gate = world.scene.CreateObject("clubGate", &finish.transform()).AddComponent<MultiplierGateController>();
  gate.Data.myPowerType = MultiplierGateController::PowerType::FINISHGATE;
  gate.checkPointIndex = 6;
  gate.gateValueIndex = 2;
  Step();
  player().CollideFinishGate(GetParam().gateValue, &gate);
  Step();
  if (GetParam().passes) {
    EXPECT_EQ(data->GameState(), GameStates::OnGame);
    EXPECT_EQ(StoredInt(std::string(Core::Keys::LastCheckPointIndex)), 6);
    EXPECT_EQ(StoredInt(std::string(Core::Keys::LastGateValueIndex)), 3);  // the next levels' money ×4
  } else {
    EXPECT_LT(movement().speed, 0.f);  // thrown back
    EXPECT_EQ(data->GameState(), GameStates::Win);
    EXPECT_FALSE(store.HasKey(std::string(Core::Keys::LastGateValueIndex)));
  }
}

INSTANTIATE_TEST_SUITE_P(Player, ClubGate,
                         ::testing::Values(ClubGateCase{30.f, 30, true}, ClubGateCase{29.f, 30, true},
                                           ClubGateCase{30.5f, 30, false}, ClubGateCase{31.f, 30, false}));

TEST_F(ContactFixture, AFinishGateOnTheTrackLetsAHighEnoughValueThroughWithoutAClub) {
  player().myValue = 40;
  auto& gate = world.scene.CreateObject("tollGate").AddComponent<MultiplierGateController>();
  gate.Data.myPowerType = MultiplierGateController::PowerType::FINISHGATE;
  Step();
  player().CollideFinishGate(30.f, &gate);
  Step();
  EXPECT_EQ(data->GameState(), GameStates::OnGame) << "through, the run goes on";
  EXPECT_FALSE(store.HasKey(std::string(Core::Keys::LastGateValueIndex))) << "no club joined on the track";
  EXPECT_FALSE(store.HasKey(std::string(Core::Keys::LastCheckPointIndex)));
}

// --- the best finish block ---

TEST_F(ContactFixture, FurthestComboPieceBecomesTheStoredBestOnlyWhenFurther) {
  SetRemote(R"({"Revive_Shown_Rate":0})");
  engine::GameObject& piece = world.scene.CreateObject("piece");
  piece.AddComponent<SCRIPTS::MAIN::ComboBlockHandler>();
  engine::GameObject& blockObject = world.scene.CreateObject("block", &piece.transform());
  auto& block = blockObject.AddComponent<SCRIPTS::MAIN::BlockHandler>();
  block.blockIndex = 5;
  engine::GameObject& passTrigger = world.scene.CreateObject("pass", &piece.transform());
  Step();
  player().lastMultiplier = &passTrigger;
  player().isInFinish = true;

  store.SetInt(std::string(Core::Keys::HighScoreTableBlock), 7);
  player().LevelEndFeedback();
  EXPECT_EQ(StoredInt(std::string(Core::Keys::HighScoreTableBlock)), 7);

  store.SetInt(std::string(Core::Keys::HighScoreTableBlock), 3);
  player().RevivePlayer();  // a second end comes after a revive
  player().LevelEndFeedback();
  EXPECT_EQ(StoredInt(std::string(Core::Keys::HighScoreTableBlock)), 5);
}

// --- the revive ---

TEST_F(ContactFixture, RevivePushesBackThenRunsWithAStormOfStrongerShots) {
  SetRemote(R"({"Level_End_Speed":175})");
  data->isHumanGunLevelEndActive = true;  // the combo finish, where shots fly past the line
  player().myValue = 100;
  player().myBulletValue = 2;
  player().StartFire();
  player().isInFinish = true;
  data->SetLastLevel(7);
  player().LevelEndFeedback();
  for (auto* animator : player().gameObject().GetComponentsInChildren<Scripts::Main::Animator>(true))
    animator->SetInteger("randomN", 2);  // collapsed
  player().RevivePlayer();
  EXPECT_FLOAT_EQ(player().fireRate, 0.05f);
  EXPECT_EQ(player().myBulletValue, 5);
  EXPECT_TRUE(player().isUsedRevive);
  EXPECT_TRUE(Steering());
  EXPECT_FALSE(player().finishCamera->activeSelf());
  EXPECT_TRUE(world.sequences.IsRunning(player()._fireCor));
  for (auto* animator : player().gameObject().GetComponentsInChildren<Scripts::Main::Animator>(true)) {
    EXPECT_EQ(animator->state, "sprint");
    EXPECT_EQ(animator->GetInteger("randomN"), 0);
  }
  Run(0.5, 1.0 / 60.0);
  EXPECT_LT(movement().speed, -150.f);  // on its way to -550
  Run(0.55, 1.0 / 60.0);
  EXPECT_FLOAT_EQ(movement().speed, 175.f);
}

// --- the bonus conversion and its coins ---

struct BonusCase {
  const char* name;
  int value;
  const char* remote;
  bool floor;  // coins that fall off the track are not paid
  int paid;
};

class BonusConversion : public ContactFixture, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusConversion, FiftyCoinsPayTheShareOfTheValue) {
  const BonusCase& c = GetParam();
  SetRemote(c.remote);
  if (c.floor) Ground({0.f, 0.f, 0.f});
  player().myValue = c.value;
  const int before = data->Money();
  engine::GameObject& finish = Object("FinishBonus");
  Touch(finish);
  Halt(player());  // the stop itself is the special moves' (scheduled 1.5 s on)
  EXPECT_FALSE(finish.GetComponent<engine::Collider>()->enabled());
  EXPECT_TRUE(world.scheduler.IsInvoking(player(), "StopChar"));

  // The hop: up to 4 at 0.7-1.0 s, down to 1 at 1.2-1.3 s; then the body turns into coins.
  Run(1.0, 1.0 / 60.0);
  EXPECT_NEAR(player().transform().position().y, 4.f, 1e-4f);
  Run(0.4, 1.0 / 60.0);
  EXPECT_NEAR(player().transform().position().y, 1.f, 1e-4f);
  EXPECT_FALSE(body().gameObject().activeSelf());
  EXPECT_NE(world.scene.Find("BonusConvertMoney"), nullptr);
  EXPECT_EQ(HapticPresets().back(), "HeavyImpact");

  // One coin a frame, on the coin layer.
  Run(1.0, 1.0 / 60.0);
  std::vector<engine::GameObject*> coins;
  for (engine::Rigidbody* rb : world.scene.FindObjectsOfType<engine::Rigidbody>(true))
    if (rb->gameObject().name() == "BonusCoin") coins.push_back(&rb->gameObject());
  ASSERT_EQ(coins.size(), 50u);
  for (engine::GameObject* coin : coins) EXPECT_EQ(coin->layer(), 18);
  EXPECT_EQ(data->Money(), before);  // nothing flies before the coins have landed

  // Coin by coin, 0.05 s apart: the money counts up on the way.
  Run(2.0, 1.0 / 60.0);
  if (c.paid >= 50) {
    EXPECT_GT(data->Money(), before);
    EXPECT_LT(data->Money(), before + c.paid);
  }
  Run(2.5, 1.0 / 60.0);
  EXPECT_EQ(data->Money(), before + c.paid);
  EXPECT_EQ(ui->moneyText->text, std::to_string(before + c.paid));
  EXPECT_EQ(StoredInt(std::string(Core::Keys::Money), 0), before + c.paid);
  Run(1.2, 1.0 / 60.0);
  EXPECT_TRUE(Shown("fightWon"));
}

INSTANTIATE_TEST_SUITE_P(Player, BonusConversion,
                         ::testing::Values(
                             // 40 % of 13 is 5.2 → 5; 5 / 50 coins = 0 each: 50 coins fly and pay nothing.
                             BonusCase{"SmallValuePaysNothing", 13, "{}", true, 0},
                             BonusCase{"ThousandPaysFourHundred", 1000, "{}", true, 400},
                             BonusCase{"RemotePercent", 1000, R"({"BonusLevel_Given_Percent":25})", true, 250},
                             // 99 % of 101 = 99.99 → 100: 2 a coin.
                             BonusCase{"RoundedShareInWholeCoins", 101, R"({"BonusLevel_Given_Percent":99})", true,
                                       100},
                             BonusCase{"CoinsOffTheTrackAreNotPaid", 1000, "{}", false, 0}),
                         [](const ::testing::TestParamInfo<BonusCase>& info) { return std::string(info.param.name); });

// --- offer packs ---

struct PackCase {
  const char* name;
  int id;
  int amount;
  int value;
  int bulletValue;
  bool used;
};

class PackOffer : public ContactFixture, public ::testing::WithParamInterface<PackCase> {};

TEST_P(PackOffer, SetsTheStartOrBulletValueAndUpgradesLeaveIt) {
  const PackCase& c = GetParam();
  store.SetInt(Core::Keys::UpgradeLevel(2), 4);  // start count upgrade: would start at 3
  store.SetInt(Core::Keys::UpgradeLevel(0), 2);  // bullet count upgrade
  player().myValue = 1;
  player().myBulletValue = 1;
  ui->bonusLevelButton->SetActive(true);
  player().PackOffer(c.id, c.amount);
  player().UpgradeValuesSet(0);
  player().UpgradeValuesSet(3);
  EXPECT_EQ(player()._isOfferPackUsed, c.used);
  EXPECT_EQ(player().myValue, c.value);
  EXPECT_EQ(player().myBulletValue, c.bulletValue);
  EXPECT_FALSE(ui->bonusLevelButton->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Player, PackOffer,
                         ::testing::Values(PackCase{"StartValue", 1, 25, 25, 1, true},
                                           PackCase{"BulletValue", 0, 5, 1, 6, true},
                                           PackCase{"UnknownIdOnlyHidesTheBonusButton", 7, 5, 3, 2, false}),
                         [](const ::testing::TestParamInfo<PackCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Kavrin::Testing
