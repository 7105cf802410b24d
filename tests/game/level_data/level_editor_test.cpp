// LevelEditor: building a level under the root (order of the steps, inactive objects, child
// placement), clearing it, skipping bad records, and the collectable searches.
#include "core/level_data/level_editor.h"
#include "core/level_data/level_objects.h"
#include "core/settings_keys.h"
#include "level_objects/props/collectable_shop_item.h"
#include "tests/game/fixture.h"
#include "tests/game/level_data/test_level_objects.h"

#include "engine/core/log.h"

#include <gmock/gmock.h>

namespace Kavrin::Testing {
namespace {

namespace Keys = Core::Keys;
namespace Loader = Tools::LevelEditor::Independent;
using ::testing::ElementsAre;

// A level record; the rest at its defaults (active, no parameters, identity placements).
Loader::LevelObject Record(std::string object, bool active = true, std::string parameters = "",
                           Loader::TransformInfo rootPlacement = {}, Loader::TransformInfo childPlacement = {}) {
  // The order follows the members of LevelObject: name, active flag, parameters, root placement,
  // child placement.
  return {std::move(object), active, std::move(parameters), rootPlacement, childPlacement};
}

// Gives each test a scene with the test templates, an empty root and a loader that builds under
// it. Tests describe a level with Record and Placement, build it with Build, and look at the
// result through Names and Child.
class LoaderFixture : public GameFixture {
 protected:
  LoaderFixture() {
    RegisterTestLevelObjects(world.scene);
    root = &world.scene.CreateObject("levelObjects");
    loader = &Add<Loader::LevelEditor>("LevelEditor");
    loader->levelObjects = root;
  }

  // Replaces the loader's data and loads at once, so a second call in one test also exercises the
  // clearing of the level before it.
  void Build(std::vector<Loader::LevelObject> objects) {
    loader->levelData = std::make_shared<Loader::LevelData>(Loader::LevelData{std::move(objects)});
    loader->LoadData();
  }
  [[nodiscard]] std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const engine::Transform* child : root->transform().children()) names.push_back(child->gameObject().name());
    return names;
  }
  // Children stand in record order, but a skipped record leaves no gap, so the index can be lower
  // than the record's place in the level.
  [[nodiscard]] engine::GameObject& Child(int i) const { return root->transform().GetChild(i)->gameObject(); }

  // Turns about y alone, with the angle in degrees.
  static Loader::TransformInfo Placement(glm::vec3 position, float yawDegrees, glm::vec3 scale) {
    return {position, engine::Transform::FromEuler({0.f, yawDegrees, 0.f}), scale};
  }

  engine::GameObject* root = nullptr;
  Loader::LevelEditor* loader = nullptr;
};

TEST_F(LoaderFixture, BuildsInOrderNamedAfterTemplatesParameterisedAndPlaced) {
  Build({
      Record("TestNumber", true, R"({"value": 7, "isMoving": true})", Placement({1, 0, 20}, 90.f, {2, 2, 2}),
             Placement({0, 3, 0}, 0.f, {0.5f, 0.5f, 0.5f})),
      Record("LevelMarker", true, "", Placement({-3, 0, 25}, 0.f, {1, 1, 1})),
  });
  EXPECT_THAT(Names(), ElementsAre("TestNumber", "LevelMarker"));
  engine::GameObject& number = Child(0);
  EXPECT_EQ(number.transform().localPosition(), glm::vec3(1, 0, 20));
  // The angle went through a quaternion and back, so it is compared with a tolerance, while the
  // positions and scales must match exactly.
  EXPECT_NEAR(number.transform().localEulerAngles().y, 90.f, 1e-3f);
  EXPECT_EQ(number.transform().localScale(), glm::vec3(2));
  // The record's second placement goes to the first child of the built object, not to the object
  // itself.
  engine::Transform& digits = *number.transform().GetChild(0);
  EXPECT_EQ(digits.localPosition(), glm::vec3(0, 3, 0));
  EXPECT_EQ(digits.localScale(), glm::vec3(0.5f));

  // The component sits on the child, so the parameters must have been passed down from the built
  // root to where they are read.
  auto* component = digits.gameObject().GetComponent<TestNumber>();
  // Present members overwrite, absent ones keep the template's values.
  EXPECT_EQ(component->Data, (TestNumber::PrefabData{7, 1.5f, true, TestNumber::Kind::Stand}));
  // Start belongs to the next frame. This leaves the loader time to set parameters and placement
  // first, and the check after Step proves that order by the value Start saw.
  EXPECT_FALSE(component->dataAtStart.has_value()) << "Start comes after the build";
  Step();
  ASSERT_TRUE(component->dataAtStart.has_value());
  EXPECT_EQ(component->dataAtStart->value, 7) << "parameters are in before Start";
}

