// What the run's own screen gives the player: the "Swipe to steer" hint of the first level,
// which leaves once the player has steered; the progress bar; the pause button and its panel.
#include "core/settings_keys.h"
#include "player/player_controller.h"
#include "tests/game/ui/ui_fixture.h"
#include "ui/swipe_hint.h"

#include <gtest/gtest.h>

namespace Kavrin::Testing {
namespace {

namespace Keys = Core::Keys;

// Runs levels on the real scene and checks what the run's own screen shows at each stage. The hint
// cases drag a finger through the input queue, while the replay and progress tests move the player
// directly to get a known position. After the player is moved or the level ends, at least one
// frame runs before the hint, the bar or the pause button is checked.
constexpr glm::vec2 kSwipeStart{270.f, 700.f};

struct HintCase {
  const char* name;
  int lastLevel;
  float dragPixels;  // sideways, over half a second of play; 0 = no touch at all
  bool shownAfter;
};

class SwipeHintFixture : public UIFlowFixture, public ::testing::WithParamInterface<HintCase> {
 protected:
  // Queues a press, 30 moves and a release with a frame after each, so the game sees a steady drag
  // and not one jump. With 120 pixels each move adds 4: the first is at 4, the fifteenth at 60 and
  // the last at 120. The release repeats the last position and adds no movement.
  void Drag(float pixels) {
    world.input.QueueFingerDown(0, kSwipeStart);
    Step();
    constexpr int kFrames = 30;
    for (int i = 1; i <= kFrames; ++i) {
      world.input.QueueFingerMove(0, kSwipeStart + glm::vec2(pixels * static_cast<float>(i) / kFrames, 0.f));
      Step();
    }
    world.input.QueueFingerUp(0, kSwipeStart + glm::vec2(pixels, 0.f));
    Step();
  }
};

TEST_P(SwipeHintFixture, ShowsOnTheFirstLevelUntilThePlayerSteers) {
  const HintCase& c = GetParam();
  // The drag is measured in pixels of this screen. It starts at x = 270, the middle of the 540, so
  // 120 pixels to either side stay on the screen.
  world.input.SetScreenSize(540, 960);
  store.SetInt(Keys::LastLevel, c.lastLevel);
  LoadPastLoadingScreen();
  StartLevel();
  Step();
  EXPECT_EQ(Shown("swipeHint"), c.lastLevel == 0) << "before any steering";
  if (c.dragPixels != 0.f) Drag(c.dragPixels);
  // The extra 0.1 s lets the fade end, so a hint that is still fading is not taken for one that
  // stays.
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
  // No touch is queued here: the hint has to leave because of the player's sideways offset alone.
  Scripts::Main::PlayerController::Instance->body()->SetLocalPosition({1.f, 0.f, 0.f});
  Seconds(0.5);
  ASSERT_FALSE(Shown("swipeHint"));
  // A lost level leaves LastLevel at 0, so the level after the reload is the first one again.
  levels().GameOver();
  world.RequestReload();
  Step();
  FinishReload();
  Seconds(5.0);
  StartLevel();
  Step();
  EXPECT_TRUE(Shown("swipeHint"));
}

TEST_F(UIFlowFixture, ThePauseStopsTheRunAndItsSwitchesWriteTheSettings) {
  LoadPastLoadingScreen();
  EXPECT_FALSE(Shown("buttonPause")) << "nothing to pause on the main panel";
  StartLevel();
  Step();
  ASSERT_TRUE(Shown("buttonPause"));
  engine::Transform& player = Scripts::Main::PlayerController::Instance->transform();
  ASSERT_TRUE(Tap("buttonPause"));
  EXPECT_TRUE(Shown("panelPause"));
  EXPECT_FLOAT_EQ(world.time.timeScale(), 0.f);
  // Frames go on running at time scale 0, so an unchanged z after 60 of them shows that the run
  // itself is frozen.
  const float z = player.position().z;
  Seconds(1.0);
  EXPECT_FLOAT_EQ(player.position().z, z) << "the run stands still";
  EXPECT_EQ(Object("pauseSoundToggleState").GetComponent<engine::Label>()->text, "On");
  ASSERT_TRUE(Tap("pauseSoundToggle"));
  EXPECT_FALSE(data().Sound());
  // The fallback of 1 makes a missing key fail the check; only a stored 0 passes.
  EXPECT_EQ(store.GetInt(Keys::Sound, 1), 0);
  EXPECT_EQ(Object("pauseSoundToggleState").GetComponent<engine::Label>()->text, "Off");
  ASSERT_TRUE(Tap("buttonResume"));
  EXPECT_FALSE(Shown("panelPause"));
  EXPECT_FLOAT_EQ(world.time.timeScale(), 1.f);
  Seconds(0.5);
  EXPECT_GT(player.position().z, z) << "and runs on";
  EXPECT_TRUE(Shown("buttonPause"));
  levels().GameOver();
  Step();
  EXPECT_FALSE(Shown("buttonPause")) << "nothing to pause once the run is over";
}

TEST_F(UIFlowFixture, TheProgressBarFillsTowardsTheFinishLine) {
  LoadPastLoadingScreen();
  EXPECT_FALSE(Shown("levelProgressBar"));
  StartLevel();
  Step();
  ASSERT_TRUE(Shown("levelProgressBar"));
  const engine::Image& fill = *Object("levelProgressFill").GetComponent<engine::Image>();
  EXPECT_LT(fill.fillAmount, 0.05f);
  const std::vector<engine::GameObject*> finishLines = world.scene.FindGameObjectsWithTag("Finish");
  ASSERT_FALSE(finishLines.empty());
  engine::Transform& player = Scripts::Main::PlayerController::Instance->transform();
  const float start = player.position().z;
  const float finish = finishLines.front()->transform().position().z;
  // The share is measured from where the run began, not from zero: a start at 10 and a finish at
  // 110 would put the player at 85. The tolerance below leaves room for the short way run before
  // the start was read and for the frame that follows.
  player.SetPosition({player.position().x, player.position().y, start + 0.75f * (finish - start)});
  Step();
  EXPECT_NEAR(fill.fillAmount, 0.75f, 0.02f);
  levels().GameOver();
  Step();
  EXPECT_FALSE(Shown("levelProgressBar"));
}

}  // namespace
}  // namespace Kavrin::Testing
