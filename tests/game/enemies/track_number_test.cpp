// What the three kinds of track number share, checked across all of them: the shake throttle,
// a hit during the forward run (only the multiplier's run is bound to itself), a finish-line
// number destroyed mid-run, and the authoring preview with and without game data.
#include "tests/game/enemies/extra_enemy_fixture.h"

#include "level_objects/enemies/enemy_mux_controller.h"
#include "level_objects/enemies/shake_rate.h"
#include "level_objects/enemies/small_enemy_controller.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Kavrin::Testing {
namespace {

using Scripts::Main::EnemyMuxController;
using Scripts::Main::EnemyNumberController;
using Scripts::Main::SmallEnemyController;

TEST(ShakeThrottle, PassesOnceTheRateHasGoneByAndStartsAgain) {
  struct Case {
    float timer;
    float rate;
    bool passes;
    float timerAfter;
  };
  const Case cases[] = {
      {0.149f, 0.15f, false, 0.149f},  // a dropped shake leaves the timer running
      {0.15f, 0.15f, true, 0.f},       // exactly the rate is enough
      {3.f, 0.25f, true, 0.f},         // a long wait is not banked for later shakes
      {0.f, 0.f, true, 0.f},           // a zero rate never throttles
  };
  for (const Case& c : cases) {
    float timer = c.timer;
    EXPECT_EQ(PassShakeThrottle(timer, c.rate), c.passes) << c.timer << " against " << c.rate;
    EXPECT_EQ(timer, c.timerAfter) << c.timer << " against " << c.rate;
  }
}

class TrackNumberTest : public ExtraEnemyFixture {
 protected:
  template <class T>
  static std::vector<std::shared_ptr<const engine::Mesh>> SlotMeshes(const T& number) {
    std::vector<std::shared_ptr<const engine::Mesh>> meshes;
    for (const engine::MeshRenderer* slot : number.Digits) meshes.push_back(slot->mesh);
    return meshes;
  }
};

TEST_F(TrackNumberTest, AHitStopsTheMultipliersRunButNotTheOthers) {
  auto& number = SpawnIn<EnemyNumberController>("EnemyNumberRunning");
  auto& small = SpawnIn<SmallEnemyController>(art::kSmallEnemyRunningTemplate);
  auto& mux = SpawnIn<EnemyMuxController>(art::kMuxRunningTemplate);
  data->SetGameState(Core::GameStates::OnGame);
  Run(1.0);  // under way, and past the shake throttle
  number.IncreaseMyValue(1);
  small.IncreaseMyValue(1);
  mux.IncreaseMyValue(1);
  EXPECT_TRUE(number.punchTween.IsActive());
  EXPECT_TRUE(small.punchTween.IsActive());
  EXPECT_TRUE(mux.punchTween.IsActive());
  const float muxAtHit = mux.transform().position().z;
  Run(EnemyNumberController::kRunSeconds + 1.0);
  EXPECT_NEAR(number.transform().parent()->position().z, EnemyNumberController::kRunDistance, 1e-3f);
  EXPECT_NEAR(small.transform().parent()->position().z, SmallEnemyController::kRunDistance, 1e-3f);
  EXPECT_FLOAT_EQ(mux.transform().position().z, muxAtHit);
  EXPECT_FALSE(number.gameObject().activeSelf());
  EXPECT_FALSE(small.gameObject().activeSelf());
  EXPECT_TRUE(mux.gameObject().activeSelf()) << "a stopped run never ends";
}

TEST_F(TrackNumberTest, FinishLineNumberDestroyedMidRunLeavesItsContainerRunningAlone) {
  auto& number = SpawnIn<EnemyNumberController>("EnemyNumberRunning", [](EnemyNumberController& e) {
    e.myValue() = -5;
    e.isFinishlineNumber() = true;
    e.isArmored() = true;  // so the shield is shown, and would be hidden by the run's end
  });
  engine::Transform& container = *number.transform().parent();
  const engine::ObjectRef shield = number.shield;
  ASSERT_TRUE(shield && shield->activeSelf());
  data->SetGameState(Core::GameStates::OnGame);
  Run(1.0);
  const engine::ObjectRef body(&number.gameObject());
  number.IncreaseMyValue(5);
  Step();
  ASSERT_FALSE(body) << "gone the moment it reached zero";
  Run(EnemyNumberController::kRunSeconds + 1.0);
  EXPECT_NEAR(container.position().z, EnemyNumberController::kRunDistance, 1e-3f);
  EXPECT_TRUE(shield->activeSelf()) << "the run's end finds no enemy to hide";
}

TEST_F(TrackNumberTest, PreviewWithoutGameDataLogsItsCodeAndLeavesTheDigits) {
  auto& number = SpawnIn<EnemyNumberController>("EnemyNumber", [](EnemyNumberController& e) { e.myValue() = 12; });
  auto& small =
      SpawnIn<SmallEnemyController>(art::kSmallEnemyTemplate, [](SmallEnemyController& s) { s.myValue() = 34; });
  const auto numberDigits = SlotMeshes(number);
  const auto smallDigits = SlotMeshes(small);
  world.scene.Destroy(data->gameObject());
  data = nullptr;
  Step();
  number.myValue() = 56;
  small.myValue() = 78;
  engine::LogCapture log;
  number.PreviewMeshNumber();
  small.PreviewMeshNumber();
  EXPECT_EQ(log.Count("ENEMY_PREVIEW_NO_GAME_DATA"), 1);
  EXPECT_EQ(log.Count("SMALL_ENEMY_PREVIEW_NO_GAME_DATA"), 1);
  EXPECT_EQ(SlotMeshes(number), numberDigits);
  EXPECT_EQ(SlotMeshes(small), smallDigits);
}

TEST_F(TrackNumberTest, PreviewDrawsAtOnceWhateverTheThrottle) {
  auto& number = SpawnIn<EnemyNumberController>("EnemyNumber", [](EnemyNumberController& e) { e.myValue() = 12; });
  number.myValue() = -25;
  number.meshTimer = 0.f;  // just drawn
  number.SetMeshNumber();  // dropped by the throttle
  EXPECT_EQ(Shown(number), "12$");
  number.PreviewMeshNumber();
  EXPECT_EQ(Shown(number), "-25$");
}

}  // namespace
}  // namespace Kavrin::Testing