TEST_F(LoaderFixture, InactiveObjectIsBuiltParameterisedAndPlacedButStaysInactive) {
  Build({Record("TestNumber", false, R"({"value": 3})", Placement({0, 0, 40}, 0.f, {1, 1, 1}))});
  ASSERT_EQ(root->transform().childCount(), 1);
  engine::GameObject& number = Child(0);
  // The object is made inactive but is otherwise complete, so it can be switched on later without
  // loading anything again.
  EXPECT_FALSE(number.activeSelf());
  EXPECT_EQ(number.transform().localPosition(), glm::vec3(0, 0, 40));
  auto* component = number.transform().GetChild(0)->gameObject().GetComponent<TestNumber>();
  EXPECT_EQ(component->Data.value, 3);
  Step();
  EXPECT_FALSE(component->dataAtStart.has_value()) << "an inactive object does not start";
  // Start is postponed rather than lost: it runs on the first step after activation and sees the
  // value loaded earlier.
  number.SetActive(true);
  Step();
  ASSERT_TRUE(component->dataAtStart.has_value());
  EXPECT_EQ(component->dataAtStart->value, 3);
}

TEST_F(LoaderFixture, ObjectWithoutChildrenIgnoresChildPlacement) {
  // The child placement is given odd values on purpose. If the loader applied it to the object
  // itself for want of a child, the position and scale below would show it.
  Build({Record("Plain", true, R"({"value": 4})", Placement({2, 0, 5}, 0.f, {1, 1, 1}),
                Placement({9, 9, 9}, 45.f, {3, 3, 3}))});
  engine::GameObject& plain = Child(0);
  EXPECT_EQ(plain.transform().childCount(), 0);
  EXPECT_EQ(plain.transform().localPosition(), glm::vec3(2, 0, 5));
  EXPECT_EQ(plain.transform().localScale(), glm::vec3(1));
  EXPECT_EQ(plain.GetComponent<TestNumber>()->Data.value, 4);
}

TEST_F(LoaderFixture, EachBuildClearsThePreviousLevelAtOnce) {
  Build({Record("TestNumber"), Record("LevelMarker"), Record("CollectableItem", false)});
  // No Step lies between the builds, so the old objects must be gone through the load itself and
  // not through the end of a frame.
  Build({Record("LevelMarker"), Record("LevelMarker")});
  // Gone now, not at the end of the frame.
  EXPECT_THAT(Names(), ElementsAre("LevelMarker", "LevelMarker"));
  EXPECT_EQ(world.scene.FindObjectsOfType<TestNumber>(true).size(), 0u);

  // An empty level and no level differ: the first clears the root, the second leaves what is
  // there, as the end of this test shows.
  Build({});
  EXPECT_EQ(root->transform().childCount(), 0) << "an empty level still clears";

  loader->levelData = nullptr;
  Build({Record("LevelMarker")});
  loader->levelData = nullptr;
  loader->LoadData();
  EXPECT_EQ(root->transform().childCount(), 1) << "no data: nothing happens";
}

TEST_F(LoaderFixture, RemembersTheLastCollectableAndKey) {
  // Two keys, at places 1 and 3: the later one wins. Both are inactive, so the loader has to
  // remember them without regard to the active flag.
  Build(
      {Record("CollectableItem", false), Record("ChestKey", false), Record("LevelMarker"), Record("ChestKey", false)});
  ASSERT_NE(loader->key.get(), nullptr);
  EXPECT_EQ(loader->key.get(), &Child(3));
  EXPECT_EQ(loader->collectableItem.get(), &Child(0));
  Build({Record("LevelMarker")});
  // A level without a key must not leave a reference to the one before.
  EXPECT_EQ(loader->key.get(), nullptr) << "the old key died with the clear";
}

TEST_F(LoaderFixture, BadRecordsAreLoggedAndSkippedWhileTheRestBuilds) {
  engine::LogCapture log;
  // Two kinds of failure: an unknown or empty template gives no object, while bad parameters still
  // give one. Five records therefore build three objects.
  Build({
      Record("NoSuchTemplate"),
      Record(""),
      Record("TestNumber", true, "{not json"),
      Record("TestNumber", true, R"({"value": "seven", "speed": 4})"),
      Record("LevelMarker"),
  });
  EXPECT_EQ(log.Count("LEVEL_TEMPLATE_UNKNOWN"), 1);
  EXPECT_EQ(log.Count("LEVEL_TEMPLATE_EMPTY"), 1);
  EXPECT_EQ(log.Count("LEVEL_PARAMETERS_BAD"), 2);
  EXPECT_THAT(Names(), ElementsAre("TestNumber", "TestNumber", "LevelMarker"));
  for (int i = 0; i < 2; ++i) {
    const auto* number = Child(i).transform().GetChild(0)->gameObject().GetComponent<TestNumber>();
    // The fourth record holds a valid speed of 4 beside the bad value, and the speed must stay 1.5
    // because a record is applied whole or not at all.
    EXPECT_EQ(number->Data, (TestNumber::PrefabData{-10, 1.5f, false, TestNumber::Kind::Stand}))
        << "bad parameters leave the template's values";
  }
}

