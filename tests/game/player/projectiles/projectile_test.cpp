// Shots: they live `range` seconds and go back to their pool to be used again, carry the
// bullet value (3 less after a revive), and on contact act by the other collider's tag.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/physics.h"
#include "engine/render/presentation.h"
#include "level_objects/blocks/in_game_block_handler.h"
#include "level_objects/enemies/enemy_mux_controller.h"
#include "level_objects/enemies/enemy_number_controller.h"
#include "level_objects/enemies/mortar_controller.h"
#include "level_objects/enemies/small_enemy_controller.h"
#include "level_objects/finish/block_handler.h"
#include "player/projectiles/projectile_controller.h"
#include "tests/game/player/player_fixture.h"

namespace Kavrin::Testing {
namespace {

using Scripts::Main::ProjectileController;

// Brings the player into a running level before each test, so that haptics counted later belong to
// the shots. Tests then fire either a single shot with FireOne or a steady stream with Play, and
// follow a shot by whether its pooled object is still spawned.
class ShotTest : public PlayerFixture {
 protected:
  ShotTest() {
    SpawnPlayer();
    Step();
    data->SetGameState(Core::GameStates::OnGame);  // the run's own haptic comes first
    Run(0.5, kFrame);                              // past the first hit-vibration interval
  }
  // One shot, then the loop stops.
  ProjectileController& FireOne() {
    // Play brings a shot at once, so stopping right after it leaves just that one, the last in the
    // list. It can be called again for another shot.
    Play();
    player().StopFire();
    return *Projectiles().back();
  }
  [[nodiscard]] bool InFlight(const ProjectileController& shot) const {
    // A returned shot's object lives on in the pool, so the reference stays usable. Once the pool
    // hands the object out again it reads as in flight, so ask before a later shot can take it.
    return world.pools.IsSpawned(shot.gameObject());
  }
  // A box across the shot's path, ahead of the running player, tagged `tag`.
  engine::GameObject& Target(const std::string& tag) {
    engine::GameObject& target = world.scene.CreateObject("target");
    target.SetTag(tag);
    target.transform().SetPosition(kTargetAt);
    // The box is raised by half its height, so it stands on the root's level and spans z 5.5 to
    // 6.5.
    target.AddComponent<engine::BoxCollider>(glm::vec3(1.f), glm::vec3(0.f, 0.5f, 0.f));
    return target;
  }

