// The player's value model and its run: start values from the stored upgrades, the gate
// limits, the forward drive, the fire loop's rhythm (also while jumping), multishot drift, the
// cost of shots past a combo finish line, roll mode, hit vibrations and trails.
#include "player/player_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/level_manager.h"
#include "core/settings_keys.h"
#include "engine/render/presentation.h"
#include "player/movement/player_movement_controller.h"
#include "player/projectiles/projectile_controller.h"
#include "tests/game/player/player_fixture.h"

namespace Kavrin::Testing {
namespace {

using Core::Keys::UpgradeLevel;
using Scripts::Main::PlayerController;

// --- value model ---

TEST_F(PlayerFixture, ANewInstallStartsAtZeroWithOneBulletAndTheTemplateTiming) {
  PlayerController& p = SpawnPlayer();
  Step();
  EXPECT_EQ(p.myValue, 0);
  EXPECT_EQ(p.myBulletValue, 1);
  EXPECT_FLOAT_EQ(p.fireRate, art::kBaseFireRate);
  EXPECT_FLOAT_EQ(p.range, art::kBaseRange);
  EXPECT_EQ(p.activeDigitCount, 2) << "0$";
}

struct UpgradeCase {
  int storeIndex;  // "upgrade<i>_level"
  int level;
  int value;
  int bullets;
  float fireRate;
  float range;
};

class UpgradesAtStart : public PlayerFixture, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradesAtStart, ComeFromTheirOwnKeysAndAreNotClamped) {
  const UpgradeCase& c = GetParam();
  store.SetInt(UpgradeLevel(c.storeIndex), c.level);
  PlayerController& p = SpawnPlayer();
  Step();
  EXPECT_EQ(p.myValue, c.value);
  EXPECT_EQ(p.myBulletValue, c.bullets);
  EXPECT_NEAR(p.fireRate, c.fireRate, 1e-5f);
  EXPECT_NEAR(p.range, c.range, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Player, UpgradesAtStart,
                         ::testing::Values(UpgradeCase{2, 5, 4, 1, 0.3f, 1.5f},     // start count: level − 1
                                           UpgradeCase{0, 3, 0, 3, 0.3f, 1.5f},     // bullet count: the level itself
                                           UpgradeCase{3, 50, 0, 1, 0.2f, 1.5f},    // fire rate: level / 500 off
                                           UpgradeCase{3, 200, 0, 1, -0.1f, 1.5f},  // ... beyond the gate limit
                                           UpgradeCase{4, 25, 0, 1, 0.3f, 2.f},     // range: level / 50 on
                                           UpgradeCase{4, 300, 0, 1, 0.3f, 7.5f},   // ... beyond the gate limit
                                           UpgradeCase{1, 9, 0, 1, 0.3f, 1.5f}));   // income is not the player's

TEST_F(PlayerFixture, AnOfferPackKeepsItsStartValuesFromTheUpgrades) {
  store.SetInt(UpgradeLevel(2), 5);
  store.SetInt(UpgradeLevel(0), 4);
  PlayerController& p = SpawnPlayer();
  p._isOfferPackUsed = true;
  p.myValue = 25;
  p.myBulletValue = 2;
  Step();
  p.UpgradeValuesSet(0);
  p.UpgradeValuesSet(3);
  EXPECT_EQ(p.myValue, 25);
  EXPECT_EQ(p.myBulletValue, 2);
}

TEST_F(PlayerFixture, TheFightLevelStartsAtZeroWithANarrowClamp) {
  store.SetInt(UpgradeLevel(2), 5);
  auto& levels = Add<Core::LevelManager>("LevelManager");
  levels.isFightLevel = true;
  // The level manager's own start would build a level; only its flag matters here.
  levels.SetEnabled(false);
  PlayerController& p = SpawnPlayer();
  Step();
  EXPECT_EQ(p.myValue, 0);
  EXPECT_FLOAT_EQ(movement().swipeClamp, 0.8f);
}

struct GateCase {
  const char* type;
  float amount;
  float fireRateBefore;
  float rangeBefore;
  float fireRate;
  float range;
};

class GatePowers : public PlayerFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GatePowers, MoveFireRateAndRangeWithinTheirLimits) {
  const GateCase& c = GetParam();
  PlayerController& p = SpawnPlayer();
  Step();
  p.fireRate = c.fireRateBefore;
  p.range = c.rangeBefore;
  p.SetStatus(c.amount, c.type);
  EXPECT_NEAR(p.fireRate, c.fireRate, 1e-5f);
  EXPECT_NEAR(p.range, c.range, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Player, GatePowers,
                         ::testing::Values(GateCase{"fire rate", 20.f, 0.5f, 1.5f, 0.25f, 1.5f},
                                           GateCase{"fire rate", 20.f, 0.3f, 1.5f, 0.05f, 1.5f},
                                           GateCase{"fire rate", -500.f, 0.3f, 1.5f, 2.f, 1.5f},
                                           GateCase{"range", 50.f, 0.3f, 1.5f, 0.3f, 2.f},
                                           GateCase{"range", 1000.f, 0.3f, 1.5f, 0.3f, 5.f},
                                           GateCase{"range", -1000.f, 0.3f, 1.5f, 0.3f, 0.4f},
                                           // any other power only applies the limits
                                           GateCase{"speed", 50.f, -0.1f, 7.5f, 0.05f, 5.f}));

// --- the run ---

TEST_F(PlayerFixture, RunsForwardAtSpeedTimesThePhysicsStepOnlyWhilePlaying) {
  PlayerController& p = SpawnPlayer();
  Run(1.0, kFrame);
  EXPECT_FLOAT_EQ(p.transform().position().z, 0.f) << "PreGame: the player stands";
  data->SetGameState(Core::GameStates::OnGame);
  Run(1.0, kFrame);
  // 150 × 0.02 = 3 units a second (the first frame only sets the velocity).
  EXPECT_NEAR(p.transform().position().z, 3.f, 0.1f);
  p.isJumpState = true;
  movement().rb->velocity = glm::vec3(0.f);
  const float z = p.transform().position().z;
  Run(0.5, kFrame);
  EXPECT_FLOAT_EQ(p.transform().position().z, z) << "a jump owns the position";
}

TEST_F(PlayerFixture, FiresAtOnceThenEveryFireRateAndKeepsTheRhythmThroughJumps) {
  PlayerController& p = SpawnPlayer();
  Step();
  p.fireRate = 0.25f;
  p.range = 5.f;
  Play();
  EXPECT_EQ(shots, 1) << "first shot at once";
  RunShots(0.25);
  EXPECT_EQ(shots, 2);
  // A jump from 0.3 s to 0.8 s: the shots at 0.5 and 0.75 are left out ...
  RunShots(0.0625);
  p.isJumpState = true;
  RunShots(0.5);
  EXPECT_EQ(shots, 2);
  p.isJumpState = false;
  // ... and the loop fires again at 1.0 s, still on its 0.25 s beat.
  RunShots(0.1875 - kFrame);
  EXPECT_EQ(shots, 2);
  RunShots(kFrame);
  EXPECT_EQ(shots, 3);
  p.isPipeState = true;
  RunShots(0.5);
  EXPECT_EQ(shots, 3) << "nor in a pipe";
}

TEST_F(PlayerFixture, AGateChangesTheDelayFromTheNextWait) {
  PlayerController& p = SpawnPlayer();
  Step();
  p.fireRate = 0.5f;
  p.range = 5.f;
  Play();
  RunShots(0.125);
  p.fireRate = 0.25f;  // the current wait of 0.5 s runs on
  RunShots(0.25);
  EXPECT_EQ(shots, 1);
  RunShots(0.125);
  EXPECT_EQ(shots, 2) << "at 0.5 s";
  RunShots(0.25);
  EXPECT_EQ(shots, 3) << "then every 0.25 s";
}

TEST_F(PlayerFixture, MultishotFiresEveryTenthOfASecondDriftingLeftThenRight) {
  PlayerController& p = SpawnPlayer();
  Step();
  data->isMultiShotEnabled = true;
  Play();
  EXPECT_FLOAT_EQ(p.fireRate, 0.1f);
  RunShots(0.33);  // shots at 0, 7, 14 and 21 frames: a wait ends on a whole frame
  ASSERT_EQ(shots, 4);
  const std::vector<Scripts::Main::ProjectileController*> fired = Projectiles();
  ASSERT_EQ(fired.size(), 4u);
  const float expected[] = {-0.06f, 0.06f, -0.06f, 0.06f};
  for (size_t i = 0; i < fired.size(); ++i) EXPECT_FLOAT_EQ(fired[i]->way, expected[i]) << i;
  const float spawnX = p.spawnPoint->transform().position().x;
  EXPECT_LT(fired[0]->transform().position().x, spawnX - 0.05f);
  EXPECT_GT(fired[1]->transform().position().x, spawnX + 0.05f);
  // A later gate still changes the delay.
  p.SetStatus(4.f, "fire rate");
  EXPECT_FLOAT_EQ(p.fireRate, 0.05f);
}

TEST_F(PlayerFixture, WithoutMultishotShotsFlyStraight) {
  PlayerController& p = SpawnPlayer();
  Step();
  p.fireRate = 0.25f;
  Play();
  RunShots(0.5);
  ASSERT_EQ(shots, 3);
  for (auto* shot : Projectiles()) {
    EXPECT_FLOAT_EQ(shot->way, 0.f);
    EXPECT_FLOAT_EQ(shot->transform().position().x, p.spawnPoint->transform().position().x);
  }
}

TEST_F(PlayerFixture, PastAComboFinishLineEveryShotCostsOneDownToNothingAndThenTheRunEnds) {
  data->isHumanGunLevelEndActive = true;
  PlayerController& p = SpawnPlayer();
  Step();
  p.myValue = 2;
  p.fireRate = 0.25f;
  p.isInFinish = true;
  Play();
  EXPECT_EQ(p.myValue, 1);
  RunShots(0.25);
  EXPECT_EQ(p.myValue, 0) << "spent, never owed";
  EXPECT_FALSE(p._isFailed);
  EXPECT_FALSE(world.sequences.IsRunning(p._fireCor)) << "nothing left to spend: the run ended at the second shot";
  const int fired = shots;
  RunShots(1.0);
  EXPECT_EQ(shots, fired);
  EXPECT_EQ(p.myValue, 0);
}

TEST_F(PlayerFixture, PastTheLineOfAGateStageFinishShotsCostNothingAndRollingBackStartsNone) {
  // A roll finisher met past the line once restarted the shots there, and each cost one.
  PlayerController& p = SpawnPlayer();
  Step();
  p.myValue = 2;
  p.isInFinish = true;
  Play();
  RunShots(1.0);
  EXPECT_EQ(p.myValue, 2);
  p.StopFire();
  p.Evolve2Roll();
  RunShots(0.1);
  p.Evolve2Roll();  // the finisher
  const int fired = shots;
  RunShots(1.0);
  EXPECT_EQ(shots, fired) << "no shots past the line of a gate-stage finish";
  EXPECT_EQ(p.myValue, 2);
}

TEST_F(PlayerFixture, ClubGateFinishesDoNotChargeForShots) {
  SetRemote(R"({"LevelEndBlock_Gate_Status": "true"})");
  PlayerController& p = SpawnPlayer();
  Step();
  p.myValue = 2;
  p.isInFinish = true;
  Play();
  RunShots(1.0);
  EXPECT_EQ(p.myValue, 2);
}

// --- roll mode ---

TEST_F(PlayerFixture, KeyFTogglesRollModeInTheNextFrame) {
  PlayerController& p = SpawnPlayer();
  Step();
  p.fireRate = 0.25f;
  p.range = 5.f;
  Play();
  world.input.QueueKeyDown('F');
  RunShots(kFrame);
  EXPECT_TRUE(p.isRuloActive);
  EXPECT_FALSE(p.digitsTransform->gameObject().activeSelf());
  EXPECT_TRUE(p.ruloParent->activeSelf());
  EXPECT_FALSE(p.ruloTrail->GetComponentInParent<engine::SecondaryMotion>()->enabled());
  RunShots(1.0);
  EXPECT_EQ(shots, 1) << "rolling stops the fire loop";
  EXPECT_TRUE(p.ruloTrail->GetComponentInParent<engine::SecondaryMotion>()->enabled()) << "back once stretched";
  EXPECT_LT(p.ruloParent->transform().localScale().x, 0.96f) << "the ball shrinks every physics step";

  world.input.QueueKeyUp('F');
  RunShots(kFrame);
  world.input.QueueKeyDown('F');
  RunShots(kFrame);
  EXPECT_FALSE(p.isRuloActive);
  EXPECT_TRUE(p.digitsTransform->gameObject().activeSelf());
  EXPECT_FALSE(p.ruloParent->activeSelf());
  EXPECT_EQ(shots, 2) << "leaving roll mode fires again at once";
}

struct TurnCase {
  float xVal;
  float yaw;  // degrees, [0, 360)
};

class RollTurn : public PlayerFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RollTurn, FacesTheSteeringSideOnlyBeyondOnePixel) {
  PlayerController& p = SpawnPlayer();
  Step();
  p.Evolve2Roll();
  p.SetTurnRotation(GetParam().xVal);
  Run(0.25, kFrame);
  EXPECT_NEAR(p.ruloParent->transform().eulerAngles().y, GetParam().yaw, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Player, RollTurn,
                         ::testing::Values(TurnCase{1.f, 0.f}, TurnCase{-1.f, 0.f}, TurnCase{0.f, 0.f},
                                           TurnCase{2.f, 54.4623f}, TurnCase{-30.f, 305.5377f}));

TEST_F(PlayerFixture, TurnsTheBallOnlyInRollMode) {
  PlayerController& p = SpawnPlayer();
  Step();
  p.SetTurnRotation(30.f);
  Run(0.25, kFrame);
  EXPECT_NEAR(p.ruloParent->transform().eulerAngles().y, 0.f, 1e-4f);
}

// --- small operations ---

TEST_F(PlayerFixture, HitVibrationsKeepTheirDistanceAndTheOpponentNeverVibrates) {
  PlayerController& p = SpawnPlayer();
  Step();
  const int before = haptics();
  p.vibrationTimer = 0.25f;
  p.SetProjectileHaptic();
  p.SetProjectileHaptic();
  EXPECT_EQ(haptics(), before + 1);
  Run(0.125, kFrame);
  p.SetProjectileHaptic();
  EXPECT_EQ(haptics(), before + 1);
  Run(0.125, kFrame);
  p.SetProjectileHaptic();
  EXPECT_EQ(haptics(), before + 2);
  p.isFakePlayer = true;
  Run(1.0, kFrame);
  p.SetProjectileHaptic();
  EXPECT_EQ(haptics(), before + 2);
}

TEST_F(PlayerFixture, IncreaseValueRedrawsAndPunchesTheBody) {
  PlayerController& p = SpawnPlayer();
  Step();
  p.IncreaseValue(125);
  EXPECT_EQ(p.myValue, 125);
  EXPECT_EQ(p.activeDigitCount, 4) << "125$";
  Run(0.1, kFrame);
  EXPECT_NE(body().localScale(), glm::vec3(1.f)) << "punching";
  Run(0.2, kFrame);
  EXPECT_EQ(body().localScale(), glm::vec3(1.f));
}

TEST_F(PlayerFixture, TrailZeroHidesEveryTrailAndOthersTakeTheirTexture) {
  data->trailTextures = {"TrailBlue", "TrailFire"};
  PlayerController& p = SpawnPlayer();
  Step();
  p.UpdateTrails(2);
  for (engine::GameObject* parent : p.trailParents) {
    engine::GameObject& trail = parent->transform().GetChild(0)->gameObject();
    EXPECT_TRUE(trail.activeSelf());
    EXPECT_EQ(trail.GetComponent<engine::TrailRenderer>()->mainTexture.name, "TrailFire");
  }
  p.UpdateTrails(0);
  for (engine::GameObject* parent : p.trailParents)
    EXPECT_FALSE(parent->transform().GetChild(0)->gameObject().activeSelf());
}

TEST_F(PlayerFixture, ShopTrailPreviewsStreakBehindAndTrailZeroOnlyClears) {
  data->trailTextures = {"TrailBlue"};
  PlayerController& p = SpawnPlayer();
  Step();
  p.SetShopTrails(true, 1);
  ASSERT_EQ(p.tmpTrailList.size(), p.trailParents.size());
  Run(0.25, kFrame);
  const glm::vec3 marker = p.trailParents[0]->transform().GetChild(1)->position();
  engine::GameObject* clone = p.tmpTrailList[0].get();
  ASSERT_NE(clone, nullptr);
  EXPECT_NEAR(clone->transform().position().z, marker.z - 2.f, 1e-4f);
  EXPECT_EQ(clone->GetComponent<engine::TrailRenderer>()->mainTexture.name, "TrailBlue");
  p.SetShopTrails(true, 0);
  EXPECT_TRUE(p.tmpTrailList.empty());
  Step();
  EXPECT_EQ(world.scene.Find(art::kTrailPreviewTemplateName), nullptr);
}

}  // namespace
}  // namespace Kavrin::Testing
