// The bonus finish and the fight arena as built from their templates, with the player (and
// the fight's opponent, its own template) running into them on its own: the stage and the
// podium catch all fifty coins of the pay-out, each runner has its own fight finish line, the
// decision stops an opponent that is still running, an opponent's run that ends on its own
// leaves the player's level going, and a gate the opponent takes powers it without a buzz.
#include "art/flag_textures.h"
#include "art/gate_templates.h"
#include "art/prop_templates.h"
#include "art/special_level_templates.h"
#include "level_objects/props/fake_player_name_handler.h"
#include "tests/game/player/contact_fixture.h"

#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Kavrin::Testing {
namespace {

using Core::GameStates;
using Scripts::Main::PlayerController;

class SpecialFinish : public ContactFixture {
 public:  // the case tables' lambdas place things too
  SpecialFinish() {
    art::RegisterSpecialLevelTemplates(world.scene);
    art::RegisterPropTemplates(world.scene);
    // The fight's runners stand far apart; the volume behind the player is not what is tested.
    player().garbageCollector->SetActive(false);
  }

  engine::GameObject& Place(const char* templateName, glm::vec3 at) {
    engine::GameObject* object = world.scene.Instantiate(templateName);
    object->transform().SetPosition(at);
    return *object;
  }
  PlayerController& SpawnOpponent(glm::vec3 at, int value) {
    engine::GameObject& root = Place(art::kFakePlayerTemplateName, at);
    Step();  // its Start
    auto& opponent = *root.GetComponent<PlayerController>();
    opponent.myValue = value;
    return opponent;
  }
  void StartPlayerAt(glm::vec3 at, int value) {
    player().transform().SetPosition(at);
    player().myValue = value;
    player().SetMeshNumber();
  }
  [[nodiscard]] static glm::vec3 FightLane(float side, float z) { return {side * art::kFightHalfCentreX, 0.f, z}; }
};

TEST_F(SpecialFinish, TheBonusStageCatchesEveryCoinOfThePayOut) {
  constexpr float kLineZ = 20.f;
  Place(art::kBonusFinishTemplateName, {0.f, 0.f, kLineZ});
  StartPlayerAt({0.f, 0.f, kLineZ - 1.f}, 1000);
  const int before = data->Money();
  Run(2.5, kFrame);
  // The hop lands on the stage, a unit up, where the run stops.
  const glm::vec3 landed = player().transform().position();
  EXPECT_FLOAT_EQ(landed.y, art::kBonusStageHeight);
  EXPECT_GT(landed.z, kLineZ + art::kBonusStageStartZ);
  EXPECT_LT(landed.z, kLineZ + art::kBonusStageStartZ + art::kBonusStageLength);
  Run(9.0, kFrame);
  EXPECT_EQ(data->Money(), before + 400) << "40 % of 1000 in 50 coins of 8: a coin off the floors is lost";
  EXPECT_TRUE(Shown("fightWon"));
  EXPECT_EQ(data->GameState(), GameStates::OnGame) << "the bonus level is no level of the order";
}

TEST_F(SpecialFinish, TheWinnersPodiumCatchesEveryCoinAndTheOpponentStopsWhereItIs) {
  Place(art::kFightArenaTemplateName, glm::vec3(0.f));
  PlayerController& opponent = SpawnOpponent(FightLane(1.f, 56.f), 700);
  StartPlayerAt(FightLane(-1.f, 60.f), 1000);
  const int before = data->Money();
  Run(1.6, kFrame);  // the player crosses its line at 64; the opponent, 4 behind, is still running
  const float stoppedAt = opponent.transform().position().z;
  EXPECT_LT(stoppedAt, art::kFightFinishZ);
  Run(4.0, kFrame);
  EXPECT_NEAR(opponent.transform().position().z, stoppedAt, 0.2f) << "the fight is decided: it runs no further";
  EXPECT_NEAR(player().transform().position().x, art::kFightPodiumAt.x, 1e-4f);
  EXPECT_NEAR(player().transform().position().z, art::kFightPodiumAt.z, 1e-4f);
  Run(9.0, kFrame);
  EXPECT_EQ(data->Money(), before + 400) << "the podium and the plaza keep every coin";
  EXPECT_TRUE(Shown("fightWon"));
  EXPECT_EQ(opponent.gameObject().GetComponentInChildren<FakePlayerNameHandler>(), nullptr) << "its plate goes";
}

TEST_F(SpecialFinish, AnOpponentAtItsLineFirstLeavesThePlayerItsOwnLine) {
  Place(art::kFightArenaTemplateName, glm::vec3(0.f));
  PlayerController& opponent = SpawnOpponent(FightLane(1.f, 62.f), 900);
  StartPlayerAt(FightLane(-1.f, 58.f), 400);
  Run(1.5, kFrame);  // the opponent has crossed and stopped; the player has not arrived
  EXPECT_FLOAT_EQ(opponent.player->speed, 0.f);
  EXPECT_FALSE(Shown("fightLost"));
  Run(6.0, kFrame);
  // The player's own line decided: the opponent's higher number won.
  EXPECT_TRUE(Shown("fightLost"));
  EXPECT_NEAR(opponent.transform().position().z, art::kFightPodiumAt.z, 1e-4f);
  EXPECT_FLOAT_EQ(opponent.transform().position().y, art::kFightPodiumHeight);
}

struct OpponentEnd {
  const char* name;
  std::function<void(SpecialFinish&, PlayerController&)> end;
};

class OpponentRunEnds : public SpecialFinish, public ::testing::WithParamInterface<OpponentEnd> {};

TEST_P(OpponentRunEnds, OnlyItsOwnRunStops) {
  // Well ahead: what ends its run stays clear of the player.
  PlayerController& opponent = SpawnOpponent(FightLane(1.f, 60.f), 5);
  GetParam().end(*this, opponent);
  Step(2);
  EXPECT_EQ(data->GameState(), GameStates::OnGame) << "the player's level goes on";
  EXPECT_EQ(StateChangesTo(GameStates::Fail), 0);
  EXPECT_FLOAT_EQ(movement().speed, art::kPlayerSpeed);
  Run(0.3, kFrame);
  EXPECT_FLOAT_EQ(opponent.player->speed, 0.f);
}

INSTANTIATE_TEST_SUITE_P(SpecialFinish, OpponentRunEnds,
                         ::testing::Values(OpponentEnd{"BelowZero",
                                                       [](SpecialFinish&, PlayerController& o) {
                                                         o.myValue = -3;
                                                         o.SetMeshNumber();
                                                       }},
                                           OpponentEnd{"IntoADeadZone",
                                                       [](SpecialFinish& f, PlayerController& o) {
                                                         // Its volume (centred 3 below its root) round the runner's
                                                         // feet.
                                                         f.Place(art::kDeadzoneTemplateName,
                                                                 o.transform().position() + glm::vec3(0.f, 3.f, 0.f));
                                                       }}),
                         [](const ::testing::TestParamInfo<OpponentEnd>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SpecialFinish, AGateTheOpponentTakesIsItsOwnAndLeavesThePhoneStill) {
  art::RegisterGateTemplates(world.scene);
  PlayerController& opponent = SpawnOpponent(FightLane(1.f, 0.f), 0);
  engine::GameObject& gate = Place("FireRateGate", {0.f, 0.f, 3.f});
  gate.transform().GetChild(0)->SetLocalPosition({art::kFightHalfCentreX, 0.f, 0.f});  // the opponent's lane
  const float playerRate = player().fireRate;
  const float opponentRate = opponent.fireRate;
  const std::size_t haptics = HapticPresets().size();
  Run(1.5, kFrame);
  EXPECT_LT(opponent.fireRate, opponentRate) << "the gate powers whoever ran through it";
  EXPECT_FLOAT_EQ(player().fireRate, playerRate);
  EXPECT_EQ(HapticPresets().size(), haptics) << "the opponent's gate is not the player's to feel";
}

TEST_F(SpecialFinish, EveryFlagTheFightOfferDrawsHasAWorldTextureForThePlate) {
  SpawnOpponent(FightLane(1.f, 0.f), 0);  // its plate registers the flags
  ASSERT_GE(ui->flagSprites.size(), 7u);
  for (const std::string& flag : ui->flagSprites) EXPECT_NE(engine::Textures().Find(flag), nullptr) << flag;
}

}  // namespace
}  // namespace Kavrin::Testing
