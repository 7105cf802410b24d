// UI through the generic tweens: scale pops move the hit area with the drawing, fades go
// through CanvasGroup alpha, and a late "no thanks" reveal is untappable until it grows in.
#include "tests/engine/ui/ui_fixture.h"

#include "engine/core/log.h"

namespace engine::testing {
namespace {

class TweenUITest : public UIFixture {
 protected:
  GameObject* canvas = &MakeCanvas("canvas");
  int clicks = 0;
  Button* button = &MakeButton("levelEndPopupNoThanks", *canvas, {0.5f, 0.5f}, {400, 200}, clicks);

  TweenUITest() { UIEventSystem::Ensure(world.scene); }
  void RunFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
  }
};

TEST_F(TweenUITest, ScaleTweenGrowsTheHitAreaAboutThePivot) {
  const glm::vec2 edge(270 + 125, 480);  // beyond the 100 px half width, inside 150 once grown
  Tap(edge);
  EXPECT_EQ(clicks, 0);
  world.tweens.Scale(button->gameObject(), 1.5f, 0.2f);
  RunFor(0.3);
  ExpectBox(button->gameObject().GetComponent<UIRect>()->screenBox(), {120, 405}, {420, 555});
  Tap(edge);
  EXPECT_EQ(clicks, 1);
}

TEST_F(TweenUITest, LateRevealWhilePausedIsUntappableUntilItHasGrown) {
  world.time.SetTimeScale(0.f);  // the level-end screen runs with the game paused
  button->transform().SetLocalScale(glm::vec3(0.f));
  world.tweens.Scale(button->gameObject(), 1.f, 0.2f).SetDelay(2.f).SetEase(Ease::Linear).SetUnscaled();
  LogCapture log;
  RunFor(1.9);
  Tap({270, 480});
  EXPECT_FALSE(ClickByName(world.scene, "levelEndPopupNoThanks"));
  EXPECT_EQ(log.Count("UI_CLICK_REFUSED"), 1);
  EXPECT_EQ(clicks, 0);
  RunFor(0.4);
  EXPECT_EQ(button->transform().localScale(), glm::vec3(1.f));
  Tap({270, 480});
  EXPECT_TRUE(ClickByName(world.scene, "levelEndPopupNoThanks"));
  EXPECT_EQ(clicks, 2);
}

TEST_F(TweenUITest, FadeOfACanvasGroupReachesTheDrawList) {
  CanvasGroup& group = canvas->AddComponent<CanvasGroup>();
  group.alpha = 0.f;
  world.tweens
      .To<float>(
          group, [&] { return group.alpha; }, [&](float a) { group.alpha = a; }, 1.f, 0.5f)
      .SetEase(Ease::Linear);
  RunFor(0.25);
  std::vector<UIDrawItem> items;
  CollectDrawList(world.scene, items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_NEAR(items[0].color.a, 0.5f, 0.05f);
  RunFor(0.3);
  CollectDrawList(world.scene, items);
  EXPECT_FLOAT_EQ(items[0].color.a, 1.f);
}

TEST_F(TweenUITest, PunchedButtonEndsAtItsOwnSize) {
  world.tweens.PunchScale(button->gameObject(), glm::vec3(0.25f), 0.15f, 1, 1.f);
  RunFor(0.05);
  EXPECT_NE(button->gameObject().GetComponent<UIRect>()->screenBox().width(), 200.f);
  RunFor(0.2);
  EXPECT_NEAR(button->gameObject().GetComponent<UIRect>()->screenBox().width(), 200.f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
