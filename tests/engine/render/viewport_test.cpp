// Viewports in pixels, and ViewportFromRect keeping a showroom camera on its card through
// the UI's layout: screen shapes, letterboxing, the card hidden, moved and gone.
#include "engine/render/viewport.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ViewportPixels, RoundsEdgesAndClampsTheVisiblePartToTheScreen) {
  struct Case {
    const char* what;
    glm::vec4 viewport;
    PixelRect whole, visible;
  };
  const Case cases[] = {
      {"the whole screen", {0.f, 0.f, 1.f, 1.f}, {0, 0, 100, 200}, {0, 0, 100, 200}},
      {"a first third", {0.f, 0.f, 1.f / 3.f, 1.f}, {0, 0, 33, 200}, {0, 0, 33, 200}},
      {"the next third from the first one's end", {1.f / 3.f, 0.f, 1.f / 3.f, 1.f}, {33, 0, 34, 200}, {33, 0, 34, 200}},
      {"half off the left keeps its size", {-0.25f, 0.5f, 0.5f, 0.25f}, {-25, 100, 50, 50}, {0, 100, 25, 50}},
      {"over the top", {0.5f, 0.9f, 0.5f, 0.5f}, {50, 180, 50, 100}, {50, 180, 50, 20}},
      {"off the right", {1.1f, 0.f, 0.2f, 1.f}, {110, 0, 20, 200}, {100, 0, 0, 200}},
      {"no width", {0.3f, 0.3f, 0.f, 0.5f}, {30, 60, 0, 100}, {30, 60, 0, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PixelRect whole = ViewportPixels(c.viewport, 100, 200);
    EXPECT_EQ(whole, c.whole);
    EXPECT_EQ(ClampToScreen(whole, 100, 200), c.visible);
  }
  EXPECT_TRUE(ClampToScreen(ViewportPixels({1.1f, 0.f, 0.2f, 1.f}, 100, 200), 100, 200).empty());
  EXPECT_TRUE(ViewportPixels({0.f, 0.f, 1.f, 1.f}, 0, 0).empty()) << "a minimised window";
}

class ViewportFromRectTest : public testing::UIFixture {
 protected:
  // A canvas with one card and a showroom camera following it.
  void Build(float maxAspect, glm::vec2 cardSize, glm::vec2 cardPosition) {
    GameObject& root = MakeCanvas("offerCanvas");
    root.GetComponent<Canvas>()->maxAspect = maxAspect;
    card = &MakeRect("offerCard", root, glm::vec2(0.5f), cardSize, cardPosition);
    GameObject& stage = world.scene.CreateObject("offerStage");
    camera = &stage.AddComponent<Camera>();
    camera->overInterface = true;
    stage.AddComponent<ViewportFromRect>(card->GetComponent<UIRect>());
  }
  // The camera's viewport in pixels of the current screen, unrounded: x, y from the bottom.
  [[nodiscard]] glm::vec4 ViewportInPixels() const {
    const glm::vec2 screen(static_cast<float>(world.input.screenWidth()),
                           static_cast<float>(world.input.screenHeight()));
    return camera->viewport * glm::vec4(screen, screen);
  }

  GameObject* card = nullptr;
  Camera* camera = nullptr;
};

TEST_F(ViewportFromRectTest, FollowsTheCardOnAnyScreenShape) {
  struct Case {
    const char* what;
    int width, height;
    float maxAspect;
    glm::vec2 cardSize, cardPosition;
    glm::vec4 pixels;  // x, y from the bottom-left, width, height
  };
  const Case cases[] = {
      // 1080 x 1920 on 540 x 960: half a pixel per unit; the card's centre is 200 units up.
      {"a phone-shaped screen", 540, 960, 0.f, {540, 480}, {0, 200}, {135, 460, 270, 240}},
      // A landscape window shows a centred 9:16 column 607.5 px wide from x = 656.25,
      // at 0.5625 px per unit.
      {"a letterboxed canvas", 1920, 1080, 9.f / 16.f, {540, 480}, {0, 0}, {808.125f, 405, 303.75f, 270}},
      // Wider than the reference: Fit grows the canvas sideways, the centred card stays put.
      {"a wide phone without a column", 1080, 1920 * 3 / 4, 0.f, {1080, 480}, {0, -300}, {135, 315, 810, 360}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.scene.Clear();
    world.input.SetScreenSize(c.width, c.height);
    Build(c.maxAspect, c.cardSize, c.cardPosition);
    Frame();
    const glm::vec4 got = ViewportInPixels();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.pixels[i], 1e-2f) << "component " << i;
  }
}

TEST_F(ViewportFromRectTest, SetsTheViewportAtOnceAndAfterEveryMoveAndShowsOnlyWithTheCard) {
  Build(0.f, {540, 480}, {0, 0});
  EXPECT_NEAR(ViewportInPixels().x, 135.f, 1e-3f) << "right from the start: no frame full-screen";

  // A tween's work in Update is in the viewport before drawing.
  card->GetComponent<UIRect>()->anchoredPosition.x = 200.f;
  card->transform().SetLocalScale(glm::vec3(2.f, 2.f, 1.f));
  Frame();
  // 100 px to the right, then twice as wide about its centre: 370 - 270.
  EXPECT_NEAR(ViewportInPixels().x, 100.f, 1e-3f);
  EXPECT_NEAR(ViewportInPixels().z, 540.f, 1e-3f);
  world.input.SetScreenSize(1080, 1920);
  Frame();
  EXPECT_NEAR(ViewportInPixels().z, 1080.f, 1e-3f) << "a new screen size, the same fractions of it";
  EXPECT_NEAR(camera->viewport.z, 1.f, 1e-5f);

  card->SetActive(false);
  Frame();
  EXPECT_EQ(camera->viewport, glm::vec4(0.f)) << "the panel is hidden";
  card->SetActive(true);
  Frame();
  EXPECT_GT(camera->viewport.z, 0.f);
  card->transform().parent()->gameObject().GetComponent<Canvas>()->SetEnabled(false);
  Frame();
  EXPECT_EQ(camera->viewport, glm::vec4(0.f)) << "its canvas is off";
  card->transform().parent()->gameObject().GetComponent<Canvas>()->SetEnabled(true);
  world.scene.Destroy(*card);
  Frame();
  EXPECT_EQ(camera->viewport, glm::vec4(0.f)) << "the card is gone";
}

TEST_F(ViewportFromRectTest, DrivesAnotherObjectsCamera) {
  GameObject& root = MakeCanvas("canvas");
  GameObject& cardObject = MakeRect("card", root, glm::vec2(0.5f), {1080, 960}, {0, 480});
  Camera& far = world.scene.CreateObject("showroomCamera").AddComponent<Camera>();
  world.scene.CreateObject("driver").AddComponent<ViewportFromRect>(cardObject.GetComponent<UIRect>(), &far);
  Frame();
  EXPECT_EQ(far.viewport, glm::vec4(0.f, 0.5f, 1.f, 0.5f)) << "the top half";
}

}  // namespace
}  // namespace engine