TEST_F(LoaderFixture, ParametersGoToTheFirstActiveLevelObjectDepthFirst) {
  // The inactive child is added first, so a search that ignored the active state would stop at it
  // and give it the parameters.
  world.scene.RegisterTemplate("Nested", [](engine::Scene& s) -> engine::GameObject& {
    engine::GameObject& nestedRoot = s.CreateObject("nested");
    engine::GameObject& hidden = s.CreateObject("hidden", &nestedRoot.transform());
    hidden.AddComponent<TestNumber>();
    hidden.SetActive(false);
    engine::GameObject& shown = s.CreateObject("shown", &nestedRoot.transform());
    shown.AddComponent<TestNumber>();
    return nestedRoot;
  });
  Build({Record("Nested", true, R"({"value": 12})")});
  const engine::Transform& nested = Child(0).transform();
  // The load counter shows that the hidden component was never called, which its value alone would
  // not prove.
  EXPECT_EQ(nested.GetChild(0)->gameObject().GetComponent<TestNumber>()->loads, 0);
  EXPECT_EQ(nested.GetChild(1)->gameObject().GetComponent<TestNumber>()->Data.value, 12);
}

// --- collectable searches ---

class CollectableSearch : public LoaderFixture {
 protected:
  CollectableSearch() {
    // The base constructor has already set up the loader and its root, so the level can be built
    // here. The collectable starts inactive, and a test that finds it active knows the search has
    // shown it.
    Build({Record("CollectableItem", false)});
    collectable = loader->collectableItem.get();
  }
  // Takes the function that makes the key, so one helper serves skins, trails and pets. Both ends
  // of the range are included.
  void SetStatuses(std::string (*key)(int), int from, int to, std::string_view status) {
    for (int i = from; i <= to; ++i) store.SetString(key(i), status);
  }
  [[nodiscard]] const CollectableShopItem& item() const { return *collectable->GetComponent<CollectableShopItem>(); }

  engine::GameObject* collectable = nullptr;
};

TEST_F(CollectableSearch, MarksTheFirstLockedSkinAndTrailAndShowsOne) {
  // With skins 1 to 3 obtained the search stops at 4, and with trail 1 selected it stops at 2.
  // Neither has a stored status, and a missing key counts as locked.
  SetStatuses(&Keys::SkinPanelItem, 1, 3, Keys::StatusObtained);
  SetStatuses(&Keys::TrailPanelItem, 1, 1, Keys::StatusSelected);
  loader->SetCollectable(0, collectable);
  EXPECT_EQ(store.GetString(Keys::SkinPanelItem(4)), Keys::StatusUnlocked);
  EXPECT_EQ(store.GetString(Keys::TrailPanelItem(2)), Keys::StatusUnlocked);
  EXPECT_EQ(store.GetString(Keys::SkinPanelItem(3)), Keys::StatusObtained);
  EXPECT_TRUE(collectable->activeSelf());
  // The choice between the two kinds is not fixed, so either is accepted, but the number must
  // belong to the kind that was chosen.
  const bool skin4 = item().itemType == Loader::ShopItemType::Skin && item().itemID == 4;
  const bool trail2 = item().itemType == Loader::ShopItemType::Trail && item().itemID == 2;
  EXPECT_TRUE(skin4 || trail2);
  EXPECT_TRUE((item().itemType == Loader::ShopItemType::Skin ? item().skinObject : item().trailObject)->activeSelf());
}

TEST_F(CollectableSearch, BothKindsAreChosenOverManyLevels) {
  int skins = 0;
  for (int i = 0; i < 40; ++i) {
    // Each call marks what it finds as unlocked, so without this reset the search would move on
    // and the items would run out within the 40 rounds. Eight keys are cleared because the search
    // can mark one past the last item.
    for (int k = 1; k <= 8; ++k) {
      store.DeleteKey(Keys::SkinPanelItem(k));
      store.DeleteKey(Keys::TrailPanelItem(k));
    }
    loader->SetCollectable(i, collectable);
    skins += item().itemType == Loader::ShopItemType::Skin ? 1 : 0;
  }
  // Strictly between 0 and 40: each kind must come up at least once, whatever the exact share.
  EXPECT_GT(skins, 0);
  EXPECT_LT(skins, 40);
}

