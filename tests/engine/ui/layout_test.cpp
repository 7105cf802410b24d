// Canvas scaling and anchor layout: fixed and stretched anchors, pivots, nested rects and
// scales, on the reference phone and on a tall one.
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using LayoutTest = UIFixture;

// One screen and scale mode with the results expected. The Fit rows give match as 0 and expect the
// smaller of width / 1080 and height / 1920, so the whole reference area stays on screen.
struct ScaleCase {
  int width, height;
  CanvasScaleMode mode;
  float match;
  // Pixels per canvas unit. Between the two ratios the blend is geometric: 2160x1920 gives ratios
  // 2 and 1, and a match of 0.5 gives the square root of 2.
  float scale;
  // The screen size divided by the scale, so 1170x2532 at 1.0833 is about 1080 x 2337.23 units.
  glm::vec2 size;  // canvas units
};

// A single canvas serves all the rows; the screen size and mode are changed under it and read back
// with no frame between, so the scale must follow at once.
TEST_F(LayoutTest, CanvasScaleFollowsTheScreen) {
  const ScaleCase cases[] = {
      {1080, 1920, CanvasScaleMode::Fit, 0.f, 1.f, {1080, 1920}},
      {540, 960, CanvasScaleMode::Fit, 0.f, 0.5f, {1080, 1920}},
      // Tall phone: the width limits, so the canvas grows taller than the reference.
      {1170, 2532, CanvasScaleMode::Fit, 0.f, 1170.f / 1080.f, {1080, 2532.f * 1080.f / 1170.f}},
      // Wide screen: the height limits.
      {1920, 1080, CanvasScaleMode::Fit, 0.f, 1080.f / 1920.f, {1920.f * 1920.f / 1080.f, 1920}},
      {1170, 2532, CanvasScaleMode::MatchWidthOrHeight, 1.f, 2532.f / 1920.f, {1170.f * 1920.f / 2532.f, 1920}},
      // Half way between x2 and x1 is x sqrt(2), not x1.5.
      {2160,
       1920,
       CanvasScaleMode::MatchWidthOrHeight,
       0.5f,
       1.41421356f,
       {2160.f / 1.41421356f, 1920.f / 1.41421356f}},
  };
  Canvas& canvas = *MakeCanvas("canvas").GetComponent<Canvas>();
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " match " << c.match);
    world.input.SetScreenSize(c.width, c.height);
    canvas.scaleMode = c.mode;
    canvas.match = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
    // Sizes run to thousands of units, so they get a looser tolerance than the scale.
    EXPECT_NEAR(canvas.size().x, c.size.x, 1e-2f);
    EXPECT_NEAR(canvas.size().y, c.size.y, 1e-2f);
  }
}

// At half scale on the 540x960 screen, pixel 100, 200 becomes x = 100 x 2 = 200 and y = (960 -
// 200) x 2 = 1520.
TEST_F(LayoutTest, CanvasAndScreenPointsMapBothWaysWithYFlipped) {
  Canvas& canvas = *MakeCanvas("canvas").GetComponent<Canvas>();
  EXPECT_EQ(canvas.CanvasToScreen(glm::vec2(0, 0)), glm::vec2(0, 960)) << "canvas origin is bottom-left";
  EXPECT_EQ(canvas.CanvasToScreen(glm::vec2(1080, 1920)), glm::vec2(540, 0));
  EXPECT_EQ(canvas.ScreenToCanvas(glm::vec2(100, 200)), glm::vec2(200, 1520));
  // The flip swaps the vertical edges: the box's upper edge at canvas 1920 becomes the pixel
  // minimum 0, and 1520 becomes the maximum 200.
  ExpectBox(canvas.CanvasToScreen(UIBox{{0, 1520}, {200, 1920}}), {0, 0}, {100, 200});
}

// One rect's layout values and the box they should give on each screen.
struct AnchorCase {
  const char* name;
  // Where the anchors coincide, sizeDelta is the size itself. Where they spread, it is added to
  // the span between them, so -100 on a full 1080 width leaves 980.
  glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  // Expected canvas boxes on 1080x1920 and on the tall phone's 1080x2337.23 canvas.
  UIBox reference, tall;
};

