// Legacy levels: the legacy build (special items first and inactive, renamed objects, child
// placement) and the Converter's round trip into the current format.
#include "core/level_data/old/converter.h"
#include "core/level_data/level_editor.h"
#include "core/level_data/old/level_editor.h"
#include "level_objects/props/chest_key.h"
#include "tests/game/fixture.h"
#include "tests/game/level_data/test_level_objects.h"

#include <gmock/gmock.h>

namespace Kavrin::Testing {
namespace {

namespace Loader = Tools::LevelEditor::Independent;
namespace Old = Tools::LevelEditor::Old;
using ::testing::ElementsAre;

// Equal records, placements to float precision: the scene keeps rotations normalised.
void ExpectSameLevel(const Loader::LevelData& a, const Loader::LevelData& b) {
  // Stops this helper before the loop indexes b with a's count; the calling test carries on after
  // the failure.
  ASSERT_EQ(a.levelObjects.size(), b.levelObjects.size());
  for (std::size_t i = 0; i < a.levelObjects.size(); ++i) {
    const Loader::LevelObject& x = a.levelObjects[i];
    const Loader::LevelObject& y = b.levelObjects[i];
    EXPECT_EQ(x.Object, y.Object);
    EXPECT_EQ(x.ActiveSelf, y.ActiveSelf);
    EXPECT_EQ(x.ParametersJSON, y.ParametersJSON);
    // Runs the same three checks on the root placement and then on the child placement of the
    // record.
    for (const auto& [p, q] :
         {std::pair{x.RootTransfrom, y.RootTransfrom}, std::pair{x.ChildTransfrom, y.ChildTransfrom}}) {
      EXPECT_EQ(p.LocalPosition, q.LocalPosition) << x.Object;
      EXPECT_EQ(p.LocalScale, q.LocalScale) << x.Object;
      // The dot product of two equal unit quaternions is 1. It would be -1 for the negated
      // quaternion, which is the same rotation, so this also asks for the same sign.
      EXPECT_NEAR(glm::dot(p.LocalRotation, q.LocalRotation), 1.f, 1e-6f) << x.Object;
    }
  }
}

// Puts the legacy and the current level editor on one shared root in one scene. That is what the
// Converter needs: the legacy editor builds a level under the root and the current one captures
// what stands there.
class LegacyFixture : public GameFixture {
 protected:
  LegacyFixture() {
    // The templates must be registered before a level is built, because both editors create their
    // objects by template name.
    RegisterTestLevelObjects(world.scene);
    root = &world.scene.CreateObject("levelObjects");
    legacy = &Add<Old::LevelEditor>("LevelEditorOld");
    legacy->levelObjects = root;
    current = &Add<Loader::LevelEditor>("LevelEditorNew");
    current->levelObjects = root;
  }

  // Builds a small legacy level with both special items, a number with a child placement and a
  // plain marker. The z offset shifts every object, so two levels made here can be told apart: the
  // key lies at z 20 for offset 0 and at 120 for offset 100.
  static std::shared_ptr<Old::LevelData> LegacyLevel(float z) {
    auto data = std::make_shared<Old::LevelData>();
    data->collectibleItem = {"CollectableItem", "", {0, 0, z + 10}};
    data->keyPrefab = {"ChestKey", "the key", {1, 0, z + 20}};
    Old::LevelObject number{"TestNumber", "enemy -10", {2, 0, z}};
    number.localRotation = engine::Transform::FromEuler({0, 30, 0});
    number.localScale = glm::vec3(1.5f);
    number.childPosition = {0, 1, 0};
    number.childScale = glm::vec3(0.5f);
    data->levelObjects = {number, {"LevelMarker", "", {-3, 0, z}}};
    return data;
  }
  // Lists the children in sibling order, so a comparison checks the build order as well as the
  // names.
  [[nodiscard]] std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const engine::Transform* child : root->transform().children()) names.push_back(child->gameObject().name());
    return names;
  }

  engine::GameObject* root = nullptr;
  Old::LevelEditor* legacy = nullptr;
  Loader::LevelEditor* current = nullptr;
};

