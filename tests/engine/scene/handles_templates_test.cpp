// Checked handles, templates by name, lookups by component type.
#include "engine/core/log.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks how the scene hands out and withdraws access to its objects: handles that outlive their
// targets, objects built from named templates, and searches by component type. Speed is the probe
// component; it carries a number to recognise it by and copies that number in Awake, which shows
// what had been set by then. Each test builds its own World, so no state passes between them.
struct Speed : Component {
  float value = 0.f;
  // Starts at -1 so that an Awake that never ran can be told from one that saw the default value
  // of 0.
  float valueAtAwake = -1.f;
  void Awake() override { valueAtAwake = value; }
};

TEST(Handles, RefsGoNullWhenTheirTargetDiesEvenIfTheSlotIsReused) {
  World world;
  GameObject& a = world.scene.CreateObject("a");
  Speed& speed = a.AddComponent<Speed>();
  ObjectRef objectRef(&a);
  Ref<Speed> componentRef(&speed);
  world.scene.DestroyImmediate(a);
  GameObject& b = world.scene.CreateObject("b");  // takes the freed slot
  b.AddComponent<Speed>();
  EXPECT_EQ(objectRef.get(), nullptr);
  EXPECT_EQ(componentRef.get(), nullptr);
  // Proves that the slot really was reused. Without this the null results above would say nothing
  // about telling an old handle from the new object at the same index.
  EXPECT_EQ(b.id().index, objectRef.id().index);
}

TEST(Handles, RefToADestroyedComponentOnALiveObjectIsNull) {
  World world;
  GameObject& a = world.scene.CreateObject("a");
  Ref<Speed> ref(&a.AddComponent<Speed>());
  // Destroy hides the component from GetComponent at once, but the removal itself waits for the
  // end of a frame; so the handle is checked only after Frame.
  world.scene.Destroy(*ref.get());
  EXPECT_EQ(a.GetComponent<Speed>(), nullptr) << "a destroyed component is no longer found";
  world.Frame(0.01);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_NE(world.scene.Resolve(a.id()), nullptr);
}

TEST(Templates, AwakeSeesTemplateValuesAndPlacementKeepsTemplateScale) {
  World world;
  // The builder sets value after AddComponent has returned, so the test passes only if Awake is
  // held back until the builder is done.
  world.scene.RegisterTemplate("Runner", [](Scene& scene) -> GameObject& {
    GameObject& root = scene.CreateObject("Runner");
    root.transform().SetLocalScale(glm::vec3(0.5f));
    root.AddComponent<Speed>().value = 7.f;
    return root;
  });
  GameObject& parent = world.scene.CreateObject("Level");
  parent.transform().SetPosition({0, 0, 100});
  // The position is in world space even though a parent is given: z 120 under a parent at z 100
  // becomes a local z of 20. No scale is passed, and the template's 0.5 must survive.
  GameObject* runner =
      world.scene.Instantiate("Runner", glm::vec3(1, 0, 120), Transform::FromEuler({0, 180, 0}), &parent.transform());
  ASSERT_NE(runner, nullptr);
  EXPECT_EQ(runner->GetComponent<Speed>()->valueAtAwake, 7.f);
  EXPECT_EQ(runner->transform().parent(), &parent.transform());
  EXPECT_NEAR(runner->transform().position().z, 120.f, 1e-4f);
  EXPECT_NEAR(runner->transform().localPosition().z, 20.f, 1e-4f);
  EXPECT_FLOAT_EQ(runner->transform().lossyScale().x, 0.5f);
}

TEST(Templates, UnknownTemplateLogsAndReturnsNull) {
  World world;
  LogCapture capture;
  EXPECT_EQ(world.scene.Instantiate("Nope"), nullptr);
  EXPECT_TRUE(capture.Has("SCENE_TEMPLATE_UNKNOWN"));
}

TEST(Lookup, ByComponentTypeInParentsAndChildren) {
  World world;
  GameObject& root = world.scene.CreateObject("root");
  root.AddComponent<Speed>().value = 1.f;
  GameObject& mid = world.scene.CreateObject("mid", &root.transform());
  GameObject& leaf = world.scene.CreateObject("leaf", &mid.transform());
  leaf.AddComponent<Speed>().value = 3.f;
  // The upward search begins with the object itself, so leaf finds its own 3, while mid has no
  // Speed and goes on to the root's 1.
  EXPECT_EQ(leaf.GetComponentInParent<Speed>()->value, 3.f);
  EXPECT_EQ(mid.GetComponentInParent<Speed>()->value, 1.f);
  // The downward search counts the starting object too: root and leaf make two.
  EXPECT_EQ(root.GetComponentsInChildren<Speed>().size(), 2u);
  leaf.SetActive(false);
  EXPECT_EQ(root.GetComponentsInChildren<Speed>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Speed>(/*includeInactive=*/true).size(), 2u);
  EXPECT_EQ(world.scene.FindObjectsOfType<Speed>().size(), 1u);
  // With inactive objects included both components qualify, and the root's, created first, is the
  // one returned.
  EXPECT_EQ(world.scene.FindObjectOfType<Speed>(/*includeInactive=*/true)->value, 1.f);
}

}  // namespace
}  // namespace engine