// For the corner case the pivot lands at 1080 - 20, 1920 - 30 = 1060, 1890 and the 300x100 box
// extends left and down from it, to 760, 1790. On the tall screen the parts tied to the top or the
// middle move with the canvas height, and the bottom bar stays put.
TEST_F(LayoutTest, AnchorsPivotsAndStretchOnTwoScreens) {
  const float tallH = 2532.f * 1080.f / 1170.f;
  const AnchorCase cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {400, 200},
       {{340, 860}, {740, 1060}},
       {{340, tallH / 2 - 100}, {740, tallH / 2 + 100}}},
      {"top-right corner, pivot in the corner, inset",
       {1, 1},
       {1, 1},
       {1, 1},
       {-20, -30},
       {300, 100},
       {{760, 1790}, {1060, 1890}},
       {{760, tallH - 130}, {1060, tallH - 30}}},
      {"bottom bar stretched across",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 50},
       {-100, 160},
       {{50, 50}, {1030, 210}},
       {{50, 50}, {1030, 210}}},
      {"full stretch with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {10, -20},
       {-60, -80},
       {{40, 20}, {1060, 1860}},
       {{40, 20}, {1060, tallH - 60}}},
      {"pivot off centre moves the box, not the point",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 1},
       {0, 0},
       {200, 100},
       {{540, 860}, {740, 960}},
       {{540, tallH / 2 - 100}, {740, tallH / 2}}},
  };
  GameObject& root = MakeCanvas("canvas");
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Rects from earlier cases stay under the same canvas; siblings don't influence one another's
    // layout.
    GameObject& o = world.scene.CreateObject(c.name, &root.transform());
    UIRect& r = o.AddComponent<UIRect>();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.position;
    r.sizeDelta = c.sizeDelta;
    world.input.SetScreenSize(1080, 1920);
    ExpectBox(r.canvasBox(), c.reference.min, c.reference.max);
    // The same rect is measured again after the screen changes, with no frame or rebuild in
    // between.
    world.input.SetScreenSize(1170, 2532);
    ExpectBox(r.canvasBox(), c.tall.min, c.tall.max, 1e-2f);
    // Pixels: the same box scaled by 1170/1080, y measured from the top.
    const float s = 1170.f / 1080.f;
    // The upper pixel edge comes from the box's maximum y. The centred case gives pixel y from
    // about 1157.67 to 1374.33, even about the middle of 2532.
    ExpectBox(r.screenBox(), {c.tall.min.x * s, 2532 - c.tall.max.y * s}, {c.tall.max.x * s, 2532 - c.tall.min.y * s},
              2e-2f);
  }
}

// Walks down a chain of parents: each box is computed from its parent's box, so an error in the
// panel or header would show in the icon as well.
TEST_F(LayoutTest, NestedRectsLayOutInsideTheirParent) {
  GameObject& root = MakeCanvas("canvas");
  GameObject& panel = MakeRect("panel", root, {0.5f, 0.5f}, {800, 600}, {0, 300});  // 140..940 x 960..1560
  GameObject& header = world.scene.CreateObject("header", &panel.transform());
  header.AddComponent<UIRect>().Stretch({20, 0}, {20, 0});
  UIRect& headerRect = *header.GetComponent<UIRect>();
  // Set after Stretch, which spreads the anchors over the parent. With both y anchors at 1 the
  // height no longer depends on the panel and comes from sizeDelta alone.
  headerRect.anchorMin = {0, 1};  // a strip along the top of the panel, 100 high
  headerRect.pivot = {0.5f, 1};
  // The -40 takes 20 units off each side, giving 160 to 920 inside the panel's 140 to 940.
  headerRect.sizeDelta = {-40, 100};
  // Its anchor is the middle of the header's left edge, 160, 1510; 50 to the right puts the centre
  // at 210, 1510.
  GameObject& icon = MakeRect("icon", header, {0, 0.5f}, {80, 80}, {50, 0});
  GameObject& plain = world.scene.CreateObject("plain", &panel.transform());  // no UIRect: stretched

  ExpectBox(panel.GetComponent<UIRect>()->canvasBox(), {140, 960}, {940, 1560});
  ExpectBox(headerRect.canvasBox(), {160, 1460}, {920, 1560});
  ExpectBox(icon.GetComponent<UIRect>()->canvasBox(), {170, 1470}, {250, 1550});
  // The plain object has the panel's box, so its lower right corner is 940, 960 and this small box
  // is centred there.
  GameObject& inPlain = MakeRect("inPlain", plain, {1, 0}, {10, 10});
  ExpectBox(inPlain.GetComponent<UIRect>()->canvasBox(), {935, 955}, {945, 965});

  world.input.SetScreenSize(1170, 2532);  // the panel is centred on a taller canvas
  // Half the extra canvas height, about 208.6 units. The panel is anchored to the middle, so
  // everything inside it rises by that much.
  const float dy = (2532.f * 1080.f / 1170.f - 1920.f) / 2;
  ExpectBox(icon.GetComponent<UIRect>()->canvasBox(), {170, 1470 + dy}, {250, 1550 + dy}, 1e-2f);
}

