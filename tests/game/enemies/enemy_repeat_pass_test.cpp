// The repeat-pass shift: which band applies for a stored last level and a level count, that a
// shift stays within its band (ends included), and which enemies are exempt.
#include "tests/game/enemies/enemy_fixture.h"

#include "core/level_manager.h"
#include "core/settings_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Kavrin::Testing {
namespace {

using Enemy = Scripts::Main::EnemyNumberController;

TEST(RepeatPassBands, FirstRowThatHoldsWins) {
  struct Case {
    int lastLevel;
    int levels;
    bool shifts;
    int minAdd, maxAdd;
  };
  const Case cases[] = {
      {20, 20, false, 0, 0},                                     // one pass through the list is not a repeat
      {21, 20, true, -50, 19},                                   // L > N
      {37, 20, true, -50, 19},      {38, 20, true, -100, 49},    // L > 2N − 3
      {58, 20, true, -200, 79},                                  // L > 3N − 3
      {78, 20, true, -350, 49},                                  // L > 4N − 3
      {98, 20, true, -480, 47},                                  // L > 5N − 3
      {117, 20, true, -480, 47},    {118, 20, true, -200, 149},  // L > 6N − 3 = 117
      {5000, 141, true, -200, 149}, {0, 141, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("L=" + std::to_string(c.lastLevel) + " N=" + std::to_string(c.levels));
    const Enemy::RepeatPassBand* band = Enemy::RepeatPassBandFor(c.lastLevel, c.levels);
    ASSERT_EQ(band != nullptr, c.shifts);
    if (band == nullptr) continue;
    EXPECT_EQ(band->minAdd, c.minAdd);
    EXPECT_EQ(band->maxAdd, c.maxAdd);
  }
}

class RepeatPassTest : public EnemyFixture {
 protected:
  static constexpr int kLevels = 20;
  static constexpr int kValue = -30;

  RepeatPassTest() {
    world.scene.RegisterTemplate("EmptyLevel",
                                 [](engine::Scene& s) -> engine::GameObject& { return s.CreateObject("EmptyLevel"); });
    auto& levels = Add<Core::LevelManager>("LevelManager");  // first: its start counts the levels
    levels.LevelListType = Core::LevelManager::LevelListTypes::PrefabList;
    levels.levelPrefabs.assign(kLevels, "EmptyLevel");
  }

  // `count` bare enemies (a rig, no shield), started in one frame; their shifts.
  std::vector<int> Shifts(int lastLevel, int count, void (*mark)(Enemy&) = nullptr) {
    store.SetInt(Core::Keys::LastLevel, lastLevel);
    std::vector<Enemy*> enemies;
    for (int i = 0; i < count; ++i) {
      Enemy& enemy = Add<Enemy>("enemy");
      art::BuildDigitRow(world.scene, enemy.transform(), art::kEnemyDigitSlots, enemy);
      enemy.myValue() = kValue;
      if (mark != nullptr) mark(enemy);
      enemies.push_back(&enemy);
    }
    Step();
    std::vector<int> shifts;
    for (const Enemy* enemy : enemies) shifts.push_back(enemy->myValue() - kValue);
    return shifts;
  }
};

TEST_F(RepeatPassTest, ShiftIsUniformOverTheWholeBand) {
  const std::vector<int> shifts = Shifts(21, 2000);
  EXPECT_EQ(*std::min_element(shifts.begin(), shifts.end()), -50);  // both ends can come
  EXPECT_EQ(*std::max_element(shifts.begin(), shifts.end()), 19);
}

TEST_F(RepeatPassTest, HighestBandAfterSixPasses) {
  const std::vector<int> shifts = Shifts(118, 300);
  EXPECT_GE(*std::min_element(shifts.begin(), shifts.end()), -200);
  EXPECT_LE(*std::max_element(shifts.begin(), shifts.end()), 149);
  EXPECT_LT(*std::min_element(shifts.begin(), shifts.end()), -100);  // wider than the first band
  EXPECT_GT(*std::max_element(shifts.begin(), shifts.end()), 79);
}

TEST_F(RepeatPassTest, NoShiftWithinTheFirstPass) {
  for (int shift : Shifts(20, 50)) EXPECT_EQ(shift, 0);
}

TEST_F(RepeatPassTest, ExemptEnemiesNeverShift) {
  for (int shift : Shifts(118, 20, [](Enemy& e) { e.isLastInLevel() = true; })) EXPECT_EQ(shift, 0);
  for (int shift : Shifts(118, 20, [](Enemy& e) { e.isOfferNumber = true; })) EXPECT_EQ(shift, 0);
  for (int shift : Shifts(118, 20, [](Enemy& e) { e.isFightOfferNumber = true; })) EXPECT_EQ(shift, 0);
}

TEST_F(RepeatPassTest, ShiftedValueIsDrawnAtOnce) {
  store.SetInt(Core::Keys::LastLevel, 21);
  Enemy& enemy = Spawn("EnemyNumber", [](Enemy& e) { e.meshTimer = 0.f; });  // a throttled timer is reset
  EXPECT_EQ(Shown(enemy), std::to_string(enemy.myValue()) + "$");
}

}  // namespace
}  // namespace Kavrin::Testing