TEST_F(CollectableSearch, AllSkinsPastLockedMarksOnePastTheLastAndOffersATrail) {
  SetStatuses(&Keys::SkinPanelItem, 1, 7, Keys::StatusObtained);  // the shop has skins 0-7
  // The search passes skin 7 and marks key 8, but there is no such skin to offer, so the trail is
  // taken without a choice.
  loader->SetCollectable(0, collectable);
  EXPECT_EQ(store.GetString(Keys::SkinPanelItem(8)), Keys::StatusUnlocked) << "a key no shop item reads";
  EXPECT_EQ(item().itemType, Loader::ShopItemType::Trail);
  EXPECT_EQ(item().itemID, 1);
}

TEST_F(CollectableSearch, AllTrailsPastLockedOffersTheSkin) {
  // Unlocked items are passed over just like obtained ones; the search looks for the first that is
  // still locked.
  SetStatuses(&Keys::TrailPanelItem, 1, 7, Keys::StatusUnlocked);
  loader->SetCollectable(0, collectable);
  EXPECT_EQ(store.GetString(Keys::TrailPanelItem(8)), Keys::StatusUnlocked);
  EXPECT_EQ(item().itemType, Loader::ShopItemType::Skin);
  EXPECT_EQ(item().itemID, 1);
}

TEST_F(CollectableSearch, NothingLeftShowsNothing) {
  SetStatuses(&Keys::SkinPanelItem, 1, 7, Keys::StatusObtained);
  SetStatuses(&Keys::TrailPanelItem, 1, 7, Keys::StatusObtained);
  loader->SetCollectable(0, collectable);
  // Both searches ran past their last item, so the collectable stays hidden, although the two keys
  // past the end are still written.
  EXPECT_FALSE(collectable->activeSelf());
  EXPECT_EQ(store.GetString(Keys::SkinPanelItem(8)), Keys::StatusUnlocked);
  EXPECT_EQ(store.GetString(Keys::TrailPanelItem(8)), Keys::StatusUnlocked);
}

TEST_F(CollectableSearch, PetSearchStartsAtZeroAndStopsAtTheShopsPets) {
  // Pets count from 0, unlike skins and trails in this loader, so with 0 and 1 obtained the next
  // is 2.
  SetStatuses(&Keys::PetPanelItem, 0, 1, Keys::StatusObtained);
  loader->SetCollectablePet(0, collectable);
  EXPECT_EQ(store.GetString(Keys::PetPanelItem(2)), Keys::StatusUnlocked);
  EXPECT_TRUE(collectable->activeSelf());
  EXPECT_EQ(item().itemType, Loader::ShopItemType::Pet);
  EXPECT_EQ(item().itemID, 2);
  EXPECT_TRUE(item().petObject->activeSelf());

  // Hidden again by hand, because the first search has shown it; otherwise the last check could
  // not tell whether the second search did.
  collectable->SetActive(false);
  SetStatuses(&Keys::PetPanelItem, 0, 5, Keys::StatusObtained);  // the shop has pets 0-5
  loader->SetCollectablePet(0, collectable);
  EXPECT_EQ(store.GetString(Keys::PetPanelItem(6)), Keys::StatusUnlocked);
  EXPECT_FALSE(collectable->activeSelf());
}

TEST_F(CollectableSearch, NoCollectableObjectDoesNothingAtAll) {
  // Without a collectable the statuses must stay untouched, or the player would be given an item
  // that no level showed.
  loader->SetCollectable(0, nullptr);
  loader->SetCollectablePet(0, nullptr);
  EXPECT_FALSE(store.HasKey(Keys::SkinPanelItem(1)));
  EXPECT_FALSE(store.HasKey(Keys::PetPanelItem(0)));
}

TEST_F(CollectableSearch, TemplateLevelsSearchFromTheDefaultItem) {
  auto& objects = world.scene.CreateObject("template level").AddComponent<Loader::LevelObjects>();
  objects.collectableObject = collectable;
  // This search starts at item 0, so both default items are marked as selected to move it on to 1.
  // Skin and trail then agree on the number, and the check on itemID holds for either kind.
  store.SetString(Keys::SkinPanelItem(0), Keys::StatusSelected);
  store.SetString(Keys::TrailPanelItem(0), Keys::StatusSelected);
  objects.SetCollectable(0);
  EXPECT_EQ(store.GetString(Keys::SkinPanelItem(1)), Keys::StatusUnlocked);
  EXPECT_EQ(item().itemID, 1);

  // With its status gone, trail 0 is locked again and is the first one found, which shows that
  // this search does not skip the default item.
  store.DeleteKey(Keys::TrailPanelItem(0));
  objects.SetCollectable(0);
  EXPECT_EQ(store.GetString(Keys::TrailPanelItem(0)), Keys::StatusUnlocked) << "item 0 counts here";
}

}  // namespace
}  // namespace Kavrin::Testing
