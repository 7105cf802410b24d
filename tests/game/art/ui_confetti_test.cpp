// The confetti: shown, its pieces fall from above the screen to below it, each burst laid out
// anew, without drawing a number from the game's random source.
#include "art/ui_confetti.h"
#include "tests/game/fixture.h"

#include "engine/ui/ui.h"

#include <gtest/gtest.h>

namespace Kavrin::Testing {
namespace {

// Shows the confetti on a bare canvas and follows it by reading the pieces' anchored positions.
// The constructor builds twelve pieces and fetches their component; activating the root starts a
// burst, and Run moves it on. UIConfetti::animate is static and so outlives a test, which is why
// the destructor puts it back to false.
class UIConfettiTest : public GameFixture {
 protected:
  UIConfettiTest() {
    art::UIConfetti::animate = true;
    engine::GameObject& canvas = world.scene.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    root = &art::BuildConfetti(world.scene, canvas, 12);
    confetti = root->GetComponent<art::UIConfetti>();
  }
  ~UIConfettiTest() override { art::UIConfetti::animate = false; }
  [[nodiscard]] glm::vec2 At(int i) const {
    return confetti->pieces[static_cast<size_t>(i)]->GetComponent<engine::UIRect>()->anchoredPosition;
  }

  engine::GameObject* root = nullptr;
  art::UIConfetti* confetti = nullptr;
};

TEST_F(UIConfettiTest, PiecesFallThroughTheScreenAndEachBurstIsLaidOutAnew) {
  // A second World that nothing runs: equal first draws from both sources show that the burst took
  // none.
  engine::World untouched;
  root->SetActive(true);
  const glm::vec2 first = At(0);
  EXPECT_GT(first.y, 0.f) << "starts above the top edge";
  Run(4.0, 1.0 / 30.0);
  for (int i = 0; i < 12; ++i) EXPECT_LT(At(i).y, -1800.f) << i << " has left the screen";
  EXPECT_EQ(world.random.Range(0, 1 << 30), untouched.random.Range(0, 1 << 30))
      << "the game's random source is untouched";

  // Hiding and showing again lays out the second burst at once, so At(0) can be read without a
  // step between.
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_NE(At(0), first) << "a second burst falls another way";
}

TEST_F(UIConfettiTest, WhereNothingDrawsABurstStartsNothing) {
  art::UIConfetti::animate = false;
  const glm::vec2 before = At(0);
  root->SetActive(true);
  EXPECT_FALSE(world.tweens.IsTweening(*confetti->pieces[0].get()));
  Run(1.0, 1.0 / 30.0);
  EXPECT_EQ(At(0), before);
}

}  // namespace
}  // namespace Kavrin::Testing
