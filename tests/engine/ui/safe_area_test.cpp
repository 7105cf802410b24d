// Canvas placement on real screens: the reference phone, tall phones with a notch and a home
// bar, and a desktop window that letterboxes the portrait layout; drawing and touches agree.
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using SafeAreaTest = UIFixture;

struct ScreenCase {
  const char* name;
  int width, height;
  glm::vec4 insets;  // left, top, right, bottom
  float maxAspect;
  UIBox area;  // expected pixel area
  float scale;
};

TEST_F(SafeAreaTest, CanvasCoversTheSafePartOfEachScreen) {
  const float column = 1080.f * 9.f / 16.f;  // a 9:16 column on a 1920 x 1080 window
  const ScreenCase cases[] = {
      {"reference", 1080, 1920, {0, 0, 0, 0}, 0.f, {{0, 0}, {1080, 1920}}, 1.f},
      {"tall phone, notch and home bar", 1170, 2532, {0, 141, 0, 102}, 0.f, {{0, 141}, {1170, 2430}}, 1170.f / 1080.f},
      {"landscape notch",
       2532,
       1170,
       {141, 0, 141, 63},
       9.f / 16.f,
       {{(2532.f - 1107.f * 9.f / 16.f) * 0.5f, 0}, {(2532.f + 1107.f * 9.f / 16.f) * 0.5f, 1107}},
       1107.f / 1920.f},
      {"desktop letterboxed",
       1920,
       1080,
       {0, 0, 0, 0},
       9.f / 16.f,
       {{(1920.f - column) * 0.5f, 0}, {(1920.f + column) * 0.5f, 1080}},
       1080.f / 1920.f},
      {"phone narrower than the limit", 1080, 1920, {0, 0, 0, 0}, 9.f / 16.f, {{0, 0}, {1080, 1920}}, 1.f},
      {"insets larger than the screen", 100, 100, {80, 80, 80, 80}, 0.f, {{80, 80}, {80, 80}}, 1.f},
  };
  GameObject& root = MakeCanvas("canvas");
  Canvas& canvas = *root.GetComponent<Canvas>();
  GameObject& corner = MakeRect("money", root, {1.f, 1.f}, {200, 100}, {-110, -60});
  corner.GetComponent<UIRect>()->pivot = {0.5f, 0.5f};
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    world.input.SetScreenSize(c.width, c.height);
    canvas.safeAreaInsets = c.insets;
    canvas.maxAspect = c.maxAspect;
    ExpectBox(canvas.pixelArea(), c.area.min, c.area.max, 0.05f);
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
    if (c.area.empty()) continue;
    // The top-right element sits inside the area, at its corner.
    const UIBox money = corner.GetComponent<UIRect>()->screenBox();
    EXPECT_GE(money.min.x, c.area.min.x - 0.05f);
    EXPECT_LE(money.max.x, c.area.max.x + 0.05f);
    EXPECT_GE(money.min.y, c.area.min.y - 0.05f);
    EXPECT_NEAR(money.max.x, c.area.max.x - 10.f * c.scale, 0.05f);
    EXPECT_NEAR(money.min.y, c.area.min.y + 10.f * c.scale, 0.05f);
    // Screen and canvas points map back and forth through the area.
    const glm::vec2 p = canvas.ScreenToCanvas(money.center());
    EXPECT_NEAR(canvas.CanvasToScreen(p).x, money.center().x, 0.05f);
    EXPECT_NEAR(canvas.CanvasToScreen(p).y, money.center().y, 0.05f);
  }
}

TEST_F(SafeAreaTest, TheScreensOwnSafeAreaHoldsUnlessTheCanvasAsksForMore) {
  world.input.SetScreenSize(1170, 2532);
  world.input.SetSafeAreaInsets({0, 141, 0, 102});
  GameObject& root = MakeCanvas("canvas");
  Canvas& canvas = *root.GetComponent<Canvas>();
  ExpectBox(canvas.pixelArea(), {0, 141}, {1170, 2430}, 0.05f);
  canvas.safeAreaInsets = {20, 100, 20, 150};  // side by side: the larger each way
  ExpectBox(canvas.pixelArea(), {20, 141}, {1150, 2382}, 0.05f);
  world.input.SetSafeAreaInsets({-5, -5, -5, -5});  // nonsense from a page: no inset at all
  canvas.safeAreaInsets = glm::vec4(0.f);
  ExpectBox(canvas.pixelArea(), {0, 0}, {1170, 2532}, 0.05f);
}

TEST_F(SafeAreaTest, TouchesFindButtonsWhereTheyAreDrawnInsideTheLetterbox) {
  world.input.SetScreenSize(1920, 1080);
  GameObject& root = MakeCanvas("canvas");
  root.GetComponent<Canvas>()->maxAspect = 9.f / 16.f;
  int clicks = 0;
  Button& play = MakeButton("buttonPlay", root, {0.5f, 0.f}, {600, 200}, clicks);
  play.gameObject().GetComponent<UIRect>()->anchoredPosition = {0, 300};
  UIEventSystem::Ensure(world.scene);
  Frame();
  const glm::vec2 centre = Centre(play.gameObject());
  EXPECT_NEAR(centre.x, 960.f, 0.05f) << "centred in the column";
  Tap(centre);
  EXPECT_EQ(clicks, 1);
  // Outside the column, where the old full-width layout had its left edge, nothing is hit.
  Tap({centre.x - 400.f, centre.y});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