TEST_F(LegacyFixture, LegacyBuildPutsTheSpecialItemsFirstAndInactive) {
  legacy->levelData = LegacyLevel(0);
  legacy->LoadData();
  // An empty legacy name leaves the template's name, as with the first and last objects, while a
  // given name replaces it: the ChestKey is called "the key".
  EXPECT_THAT(Names(), ElementsAre("CollectableItem", "the key", "enemy -10", "LevelMarker"));
  ASSERT_NE(legacy->collectableItem.get(), nullptr);
  EXPECT_FALSE(legacy->collectableItem->activeSelf());
  ASSERT_NE(legacy->key.get(), nullptr);
  EXPECT_FALSE(legacy->key->activeSelf());
  // The object has been renamed, so its component is what shows that it came from the ChestKey
  // template.
  EXPECT_NE(legacy->key->GetComponent<ChestKey>(), nullptr);
  // Index 2, because the two special items take the first two places under the root.
  const engine::Transform& number = *root->transform().GetChild(2);
  EXPECT_EQ(number.localPosition(), glm::vec3(2, 0, 0));
  EXPECT_EQ(number.localScale(), glm::vec3(1.5f));
  EXPECT_EQ(number.GetChild(0)->localPosition(), glm::vec3(0, 1, 0));
  EXPECT_EQ(number.GetChild(0)->localScale(), glm::vec3(0.5f));

  legacy->levelData = std::make_shared<Old::LevelData>();  // no special items at all
  legacy->LoadData();
  // Loading clears the previous level first, and a level without special items adds nothing in
  // their place, so the key reference reads null again.
  EXPECT_EQ(root->transform().childCount(), 0);
  EXPECT_EQ(legacy->key.get(), nullptr);
  legacy->levelData = nullptr;
  EXPECT_TRUE(legacy->Objects().empty());
}

TEST_F(LegacyFixture, ConverterRoundTripsEveryLevelIntoTheCurrentFormat) {
  auto& converter = Add<Old::Converter>("Converter");
  converter.oldData = {LegacyLevel(0), LegacyLevel(100)};
  converter.LevelEditorOld = legacy;
  converter.LevelEditorNew = current;
  // A count rather than a last index: 2 converts levels 0 and 1.
  converter.maxIndex = 2;
  converter.Convert();

  EXPECT_EQ(root->transform().childCount(), 0) << "the converter clears after each level";
  ASSERT_EQ(converter.newData.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    ASSERT_NE(converter.newData[i], nullptr);
    const std::vector<Loader::LevelObject>& objects = converter.newData[i]->levelObjects;
    ASSERT_EQ(objects.size(), 4u);
    // The offset each legacy level was made with; a converter that stored one level twice would
    // fail on the positions below.
    const float z = i == 0 ? 0.f : 100.f;
    // Templates, not the legacy names; the special items stored inactive.
    EXPECT_EQ(objects[0].Object, "CollectableItem");
    EXPECT_FALSE(objects[0].ActiveSelf);
    EXPECT_EQ(objects[1].Object, "ChestKey");
    EXPECT_FALSE(objects[1].ActiveSelf);
    EXPECT_EQ(objects[1].RootTransfrom.LocalPosition, glm::vec3(1, 0, z + 20));
    EXPECT_EQ(objects[2].Object, "TestNumber");
    EXPECT_TRUE(objects[2].ActiveSelf);
    EXPECT_EQ(objects[2].RootTransfrom.LocalPosition, glm::vec3(2, 0, z));
    EXPECT_EQ(objects[2].RootTransfrom.LocalScale, glm::vec3(1.5f));
    EXPECT_EQ(objects[2].ChildTransfrom.LocalPosition, glm::vec3(0, 1, 0));
    // The template's parameter record travels along.
    EXPECT_NE(objects[2].ParametersJSON.find("\"value\": -10"), std::string::npos) << objects[2].ParametersJSON;
    EXPECT_EQ(objects[3].Object, "LevelMarker");
  }

  // The converted level builds with the current loader and captures back the same.
  const Loader::LevelData converted = *converter.newData[1];
  // The editor gets its own copy, so nothing done through it can change the expected level used in
  // the comparison below.
  current->levelData = std::make_shared<Loader::LevelData>(converted);
  current->LoadData();
  EXPECT_THAT(Names(), ElementsAre("CollectableItem", "ChestKey", "TestNumber", "LevelMarker"));
  // The current loader finds the key by itself while building, here as the second child under the
  // root.
  EXPECT_EQ(current->key.get(), &root->transform().GetChild(1)->gameObject());
  // With the data dropped, SaveData has to make a new record from the objects in the scene, so the
  // comparison cannot be met by the data that was loaded.
  current->levelData = nullptr;
  current->SaveData();
  ASSERT_NE(current->levelData, nullptr);
  ExpectSameLevel(*current->levelData, converted);
  EXPECT_EQ(*Loader::ParseLevelData(Loader::WriteLevelData(converted), "memory"), converted);
}

TEST_F(LegacyFixture, ConverterStopsAtTheLegacyLevelsItHas) {
  auto& converter = Add<Old::Converter>("Converter");
  converter.oldData = {LegacyLevel(0)};
  converter.LevelEditorOld = legacy;
  converter.LevelEditorNew = current;
  // Asks for three levels while one exists. The first must still be converted and kept, and the
  // missing one is logged instead of being stored as an empty entry.
  converter.maxIndex = 3;
  engine::LogCapture log;
  converter.Convert();
  EXPECT_TRUE(log.Has("CONVERTER_INDEX_OUT_OF_RANGE"));
  ASSERT_EQ(converter.newData.size(), 1u);
  EXPECT_EQ(converter.newData[0]->levelObjects.size(), 4u);
}

}  // namespace
}  // namespace Kavrin::Testing
