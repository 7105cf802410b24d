// Enemy numbers: projectile damage and the finish-line rule, the redraw and shake throttles,
// collection, the forward run, the pipe ride, the parameter record and the templates.
#include "tests/game/enemies/enemy_fixture.h"

#include "core/level_data/i_level_object.h"
#include "level_objects/props/pipe_controller.h"
#include "player/animator.h"

#include "engine/core/json.h"
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kavrin::Testing {
namespace {

using Scripts::Main::Animator;

// The tests put enemies from the templates through hits, collection, a forward run and a pipe
// ride, and compare the value, the drawn digits and the object tree after set amounts of simulated
// time. A value given at spawn is in place for the first draw. Most sequences rest on timing: a
// hit changes the value at once, while the redraw and the shake each have their own interval, so
// the steps between hits decide what is visible.
class EnemyNumberTest : public EnemyFixture {
 protected:
  Enemy& SpawnWithValue(std::string_view templateName, int value) {
    return Spawn(templateName, [value](Enemy& enemy) { enemy.myValue() = value; });
  }
  // The animator is used without a null check, so this suits enemies whose template has one among
  // its children.
  static std::string AnimatorState(const Enemy& enemy) {
    return enemy.gameObject().GetComponentInChildren<Animator>()->state;
  }
};

TEST_F(EnemyNumberTest, ProjectileDamageRaisesTheValueAndRedraws) {
  Enemy& enemy = SpawnWithValue("EnemyNumber", -25);
  EXPECT_EQ(Shown(enemy), "-25$");
  Step();
  ProjectileHit(enemy, 3);
  EXPECT_EQ(enemy.myValue(), -22);
  EXPECT_EQ(Shown(enemy), "-22$");
  Step();
  ProjectileHit(enemy, 30);
  EXPECT_EQ(Shown(enemy), "8$");  // an ordinary enemy crosses zero and stays
  EXPECT_FALSE(enemy.gameObject().destroyed());
}

TEST_F(EnemyNumberTest, FinishLineNumberGoesAtZeroOrMore) {
  struct Case {
    int value;
    int damage;
    bool removed;
    const char* shown;
  };
  // The sums are 0, -1 and 95. The text is checked before the step, while a removed enemy still
  // exists, so it shows the final value even for those that go.
  const Case cases[] = {{-30, 30, true, "0$"}, {-31, 30, false, "-1$"}, {-5, 100, true, "95$"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Enemy& enemy = SpawnWithValue("EnemyNumberFinishLine", c.value);
    engine::ObjectRef self(&enemy.gameObject());
    engine::ObjectRef container(&enemy.transform().parent()->gameObject());
    Step();
    ProjectileHit(enemy, c.damage);
    EXPECT_EQ(Shown(enemy), c.shown);
    Step();  // destruction takes effect at the end of the frame
    EXPECT_EQ(static_cast<bool>(self), !c.removed);
    EXPECT_TRUE(container);  // the container and its shield stay
  }
}

TEST_F(EnemyNumberTest, SecondChangeWithinTheThrottleWaitsForTheNextDraw) {
  Enemy& enemy = SpawnWithValue("EnemyNumber", -10);
  EXPECT_EQ(Shown(enemy), "-10$");  // the first draw is never throttled
  Step();                           // 1/60 s > 0.015 s
  enemy.IncreaseMyValue(3);
  EXPECT_EQ(Shown(enemy), "-7$");
  enemy.IncreaseMyValue(3);  // same instant: dropped, the value itself is current
  EXPECT_EQ(enemy.myValue(), -4);
  EXPECT_EQ(Shown(enemy), "-7$");
  Step();  // time alone redraws nothing
  EXPECT_EQ(Shown(enemy), "-7$");
  // The text jumps from -7 to -3 because this draw also brings in the 3 that the throttle kept off
  // the screen.
  enemy.IncreaseMyValue(1);
  EXPECT_EQ(Shown(enemy), "-3$");
}

TEST_F(EnemyNumberTest, OtherPartsSetTheValueThroughThePropertyAndRedraw) {
  Enemy& enemy = SpawnWithValue("EnemyNumber", 1);
  // Moves past the throttle window opened by the first draw; without it SetMeshNumber could be
  // dropped and the text would stay at 1.
  Step();
  enemy.myValue() = 40;
  enemy.SetMeshNumber();
  EXPECT_EQ(enemy.Data.myValue, 40);
  EXPECT_EQ(Shown(enemy), "40$");
}

// The parameter is true for Android, which has its own shake rate.
class EnemyShakeTest : public EnemyNumberTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EnemyShakeTest, ShakesAtMostOncePerShakeRate) {
  const bool android = GetParam();
  // The rates and the platform are set before the spawn because the enemy already holds its
  // shakeRate when the spawn returns.
  SetRemote(R"({"Shake_Rate": 0.4, "Shake_Rate_DRD": 0.7})");
  context.isAndroid = android;
  const float rate = android ? 0.7f : 0.4f;
  Enemy& enemy = SpawnWithValue("EnemyNumber", -50);
  EXPECT_FLOAT_EQ(enemy.shakeRate, rate);
  // A full interval must pass first, so that the first hit is allowed to shake.
  Run(rate, 1.0 / 60.0);
  enemy.IncreaseMyValue(1);
  const engine::TweenHandle first = enemy.punchTween;
  EXPECT_TRUE(first.IsActive());
  EXPECT_EQ(enemy.shakingTimer, 0.f);
  // Stops 0.1 s short of the interval, at 0.3 s or 0.6 s after the shake.
  Run(rate - 0.1f, 1.0 / 60.0);
  enemy.IncreaseMyValue(1);  // inside the interval: dropped, not queued
  EXPECT_EQ(enemy.punchTween, first);
  // Brings the total to 0.05 s past the interval measured from the first shake. The dropped hit
  // did not restart the timer, or this would be too short.
  Run(0.15, 1.0 / 60.0);
  enemy.IncreaseMyValue(1);
  EXPECT_NE(enemy.punchTween, first);
  EXPECT_EQ(enemy.myValue(), -47);  // every hit counted
  Run(0.5, 1.0 / 60.0);
  EXPECT_EQ(enemy.transform().localScale(), enemy._initializedScale);  // a punch ends where it began
}

INSTANTIATE_TEST_SUITE_P(ByPlatform, EnemyShakeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Android") : std::string("Elsewhere");
                         });

TEST_F(EnemyNumberTest, CollectShrinksIntoThePlayerAndHides) {
  Enemy& enemy = SpawnWithValue("EnemyNumber", 7);
  engine::GameObject& body = world.scene.CreateObject("body");
  body.transform().SetLocalPosition({0.f, 0.f, 5.f});
  enemy.transform().SetParent(&body.transform());  // the player adopts it first
  enemy.Collect();
  EXPECT_TRUE(enemy._isCollected);
  EXPECT_FALSE(enemy.gameObject().GetComponent<engine::BoxCollider>()->enabled());
  Run(0.21, 1.0 / 60.0);
  // Local to the body, so the body's z of 5 plays no part in the expected numbers.
  const glm::vec3 p = enemy.transform().localPosition();
  EXPECT_NEAR(p.x, 0.f, 1e-5f);
  EXPECT_GE(p.y, 0.25f - 1e-4f);  // reached, and the lift to 0.45 has begun
  EXPECT_LT(p.y, Enemy::kCollectedLiftY);
  EXPECT_NEAR(p.z, -0.2f, 1e-5f);
  EXPECT_EQ(enemy.transform().localScale(), glm::vec3(0.f));
  EXPECT_FALSE(enemy.gameObject().activeSelf());
  EXPECT_FALSE(enemy.shield->activeSelf());
  // The lift finishes although the object is already inactive, so hiding the enemy does not stop
  // its tweens.
  Run(0.25, 1.0 / 60.0);
  EXPECT_FLOAT_EQ(enemy.transform().localPosition().y, Enemy::kCollectedLiftY);
}

TEST_F(EnemyNumberTest, RunsSixtyUnitsAheadOnceAfterPlayStarts) {
  Enemy& enemy = Spawn("EnemyNumberRunning", [](Enemy& e) {
    e.transform().parent()->SetLocalPosition({1.f, 0.f, 10.f});
  });
  // The run moves the container and the enemy goes with it, so positions are set and read there.
  engine::Transform& container = *enemy.transform().parent();
  EXPECT_TRUE(enemy.isMoving());
  Run(1.0, 1.0 / 60.0);  // not while the level waits for the play button
  EXPECT_TRUE(enemy.canMove());
  EXPECT_EQ(container.position(), glm::vec3(1.f, 0.f, 10.f));
  data->SetGameState(Core::GameStates::OnGame);
  Step();
  // canMove is used up by the start, which keeps the run from starting again, while isMoving stays
  // set.
  EXPECT_FALSE(enemy.canMove());
  EXPECT_TRUE(enemy.isMoving());
  EXPECT_EQ(AnimatorState(enemy), "run2");
  Run(20.0);
  EXPECT_GT(container.position().z, 10.f);
  EXPECT_TRUE(enemy.gameObject().activeSelf());
  // Together with the first 20 s this outlasts the run: 10 + 60 = 70, where the enemy and its
  // shield are hidden.
  Run(20.25);
  EXPECT_NEAR(container.position().z, 70.f, 1e-3f);
  EXPECT_FALSE(enemy.gameObject().activeSelf());
  EXPECT_FALSE(enemy.shield->activeSelf());
}

TEST_F(EnemyNumberTest, PipeRideTumblesTheDigitsAndShieldsTheValue) {
  Enemy& enemy = SpawnWithValue("EnemyNumberRunning", -12);
  enemy.transform().parent()->SetLocalPosition({0.f, 0.f, 10.f});
  engine::GameObject& pipeObject = world.scene.CreateObject("pipe");
  auto& pipe = pipeObject.AddComponent<PipeController>();
  // With the path 0.5 lower, the enemy goes from (0, 0, 10) to (0, 0.5, 12), about 2.06 units, and
  // then 8 more to z = 20.
  pipe.followPosses = {{0.f, 1.f, 12.f}, {0.f, 1.f, 20.f}};
  engine::GameObject& entrance = world.scene.CreateObject("entrance", &pipeObject.transform());
  entrance.SetTag("Pipe");
  auto& trigger = entrance.AddComponent<engine::BoxCollider>();
  trigger.SetTrigger(true);
  Step();
  // The slot positions are noted before the ride, which moves every slot to kPipeSlotX, so that
  // their return can be checked.
  std::vector<float> slotX;
  for (auto* slot : enemy.DigitTransforms) slotX.push_back(slot->localPosition().x);

  // The trigger is handed over directly, so the test needs no physical contact with the entrance.
  enemy.OnTriggerEnter(trigger);
  EXPECT_TRUE(enemy.isInsidePipe);
  Run(0.5, 1.0 / 60.0);
  ProjectileHit(enemy, 10);  // projectiles pass it by
  EXPECT_EQ(enemy.myValue(), -12);
  for (auto* slot : enemy.DigitTransforms) EXPECT_FLOAT_EQ(slot->localPosition().x, Enemy::kPipeSlotX);
  // Path 0.5 below the pipe: about 10.06 units at 8 units a second.
  Run(0.9, 1.0 / 60.0);
  // At 8 units a second the 10.06 units take about 1.26 s, and 1.4 s have passed.
  EXPECT_FALSE(enemy.isInsidePipe);
  EXPECT_EQ(AnimatorState(enemy), "idle3_dance1");
  // The z of the last path point, from which the forward move after the pipe is measured.
  const float leftAtZ = 20.f;
  Run(0.3, 1.0 / 60.0);
  for (size_t j = 0; j < slotX.size(); ++j) {
    EXPECT_NEAR(enemy.DigitTransforms[j]->localPosition().x, slotX[j], 1e-5f);
    EXPECT_EQ(enemy.DigitTransforms[j]->localPosition().y, 0.5f);
    // A quaternion and its negative are the same rotation, so w near 1 or -1 both mean that the
    // slot is upright again.
    EXPECT_NEAR(std::abs(enemy.DigitTransforms[j]->localRotation().w), 1.f, 1e-4f);
  }
  Run(2.5, 1.0 / 60.0);
  EXPECT_EQ(AnimatorState(enemy), "sprint");
  EXPECT_NEAR(enemy.transform().position().y, 0.f, 1e-4f);
  EXPECT_NEAR(enemy.transform().position().z, leftAtZ + Enemy::kAfterPipeForward, 0.05f);
  // The ride is over, so the same hit that was ignored inside now counts: -12 + 10 = -2.
  ProjectileHit(enemy, 10);
  EXPECT_EQ(enemy.myValue(), -2);
}

TEST_F(EnemyNumberTest, ParameterRecordInFieldOrder) {
  // The text is loaded during the spawn, so canMove is already set when the enemy starts. The
  // unknown key is passed over without an error.
  Enemy& enemy = Spawn("EnemyNumberShield",
                       [](Enemy& e) { e.LoadParameters(R"({"myValue": -40, "canMove": true, "unknown": 3})"); });
  // Fields the text does not name keep the template's values.
  EXPECT_TRUE(enemy.isArmored());
  EXPECT_EQ(enemy.hitRequiredToBreakShield(), art::kArmoredHitsToBreak);
  EXPECT_EQ(enemy.myValue(), -40);
  EXPECT_TRUE(enemy.isMoving());  // canMove at the start

  const std::string text = enemy.SaveParameters();
  size_t previous = 0;
  for (const char* key : {"myValue", "canMove", "isMoving", "isLastInLevel", "isFinishlineNumber", "isArmored",
                          "isSmallNumber", "hitRequiredToBreakShield"}) {
    const size_t at = text.find('"' + std::string(key) + '"');
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_GT(at, previous) << key << " out of declaration order";
    previous = at;
  }
  const engine::Json saved = engine::ParseJson(text).value();
  // The order check would miss a field added to the record; the count catches it.
  EXPECT_EQ(saved.size(), 8u);
  EXPECT_EQ(saved["myValue"], -40);
  EXPECT_EQ(saved["isArmored"], true);

  // The copy comes from the plain template, so equal data shows that the text carries the armour
  // fields as well as the value.
  Enemy& copy = Spawn("EnemyNumber", [&](Enemy& e) { e.LoadParameters(enemy.SaveParameters()); });
  EXPECT_EQ(copy.Data, enemy.Data);
}

TEST_F(EnemyNumberTest, EveryTemplateHasTheLayoutTheContactsRelyOn) {
  struct Case {
    const char* name;
    bool canMove, armoured, finishLine, small;
  };
  const Case cases[] = {
      {"EnemyNumber", false, false, false, false},      {"EnemyNumberRunning", true, false, false, false},
      {"EnemyNumberShield", false, true, false, false}, {"EnemyNumberFinishLine", false, false, true, false},
      {"EnemyNumberSmall", false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enemy& enemy = Spawn(c.name);
    engine::Transform& container = *enemy.transform().parent();
    EXPECT_EQ(container.GetChild(0), &enemy.transform());
    // A search from the container must reach the enemy itself as the level object. The cast gives
    // the address of its interface part, which is what the search returns.
    EXPECT_EQ(container.gameObject().GetComponentInChildren<Tools::LevelEditor::Independent::ILevelObject>(),
              static_cast<Tools::LevelEditor::Independent::ILevelObject*>(&enemy));
    EXPECT_EQ(enemy.gameObject().tag(), "EnemyNumber");
    EXPECT_TRUE(enemy.gameObject().GetComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_TRUE(enemy.gameObject().GetComponent<engine::Rigidbody>()->isKinematic);
    engine::GameObject& shield = *enemy.shield.get();
    EXPECT_EQ(shield.tag(), "Shield");
    // How the player tells an armoured enemy's shield from any other.
    EXPECT_NE(shield.transform().parent()->GetChild(0)->gameObject().GetComponent<Enemy>(), nullptr);
    EXPECT_EQ(shield.activeSelf(), c.armoured);
    EXPECT_EQ(enemy.shieldPieces.size(), 20u);
    EXPECT_EQ(enemy.Digits.size(), static_cast<size_t>(art::kEnemyDigitSlots));
    EXPECT_EQ(enemy.canMove(), c.canMove);
    EXPECT_EQ(enemy.isFinishlineNumber(), c.finishLine);
    // The small template is scaled on the container, which leaves the enemy's own scale out of it.
    EXPECT_EQ(container.localScale(), glm::vec3(c.small ? 0.75f : 1.f));
    EXPECT_EQ(Shown(enemy), "-10$");
  }
}

}  // namespace
}  // namespace Kavrin::Testing