// A parent's scale shrinks both the child's size and its distance from the parent's pivot, while a
// rect's own scale leaves its pivot in place.
TEST_F(LayoutTest, ScaleActsAboutThePivotOnTheWholeSubtree) {
  GameObject& root = MakeCanvas("canvas");
  GameObject& panel = MakeRect("panel", root, {0.5f, 0.5f}, {800, 600});  // 140..940 x 660..1260
  panel.GetComponent<UIRect>()->pivot = {0, 0};                           // pivot at the bottom-left: 540, 960
  ExpectBox(panel.GetComponent<UIRect>()->canvasBox(), {540, 960}, {1340, 1560});
  GameObject& child = MakeRect("child", panel, {1, 1}, {100, 100});  // centred on the panel's corner
  ExpectBox(child.GetComponent<UIRect>()->canvasBox(), {1290, 1510}, {1390, 1610});

  panel.transform().SetLocalScale({0.5f, 0.5f, 1.f});
  ExpectBox(panel.GetComponent<UIRect>()->canvasBox(), {540, 960}, {940, 1260});
  // The panel's far corner moves from 1340, 1560 to 940, 1260, and the child, now 50 units wide,
  // stays centred on it.
  ExpectBox(child.GetComponent<UIRect>()->canvasBox(), {915, 1235}, {965, 1285});
  child.transform().SetLocalScale({2.f, 2.f, 1.f});  // back to full size, about its own centre
  ExpectBox(child.GetComponent<UIRect>()->canvasBox(), {890, 1210}, {990, 1310});
  // Doubling the child changed its box but not this point.
  EXPECT_EQ(child.GetComponent<UIRect>()->canvasPivot(), glm::vec2(940, 1260));

  // Zero scale on the parent empties the child's box, even though the child's own scale is 2.
  panel.transform().SetLocalScale(glm::vec3(0.f));
  EXPECT_TRUE(child.GetComponent<UIRect>()->canvasBox().empty());
}

// The target is 930, 1860 and the pack's pivot 540, 560. The pack is scaled by 1.5, so the offset
// must be divided by it: 390 / 1.5 = 260 and 1300 / 1.5 = about 866.67.
TEST_F(LayoutTest, AnchoredPositionForPutsThePivotOnAPointUnderScaledParents) {
  GameObject& root = MakeCanvas("canvas");
  GameObject& counter = MakeRect("moneyPlace", root, {1, 1}, {200, 80}, {-150, -60});
  GameObject& pack = MakeRect("moneyPack", root, {0.5f, 0.5f}, {300, 300}, {0, -400});
  pack.transform().SetLocalScale({1.5f, 1.5f, 1.f});
  // Starts away from its anchor, so a result that was merely a step from the current position
  // would miss the target.
  UIRect& coin = *MakeRect("coin", pack, {0.5f, 0.5f}, {40, 40}, {30, -10}).GetComponent<UIRect>();

  const glm::vec2 target = counter.GetComponent<UIRect>()->canvasPivot();
  // The call returns a position to assign; the rect moves through the assignment.
  coin.anchoredPosition = coin.AnchoredPositionFor(target);
  EXPECT_NEAR(coin.canvasPivot().x, target.x, 1e-3f);
  EXPECT_NEAR(coin.canvasPivot().y, target.y, 1e-3f);
}

// With no canvas among its parents a rect has nothing to be laid out in, so it reports a null
// canvas and empty boxes, and callers must be ready for both.
TEST_F(LayoutTest, ObjectsOffCanvasHaveNoRect) {
  GameObject& loose = world.scene.CreateObject("loose");
  UIRect& r = loose.AddComponent<UIRect>();
  EXPECT_EQ(r.canvas(), nullptr);
  EXPECT_TRUE(r.canvasBox().empty());
  EXPECT_TRUE(r.screenBox().empty());
}

}  // namespace
}  // namespace engine::testing