  static constexpr glm::vec3 kTargetAt{0.f, 0.f, 6.f};
};

TEST_F(ShotTest, LivesRangeSecondsAndIsUsedAgain) {
  player().range = 0.5f;
  player().fireRate = 0.25f;
  Play();
  ProjectileController& first = *Projectiles().front();
  EXPECT_FLOAT_EQ(first.myLifetime, 0.5f);
  // One frame short of the range the shot must still fly, and the next frame must end it, which
  // pins the lifetime to a single frame.
  RunShots(0.5 - kFrame);
  EXPECT_TRUE(InFlight(first));
  RunShots(kFrame);
  EXPECT_FALSE(InFlight(first)) << "back in the pool after its range";
  RunShots(2.0);
  // 0.5 + 2.0 = 2.5 s at one shot every 0.25 s makes 10, plus the one fired at the start.
  EXPECT_EQ(shots, 11);
  // A life of 0.5 s at 0.25 s spacing keeps two shots out, and a third when a new one is fired
  // before the oldest is back.
  EXPECT_LE(world.pools.Counts(art::kProjectileTemplateName).total(), 3) << "instances are reused";
}

TEST_F(ShotTest, CarriesTheBulletValueAndAfterAReviveThreeLess) {
  player().myBulletValue = 4;
  ProjectileController& normal = FireOne();
  EXPECT_EQ(normal.myDamage, 4);
  EXPECT_EQ(normal.text->text, "+4");
  // The flag counts when a shot is fired, so it is set between the two: 4 - 3 = 1.
  player().isUsedRevive = true;
  ProjectileController& revived = FireOne();
  EXPECT_EQ(revived.myDamage, 1);
  EXPECT_EQ(revived.text->text, "+1");
}

TEST_F(ShotTest, FliesAtBulletSpeedTimesThePhysicsStep) {
  ProjectileController& shot = FireOne();
  const float z = shot.transform().position().z;
  RunShots(0.5);
  // The speed is given per physics step of 0.02 s. At about 10 units a second, half a second
  // covers 5 units, and the tolerance allows for steps that do not line up with the frames.
  EXPECT_NEAR(shot.transform().position().z - z, art::kBulletSpeed * 0.02f * 0.5f, 0.25f);
}

TEST_F(ShotTest, ItsLabelShowsOnlyOnceClearOfTheNumberThatFiredIt) {
  ProjectileController& shot = FireOne();
  const glm::vec3 launched = shot.transform().position();
  ASSERT_NE(shot.text, nullptr);
  bool shown = false;
  for (double t = 0; t < 0.6 && InFlight(shot); t += kFrame) {
    const float flown = glm::distance(shot.transform().position(), launched);
    if (shot.text->enabled()) {
      // Checked before every frame, and in one direction only: the label may appear late but not
      // early.
      EXPECT_GE(flown, ProjectileController::kLabelClearance) << "the label stood over the number";
      shown = true;
    }
    RunShots(kFrame);
  }
  // Without this the loop would also pass for a label that stays hidden throughout.
  EXPECT_TRUE(shown) << "a shot that flies on far enough shows its value";
}

// --- contacts ---

enum class Hit { Enemy, EnemyInPipe, Mux, Small, FinishBlock, InGameBlock, Mortar, Pipe, Other };

struct HitCase {
  Hit hit;
  const char* tag;
  bool returned;
  bool vibrates;
  int valueChange;  // of what was hit, for the shot's damage of 3
};

class ShotContacts : public ShotTest, public ::testing::WithParamInterface<HitCase> {
 protected:
  ShotContacts() {
    data->EnemyData = art::MakePlaceholderCharacterData("Enemy");
    art::RegisterNumberTemplates(world.scene);
  }
  // The target of the case and a reader of its value (none: 0).
  std::function<int()> Build(const HitCase& c) {
    if (c.hit == Hit::Enemy || c.hit == Hit::EnemyInPipe) {
      // The enemy comes from its registered template with its own collider, so the case's tag goes
      // unused on this path.
      engine::GameObject* root = world.scene.Instantiate("EnemyNumber", kTargetAt, glm::quat(1.f, 0.f, 0.f, 0.f));
      auto* enemy = root->GetComponentInChildren<Scripts::Main::EnemyNumberController>();
      enemy->isInsidePipe = c.hit == Hit::EnemyInPipe;
      return [enemy] { return enemy->myValue(); };
    }
    engine::GameObject& target = Target(c.tag);
    switch (c.hit) {
      case Hit::Mux: {
        auto* mux = &target.AddComponent<Scripts::Main::EnemyMuxController>();
        // The readers hold raw pointers into the scene, so they may be called only while the
        // target exists.
        return [mux] { return static_cast<int>(mux->Data.myValue); };
      }
      case Hit::Small: {
        auto* small = &target.AddComponent<Scripts::Main::SmallEnemyController>();
        return [small] { return small->myValue(); };
      }
      case Hit::FinishBlock: target.AddComponent<SCRIPTS::MAIN::BlockHandler>(); break;
      case Hit::InGameBlock: target.AddComponent<InGameBlockHandler>(); break;
      case Hit::Mortar: target.AddComponent<MortarController>(); break;
      default: break;
    }
    return [] { return 0; };
  }
};

TEST_P(ShotContacts, ActByTheTagOfWhatTheyMeet) {
  const HitCase& c = GetParam();
  const std::function<int()> value = Build(c);
  Step();  // the targets start
  // Read after the step, because starting can set a target's value, and only the change made by
  // the hit is wanted.
  const int before = value();
  player().myBulletValue = 3;
  // Taken just before firing, so the difference counts this shot's buzz alone.
  const int haptic = haptics();
  ProjectileController& shot = FireOne();
  RunShots(0.6);  // about 3.5 units at 10 a second, and a little
  EXPECT_EQ(!InFlight(shot), c.returned);
  EXPECT_EQ(haptics() - haptic, c.vibrates ? 1 : 0);
  EXPECT_EQ(value() - before, c.valueChange);
}

// An enemy in a pipe uses up the shot and buzzes but keeps its value. Mortar and pipe swallow the
// shot without a buzz, and a tag with no rule lets it fly through.
INSTANTIATE_TEST_SUITE_P(Player, ShotContacts,
                         ::testing::Values(HitCase{Hit::Enemy, "EnemyNumber", true, true, 3},
                                           HitCase{Hit::EnemyInPipe, "EnemyNumber", true, true, 0},
                                           HitCase{Hit::Mux, "EnemyMux", true, true, 3},
                                           HitCase{Hit::Small, "SmallEnemyNumber", true, true, 3},
                                           HitCase{Hit::FinishBlock, "FinishBlock", true, true, 0},
                                           HitCase{Hit::InGameBlock, "InGameBlock", true, true, 0},
                                           HitCase{Hit::Mortar, "Mortar", true, false, 0},
                                           HitCase{Hit::Pipe, "Pipe", true, false, 0},
                                           HitCase{Hit::Other, "Multiplier", false, false, 0}));

TEST_F(ShotTest, ABonusBarrierStopsTheFiringButNotTheShotsInFlight) {
  Target("BonusBarrier");
  player().fireRate = 0.25f;
  // Long enough that the lifetime cannot end a shot here, so a missing first shot means it met the
  // barrier.
  player().range = 5.f;
  Play();
  ProjectileController& first = *Projectiles().front();
  // Shots leave at 0 and 0.25 s. The first needs about 0.35 s for the 3.5 units to the box, so at
  // 0.375 s it is gone, the second is halfway, and the third is not yet due.
  RunShots(0.375);
  ASSERT_FALSE(InFlight(first)) << "the first shot reached the barrier";
  ASSERT_EQ(shots, 2);
  ProjectileController& second = *Projectiles().back();
  EXPECT_TRUE(InFlight(second)) << "still flying";
  RunShots(1.0);
  // At this fire rate another second would have brought four more.
  EXPECT_EQ(shots, 2) << "no more shots";
}

}  // namespace
}  // namespace Kavrin::Testing
