// In-game blocks: the value and fill per hit, the break that hides the block and releases the
// caged number once, the caged number's value (even on a repeat pass) and the record.
#include "tests/game/enemies/extra_enemy_fixture.h"

#include "core/level_manager.h"
#include "core/settings_keys.h"
#include "level_objects/blocks/in_game_block_handler.h"

#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <string>

namespace Kavrin::Testing {
namespace {

using Scripts::Main::EnemyNumberController;

// Builds a block from its art template, hits it through SetValue and checks how the number on it,
// the material's fill, the break and the caged number follow from the hits. Block() writes the
// record into Data in the spawn callback, so a test chooses both numbers. PartShown and ColliderOn
// read what a break switches off. The caged number sits in a container under the block, and its
// value is read after a short run because it may still change just after spawning.
class InGameBlockTest : public ExtraEnemyFixture {
 protected:
  InGameBlockHandler& Block(int value, int numberValue) {
    return SpawnIn<InGameBlockHandler>(art::kInGameBlockTemplate, [=](InGameBlockHandler& b) {
      b.Data = {value, numberValue};
    });
  }
  static bool PartShown(const InGameBlockHandler& block, int child) {
    return block.transform().GetChild(child)->gameObject().activeSelf();
  }
  static bool ColliderOn(const InGameBlockHandler& block) {
    return block.gameObject().GetComponent<engine::Collider>()->enabled();
  }
};

// The fill starts at 0.5 and gains 0.28 per hit: 0.78, 1.06, 1.34. At 1.06 it is still below 1.2,
// so the third hit adds in full and passes the limit; the fourth adds nothing. The number goes 10,
// 6, 2, −2, −6 and the block breaks on the third hit, the first to bring it to zero or below.
TEST_F(InGameBlockTest, HitsCountDownFillAndBreakAtZeroOrBelow) {
  InGameBlockHandler& block = Block(10, -5);
  EXPECT_EQ(block.myText->text, "10");
  struct Expect {
    int value;
    float fill;
    bool broken;
  };
  // 0.7 / 10 × 4 per hit until the fill has reached 1.2; the material then keeps its value.
  const Expect after[] = {{6, 0.78f, false}, {2, 1.06f, false}, {-2, 1.34f, true}, {-6, 1.34f, true}};
  for (int hit = 0; hit < 4; ++hit) {
    SCOPED_TRACE(hit + 1);
    Step();
    block.SetValue(4);
    EXPECT_EQ(block.myValue(), after[hit].value);
    EXPECT_EQ(block.myText->text, std::to_string(after[hit].value));
    EXPECT_NEAR(block.fillRate, after[hit].fill, 1e-5f);
    EXPECT_NEAR(FillRate(*block.mr.get()), after[hit].fill, 1e-5f);
    EXPECT_EQ(block.isBroken(), after[hit].broken);
    EXPECT_EQ(ColliderOn(block), !after[hit].broken);
    EXPECT_EQ(PartShown(block, 0), !after[hit].broken);
    EXPECT_EQ(PartShown(block, 1), !after[hit].broken);
  }
  std::vector<int> left;
  // The fallback 99 is no expected value, so an event without "left" shows up as a mismatch.
  for (const engine::Json& e : capture.OfType("hit")) left.push_back(e.value("left", 99));
  EXPECT_EQ(left, (std::vector<int>{6, 2, -2, -6})) << "each hit is in the log";
}

TEST_F(InGameBlockTest, FillStopsOnceItHasReachedItsLimit) {
  InGameBlockHandler& block = Block(7, 1);
  block.SetValue(12);  // 0.5 + 1.2 = 1.7 in one hit
  EXPECT_NEAR(FillRate(*block.mr.get()), 1.7f, 1e-5f);
  block.mr->material().SetFloat("_FillRate", 0.9f);  // as a look might animate it
  // fillRate is already 1.7, above 1.2, so this hit must not write the material; a write would
  // replace the 0.9.
  block.SetValue(1);
  EXPECT_FLOAT_EQ(FillRate(*block.mr.get()), 0.9f) << "left alone";
  EXPECT_NEAR(block.fillRate, 1.7f, 1e-5f);
}

TEST_F(InGameBlockTest, CagedNumberShowsItsValueAndIsReleasedOnce) {
  InGameBlockHandler& block = Block(3, 42);
  EnemyNumberController& number = *block.number.get();
  engine::Transform& container = *number.transform().parent();
  Run(0.15, 1.0 / 60.0);
  EXPECT_EQ(number.myValue(), 42);
  EXPECT_EQ(Shown(number), "42$");
  EXPECT_EQ(container.parent(), &block.transform()) << "caged";
  const glm::vec3 caged = container.position();

  // More shots in the step that breaks the block: the later ones must not throw it again.
  block.SetValue(2);
  // 3 − 2 leaves 1, so the block still holds.
  EXPECT_EQ(container.parent(), &block.transform());
  block.SetValue(1);  // to 0: breaks
  EXPECT_EQ(container.parent(), nullptr);
  // Counted after the break, so the jump already started is in the figure and a second one would
  // raise it.
  const int tweens = world.tweens.activeCount();
  block.SetValue(2);
  EXPECT_EQ(world.tweens.activeCount(), tweens) << "no second jump";
  Run(0.2, 1.0 / 60.0);
  // A late hit, 0.2 s after the break; a second drop from here would end below the expected
  // height.
  block.SetValue(5);
  Run(0.5, 1.0 / 60.0);
  EXPECT_NEAR(container.position().y, caged.y - InGameBlockHandler::kReleaseDrop, 1e-4f);
  EXPECT_NEAR(container.position().x, caged.x, 1e-4f);
  EXPECT_NEAR(container.position().z, caged.z, 1e-4f);
  EXPECT_NEAR(container.position().y, 0.f, 1e-4f) << "on the track";
  EXPECT_TRUE(number.gameObject().activeInHierarchy());
  EXPECT_TRUE(number.gameObject().GetComponent<engine::Collider>()->enabled()) << "collectable now";
}

TEST_F(InGameBlockTest, CagedNumberShowsItsValueOnARepeatPass) {
  world.scene.RegisterTemplate("EmptyLevel",
                               [](engine::Scene& s) -> engine::GameObject& { return s.CreateObject("EmptyLevel"); });
  auto& levels = Add<Core::LevelManager>("LevelManager");
  levels.LevelListType = Core::LevelManager::LevelListTypes::PrefabList;
  levels.levelPrefabs.assign(10, "EmptyLevel");
  store.SetInt(Core::Keys::LastLevel, 200);  // many passes: the widest shift
  bool shifted = false;
  // The shift need not change the number each time, so up to ten blocks are tried until one reads
  // other than 42 straight after spawning. Each block must read 42 after 0.15 s, shifted or not.
  for (int i = 0; i < 10 && !shifted; ++i) {
    InGameBlockHandler& block = Block(3, 42);
    shifted = block.number->myValue() != 42;
    Run(0.15, 1.0 / 60.0);
    EXPECT_EQ(block.number->myValue(), 42);
    EXPECT_EQ(Shown(*block.number.get()), "42$");
  }
  EXPECT_TRUE(shifted) << "the number's own start shifted it first";
}

TEST_F(InGameBlockTest, RecordTravelsAsJson) {
  InGameBlockHandler& block = Block(30, -8);
  const std::string json = block.SaveParameters();
  EXPECT_LT(json.find("\"myValue\": 30"), json.find("\"myNumberValue\": -8")) << json;
  InGameBlockHandler& other = Block(1, 1);
  other.LoadParameters(json);
  EXPECT_EQ(other.Data, block.Data);
  // A record with one field changes that field alone; the 30 loaded before stays.
  other.LoadParameters(R"({"myNumberValue": 4})");
  EXPECT_EQ(other.myValue(), 30);
  EXPECT_EQ(other.myNumberValue(), 4);
}

}  // namespace
}  // namespace Kavrin::Testing
