// What the run's own screen tells the player: the "Swipe to steer" hint of the first level,
// which leaves once the player has steered.
#include "core/settings_keys.h"
#include "player/player_controller.h"
#include "tests/game/ui/ui_fixture.h"
#include "ui/swipe_hint.h"

#include <gtest/gtest.h>

namespace Kavrin::Testing {
namespace {

namespace Keys = Core::Keys;

constexpr glm::vec2 kTouch{270.f, 700.f};

struct HintCase {
  const char* name;
  int lastLevel;
  float dragPixels;  // sideways, over half a second of play; 0 = no touch at all
  bool shownAfter;
};

class SwipeHintFixture : public UIFlowFixture, public ::testing::WithParamInterface<HintCase> {
 protected:
  void Drag(float pixels) {
    world.input.QueueFingerDown(0, kTouch);
    Step();
    constexpr int kFrames = 30;
    for (int i = 1; i <= kFrames; ++i) {
      world.input.QueueFingerMove(0, kTouch + glm::vec2(pixels * static_cast<float>(i) / kFrames, 0.f));
      Step();
    }
    world.input.QueueFingerUp(0, kTouch + glm::vec2(pixels, 0.f));
    Step();
  }
};

TEST_P(SwipeHintFixture, ShowsOnTheFirstLevelUntilThePlayerSteers) {
  const HintCase& c = GetParam();
  world.input.SetScreenSize(540, 960);
  store.SetInt(Keys::LastLevel, c.lastLevel);
  LoadPastLoadingScreen();
  StartLevel();
  Step();
  EXPECT_EQ(Shown("swipeHint"), c.lastLevel == 0) << "before any steering";
  if (c.dragPixels != 0.f) Drag(c.dragPixels);
  Seconds(Core::SwipeHint::kFadeSeconds + 0.1);
  EXPECT_EQ(Shown("swipeHint"), c.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(UIRunHints, SwipeHintFixture,
                         ::testing::Values(HintCase{"FirstLevelSteeredRight", 0, 120.f, false},
                                           HintCase{"FirstLevelSteeredLeft", 0, -120.f, false},
                                           HintCase{"FirstLevelTouchedButNotSteered", 0, 2.f, true},
                                           HintCase{"FirstLevelUntouched", 0, 0.f, true},
                                           HintCase{"LaterLevelNeverShows", 3, 0.f, false}),
                         [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

TEST_F(UIFlowFixture, TheSwipeHintComesBackWhenLevelOneIsPlayedAgain) {
  LoadPastLoadingScreen();
  StartLevel();
  Step();
  Scripts::Main::PlayerController::Instance->body()->SetLocalPosition({1.f, 0.f, 0.f});
  Seconds(0.5);
  ASSERT_FALSE(Shown("swipeHint"));
  levels().GameOver();
  world.RequestReload();
  Step();
  FinishReload();
  Seconds(5.0);
  StartLevel();
  Step();
  EXPECT_TRUE(Shown("swipeHint"));
}

}  // namespace
}  // namespace Kavrin::Testing
