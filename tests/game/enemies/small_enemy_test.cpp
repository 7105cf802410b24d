// Small enemies: hits and the meshes-only redraw, the sideways drift in the stack, the bob,
// the run that a number in the stack survives, and the parameter record.
#include "tests/game/enemies/extra_enemy_fixture.h"

#include "level_objects/enemies/small_enemy_controller.h"
#include "player/projectiles/number_stack_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Kavrin::Testing {
namespace {

using Scripts::Main::NumberStackController;
using Scripts::Main::SmallEnemyController;

// Spawns small enemies alone, in a stack or on the running template, and drives them by direct
// calls and by frames. Digits and value are checked apart, because a hit always counts here while
// its redraw can be held back. Movement depends on isInTheStack: a stacked number drifts towards
// the follow target plus its own firstXValue, and it also outlives the end of its run. Tests that
// need a stack must spawn the number first and then hand it to StackAt.
class SmallEnemyTest : public ExtraEnemyFixture {
 protected:
  // The value is set before the first frame, so the digits drawn at the start already show it.
  SmallEnemyController& Small(int value, const char* templateName = art::kSmallEnemyTemplate) {
    return SpawnIn<SmallEnemyController>(templateName, [value](SmallEnemyController& s) { s.myValue() = value; });
  }
  // A stack whose follow target stands at x = `targetX`, holding `number` with `firstX`.
  NumberStackController& StackAt(float targetX, SmallEnemyController& number, float firstX) {
    auto& stack = Add<NumberStackController>("stack");
    engine::GameObject& follow = world.scene.CreateObject("followTarget", &stack.transform());
    follow.transform().SetPosition({targetX, 0.f, 0.f});
    stack.followTarget = &follow.transform();
    number.transform().SetParent(&stack.transform(), true);
    // The number's place is the target's x plus this offset: a target at 3 with 0.25 gives 3.25.
    number.firstXValue = firstX;
    number.isInTheStack = true;
    return stack;
  }
};

TEST_F(SmallEnemyTest, HitsAddAndRedrawTheMeshesOnly) {
  SmallEnemyController& small = Small(-7);
  EXPECT_EQ(Shown(small), "-7$");
  // Kept from the negative start. The hit below turns −7 into 8, and the renderers must still
  // carry this material although the sign has changed.
  const std::string material = small.DigitRenderers.front()->sharedMaterial();
  // Lets time pass since the first drawing, so the next hit may redraw.
  Step();
  small.IncreaseMyValue(15);
  EXPECT_EQ(small.myValue(), 8);
  EXPECT_EQ(Shown(small), "8$");
  for (const auto* renderer : small.DigitRenderers) EXPECT_EQ(renderer->sharedMaterial(), material);
  small.IncreaseMyValue(1);  // the same instant: the value counts, the drawing waits
  EXPECT_EQ(small.myValue(), 9);
  EXPECT_EQ(Shown(small), "8$");
}

TEST_F(SmallEnemyTest, PreviewDrawsWithTheMaterialsOfItsSign) {
  SmallEnemyController& small = Small(-3);
  small.PreviewMeshNumber();
  // The minus takes slot 0, so slot 1 shows the 3 and must use entry 3 of the negative materials.
  EXPECT_EQ(small.DigitRenderers[1]->sharedMaterial(), data->EnemyData.negativeDigitMaterial[3]);
}

TEST_F(SmallEnemyTest, InTheStackDriftsSidewaysAtTwoUnitsASecondAtMost) {
  SmallEnemyController& small = Small(4);
  StackAt(3.f, small, 0.25f);  // 3.25 units away
  float x = small.transform().position().x;
  // At two units a second, 3.25 units take 1.625 s, or about 98 frames of 1/60 s, so 120 frames
  // are enough to arrive and then stay put.
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    const float now = small.transform().position().x;
    // One frame may cover at most 2/60 of a unit; the small extra allows for float rounding.
    EXPECT_LE(now - x, 2.f / 60.f + 1e-5f) << frame;
    EXPECT_LE(now, 3.25f + 1e-5f) << "never past its place";
    x = now;
  }
  EXPECT_NEAR(x, 3.25f, 1e-4f) << "arrived within two seconds";
  const glm::vec3 p = small.transform().position();
  EXPECT_FLOAT_EQ(p.y, 0.f);
  EXPECT_FLOAT_EQ(p.z, 0.f);
}

TEST_F(SmallEnemyTest, OutOfTheStackItStaysWhereItIs) {
  SmallEnemyController& small = Small(4);
  StackAt(3.f, small, 0.f);
  // Parent and follow target stay in place, so the flag alone must stop the drift towards x = 3.
  small.isInTheStack = false;
  Run(1.0, 1.0 / 60.0);
  EXPECT_FLOAT_EQ(small.transform().position().x, 0.f);
}

TEST_F(SmallEnemyTest, BounceBobsAQuarterUpAndDownForEver) {
  SmallEnemyController& small = Small(4);
  const float y0 = small.transform().localPosition().y;
  small.Bounce();
  // Start beyond any height reached, so the first sampled frame sets both.
  float low = 1e9f, high = -1e9f;
  Run(0.25, 1.0 / 60.0);
  EXPECT_NEAR(small.transform().localPosition().y, y0, 0.02f) << "still during the delay";
  // Sampling begins only after the quarter second of delay and lasts three seconds, so the
  // extremes come from the movement itself.
  for (int frame = 0; frame < 180; ++frame) {
    Step();
    low = std::min(low, small.transform().localPosition().y);
    high = std::max(high, small.transform().localPosition().y);
  }
  EXPECT_NEAR(low, y0, 0.02f);
  EXPECT_NEAR(high, y0 + 0.25f, 0.02f);
  EXPECT_TRUE(world.tweens.IsTweening(small.gameObject())) << "for ever";
}

TEST_F(SmallEnemyTest, RunEndsHiddenUnlessTheNumberWasStacked) {
  SmallEnemyController& loose = Small(4, art::kSmallEnemyRunningTemplate);
  SmallEnemyController& stacked = Small(4, art::kSmallEnemyRunningTemplate);
  // The run moves this parent, not the number, so the distance is read here.
  engine::Transform& container = *loose.transform().parent();
  data->SetGameState(Core::GameStates::OnGame);
  Step();
  EXPECT_FALSE(loose.canMove);
  // Stacked only once the run is under way. The flag was still false at the run's start, so the
  // number survives only if its stacking is taken into account later.
  StackAt(0.f, stacked, 0.f);
  Run(41.0);
  EXPECT_NEAR(container.position().z, SmallEnemyController::kRunDistance, 1e-3f);
  EXPECT_FALSE(loose.gameObject().activeSelf());
  EXPECT_TRUE(stacked.gameObject().activeSelf()) << "rides on in the stack";
}

TEST_F(SmallEnemyTest, RecordHoldsTheValueOnly) {
  SmallEnemyController& small = Small(4);
  // Changed after the start, so the record must hold the current value and not the one it was
  // spawned with.
  small.myValue() = -12;
  const std::string json = small.SaveParameters();
  EXPECT_NE(json.find("\"myValue\": -12"), std::string::npos) << json;
  SmallEnemyController& other = Small(0);
  other.LoadParameters(json);
  EXPECT_EQ(other.myValue(), -12);
  // The text value must be refused without resetting the number, so −12 from the load before has
  // to remain.
  other.LoadParameters(R"({"myValue": "many"})");
  EXPECT_EQ(other.myValue(), -12) << "a wrong type changes nothing";
}

}  // namespace
}  // namespace Kavrin::Testing
