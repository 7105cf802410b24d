// The draw list: order across canvases and siblings, colours with group alphas, what is
// left out, and the values a renderer reads; plus the shown-panel list.
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Builds small canvases and checks the flat list a renderer would walk: its order, colours, pixel
// geometry and control state. Names and Item both collect the list afresh into the shared items
// vector, so a change to the scene shows at the next call without a frame. A reference returned by
// Item points into that vector and should be read before the next call to either helper. The last
// test covers the separate list of shown panels.
class DrawListTest : public UIFixture {
 protected:
  std::vector<UIDrawItem> items;

  // An object with both an image and a label yields two entries; the suffix tells the text one
  // apart.
  std::vector<std::string> Names() {
    CollectDrawList(world.scene, items);
    std::vector<std::string> names;
    for (const UIDrawItem& item : items) names.push_back(item.object->name() + (item.label != nullptr ? ":text" : ""));
    return names;
  }
  // Returns the first entry with that name, so for an object with an image and a label it is the
  // image.
  const UIDrawItem& Item(const std::string& name) {
    CollectDrawList(world.scene, items);
    for (const UIDrawItem& item : items)
      if (item.object->name() == name) return item;
    ADD_FAILURE() << name << " not drawn";
    // ADD_FAILURE doesn't leave the function, so a reference must still be returned; the static
    // outlives the call.
    static UIDrawItem none;
    return none;
  }
};

// Canvas order decides first: -1, then the main canvas, then 1. Within a canvas an object comes
// before its children, its image before its text, and a whole subtree before the next sibling.
TEST_F(DrawListTest, BackToFrontByCanvasOrderThenHierarchy) {
  GameObject& popup = MakeCanvas("popupCanvas", 1);  // made first, drawn last
  MakeRect("popupBg", popup, {0.5f, 0.5f}, {500, 500}).AddComponent<Image>();
  GameObject& main = MakeCanvas("mainCanvas");
  main.AddComponent<Image>("", glm::vec4(0.1f, 0.1f, 0.2f, 1));  // the canvas's own background
  GameObject& panel = MakeRect("panel", main, {0.5f, 0.5f}, {800, 800});
  panel.AddComponent<Image>();
  GameObject& a = MakeRect("a", panel, {0.5f, 0.5f}, {100, 100});
  a.AddComponent<Image>();
  a.AddComponent<Label>("1");
  MakeRect("a1", a, {0.5f, 0.5f}, {50, 50}).AddComponent<Image>();
  MakeRect("b", panel, {0.5f, 0.5f}, {100, 100}).AddComponent<Image>();
  GameObject& nested = MakeRect("nestedCanvas", panel, {0.5f, 0.5f}, {100, 100});
  // Although it sits inside the panel, its order of -1 takes its content out of the main canvas's
  // run and puts it first.
  nested.AddComponent<Canvas>(glm::vec2(1080, 1920), -1);  // its own root, below everything
  MakeRect("inNested", nested, {0.5f, 0.5f}, {10, 10}).AddComponent<Image>();

  EXPECT_EQ(Names(),
            (std::vector<std::string>{"inNested", "mainCanvas", "panel", "a", "a:text", "a1", "b", "popupBg"}));
  // Moves a behind b, and its text and child a1 move along with it.
  a.transform().SetSiblingIndex(1);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"inNested", "mainCanvas", "panel", "b", "a", "a:text", "a1", "popupBg"}));
  // Reads the list left by the last Names call, whose final entry is popupBg.
  EXPECT_EQ(items.back().sortOrder, 1);
}

// The key's alpha is 0.8 x 0.5 x 0.5 = 0.2 with both groups at work. At an outer alpha of 0 the
// product is 0 and the entry is dropped; with the outer group disabled its factor disappears,
// leaving 0.8 x 0.5 = 0.4.
TEST_F(DrawListTest, AlphaMultipliesThroughNestedGroupsAndInvisibleItemsAreLeftOut) {
  GameObject& canvas = MakeCanvas("canvas");
  GameObject& strip = MakeRect("chestKeyPanel", canvas, {0.5f, 0.9f}, {600, 150});
  CanvasGroup& outer = strip.AddComponent<CanvasGroup>();
  outer.alpha = 0.5f;
  GameObject& key = MakeRect("key", strip, {0.25f, 0.5f}, {100, 100});
  key.AddComponent<Image>("icon_key", glm::vec4(1, 1, 1, 0.8f));
  key.AddComponent<CanvasGroup>().alpha = 0.5f;

  EXPECT_NEAR(Item("key").color.a, 0.8f * 0.5f * 0.5f, 1e-6f);
  EXPECT_EQ(glm::vec3(Item("key").color), glm::vec3(1.f)) << "only alpha is multiplied";
  outer.alpha = 0.f;
  EXPECT_EQ(Names(), std::vector<std::string>{});
  outer.SetEnabled(false);
  EXPECT_NEAR(Item("key").color.a, 0.4f, 1e-6f);

  // An inactive object is left out, while below a disabled image hides just itself and not its
  // child.
  GameObject& hidden = MakeRect("hidden", canvas, {0.5f, 0.5f}, {10, 10});
  hidden.AddComponent<Image>();
  hidden.SetActive(false);
  GameObject& frame = MakeRect("frame", canvas, {0.5f, 0.5f}, {10, 10});
  frame.AddComponent<Image>().SetEnabled(false);  // the image off, its children still drawn
  MakeRect("inside", frame, {0.5f, 0.5f}, {5, 5}).AddComponent<Image>();
  EXPECT_EQ(Names(), (std::vector<std::string>{"key", "inside"}));
}

// The screen is 540x960 for a 1080x1920 canvas, so one canvas unit is half a pixel and y counts
// down from the top.
TEST_F(DrawListTest, ItemsCarryPixelsFontSizeRotationAndControlState) {
  GameObject& canvas = MakeCanvas("canvas");
  GameObject& money = MakeRect("moneyText", canvas, {1, 1}, {300, 100}, {-200, -100});  // centre 880, 1820
  Label& label = money.AddComponent<Label>("1250", 60.f);
  money.transform().SetLocalScale({1.5f, 1.5f, 1.f});
  // Checked before the next Item call, which refills the vector this points into.
  const UIDrawItem& text = Item("moneyText");
  EXPECT_EQ(text.label, &label);
  // 450 x 150 canvas units about the centre, at half scale, y from the top.
  ExpectBox(text.screen, {327.5f, 12.5f}, {552.5f, 87.5f});
  // The font follows both the canvas scale and the object's own: 60 x 0.5 x 1.5 = 45 pixels.
  EXPECT_NEAR(text.fontPixels, 60.f * 0.5f * 1.5f, 1e-4f);

  GameObject& needle = MakeRect("dynamicBarIndicators", canvas, {0.5f, 0.5f}, {20, 200});
  // With the pivot at the bottom centre the needle turns about its foot, which stays at canvas
  // 540, 960, or pixel 270, 480.
  needle.GetComponent<UIRect>()->pivot = {0.5f, 0};
  needle.AddComponent<Image>();
  needle.transform().SetLocalEulerAngles({0, 0, 30});
  EXPECT_NEAR(Item("dynamicBarIndicators").rotationDegrees, 30.f, 1e-3f);
  EXPECT_EQ(Item("dynamicBarIndicators").pivotPixels, glm::vec2(270, 480));

  // A turned wheel carries its segments round its pivot; they add its angle to their own.
  GameObject& wheel = MakeRect("wheel", canvas, {0.5f, 0.5f}, {400, 400});
  wheel.AddComponent<Image>();
  wheel.transform().SetLocalEulerAngles({0, 0, 90});
  // 100 canvas units above the wheel's centre, which is 50 pixels; the quarter turn carries it
  // from 270, 430 to 220, 480.
  GameObject& segment = MakeRect("segment", wheel, {0.5f, 0.5f}, {20, 20}, {0, 100});
  segment.AddComponent<Image>();
  segment.transform().SetLocalEulerAngles({0, 0, 10});
  MakeRect("label", segment, {0.5f, 0.5f}, {10, 10}, {0, 40}).AddComponent<Image>();
  const UIDrawItem& turned = Item("segment");
  EXPECT_NEAR(turned.rotationDegrees, 100.f, 1e-3f);
  EXPECT_NEAR(turned.pivotPixels.x, 220.f, 1e-3f) << "a quarter turn counter-clockwise takes the top to the left";
  EXPECT_NEAR(turned.pivotPixels.y, 480.f, 1e-3f);
  // The box is the unturned 10 pixel square about the moved pivot; the angle travels separately in
  // rotationDegrees.
  ExpectBox(turned.screen, {215.f, 475.f}, {225.f, 485.f});
  // It has no angle of its own and inherits 90 + 10. Its pivot ends near 200.3, 483.5, slightly
  // below the segment's, because 100 degrees is past horizontal.
  const UIDrawItem& inner = Item("label");
  EXPECT_NEAR(inner.rotationDegrees, 100.f, 1e-3f);
  // 20 px above the segment, turned by 100 degrees about the wheel and the segment in turn.
  EXPECT_NEAR(inner.pivotPixels.x, 220.f - 20.f * std::sin(glm::radians(100.f)), 1e-3f);
  EXPECT_NEAR(inner.pivotPixels.y, 480.f - 20.f * std::cos(glm::radians(100.f)), 1e-3f);
  EXPECT_EQ(Item("moneyText").rotationDegrees, 0.f) << "nothing else turns";

  int clicks = 0;
  Button& button = MakeButton("buttonLevelEarnGet", canvas, {0.5f, 0.2f}, {300, 100}, clicks);
  UIEventSystem::Ensure(world.scene);
  // The press is registered when the frame runs, so Frame must come before the list is read.
  Down(Centre(button.gameObject()));
  Frame();
  EXPECT_TRUE(Item("buttonLevelEarnGet").pressed);
  button.interactable = false;
  // No frame is needed here, as the flag is read when the list is collected.
  EXPECT_FALSE(Item("buttonLevelEarnGet").interactable);
}

// Being active decides, not being visible: the panel at zero scale is listed and the inactive one
// isn't. Switching off the canvas removes the rest, so the state of the parents counts too.
TEST_F(DrawListTest, ShownPanelsListsActivePanelsInCreationOrder) {
  GameObject& canvas = MakeCanvas("canvas");
  for (const char* name : {"panelMain", "panelGame", "panelSuccess", "panelRevive"})
    world.scene.CreateObject(name, &canvas.transform()).AddComponent<Panel>();
  world.scene.Find("panelGame")->SetActive(false);
  world.scene.Find("panelRevive")->transform().SetLocalScale(glm::vec3(0.f));  // popping in: shown
  EXPECT_EQ(ShownPanels(world.scene), (std::vector<std::string>{"panelMain", "panelSuccess", "panelRevive"}));
  canvas.SetActive(false);
  EXPECT_TRUE(ShownPanels(world.scene).empty());
}

}  // namespace
}  // namespace engine::testing
