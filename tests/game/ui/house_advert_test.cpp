// The house advert on the real game scene: the screen that every rewarded advert shows, its
// countdown, the skip once skipping opens, the end card's close for a person watching, and
// the touches it keeps from the game beneath.
#include "core/settings_keys.h"
#include "player/player_controller.h"
#include "tests/game/ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Kavrin::Testing {
namespace {

namespace Keys = Core::Keys;

class HouseAdvertFixture : public UIFlowFixture {
 protected:
  // Level 4, won, on the claim panel, the advert asked for.
  void AskForTheClaimAdvert() {
    store.SetInt(Keys::LastLevel, 3);
    LoadPastLoadingScreen();
    WinToClaimPanel();
    ASSERT_TRUE(Tap("buttonDynamicClaim"));
  }
  [[nodiscard]] std::string Text(const std::string& name) const {
    return Object(name).GetComponent<engine::Label>()->text;
  }
};

TEST_F(HouseAdvertFixture, CountsDownOffersTheSkipLateAndKeepsTouchesFromTheGame) {
  world.input.SetScreenSize(540, 960);
  AskForTheClaimAdvert();
  ASSERT_TRUE(ads.showing());
  EXPECT_TRUE(Shown("panelHouseAdvert")) << "up in the frame the advert opens";
  Step();
  EXPECT_EQ(Text("houseAdvertCountdown"), "5");
  EXPECT_FALSE(Shown("houseAdvertSkip"));
  EXPECT_FALSE(Shown("houseAdvertClose"));
  Seconds(1.5);
  EXPECT_EQ(Text("houseAdvertCountdown"), "4");
  const float filled = Object("houseAdvertProgress").GetComponent<engine::Image>()->fillAmount;
  EXPECT_NEAR(filled, 1.5f / 5.f, 0.02f);
  EXPECT_FALSE(Tap("houseAdvertSkip")) << "not before skipping opens";
  Seconds(0.6);
  ASSERT_TRUE(Shown("houseAdvertSkip"));
  // The game beneath takes no touch while the advert is up.
  EXPECT_FALSE(Tap("buttonLevelEarnGet"));

  ASSERT_TRUE(Tap("houseAdvertSkip"));
  EXPECT_FALSE(ads.showing());
  EXPECT_FALSE(Shown("panelHouseAdvert")) << "gone in the frame it closes";
  Seconds(0.7);
  // Skipped: no reward, the claim buttons are back.
  EXPECT_TRUE(Object("buttonDynamicClaim").GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(store.GetInt(Keys::DynamicClaimActivated), 0);
}

// A person watching: the advert waits on its end card until the close.
class HouseAdvertWatched : public HouseAdvertFixture {
 protected:
  HouseAdvertWatched() { context.ads = &watched; }
  void Watch(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
      world.Frame(1.0 / 60.0);
      watched.Update(world.time.unscaledDeltaTime());
    }
  }
  engine::RewardedAdProvider watched{events, {.viewerCloses = true}};
};

TEST_F(HouseAdvertWatched, TheEndCardsCloseGivesTheReward) {
  world.input.SetScreenSize(540, 960);
  store.SetInt(Keys::LastLevel, 3);
  world.LoadScene();
  Watch(5.0);
  StartLevel();
  levels().FinishGame();
  Watch(4.3);
  ASSERT_TRUE(Tap("levelEndPopupNoThanks"));
  Watch(0.75);
  ASSERT_TRUE(Tap("buttonDynamicClaim"));
  Watch(5.2);
  ASSERT_TRUE(watched.closable());
  EXPECT_TRUE(Shown("houseAdvertClose"));
  EXPECT_FALSE(Shown("houseAdvertCountdownPlate"));
  EXPECT_FALSE(Shown("houseAdvertSkip"));
  EXPECT_EQ(Text("houseAdvertMessage"), "Reward earned!");
  Watch(3.0);
  EXPECT_TRUE(Shown("panelHouseAdvert")) << "it waits for the viewer";
  EXPECT_EQ(store.GetInt(Keys::DynamicClaimActivated), 0);

  ASSERT_TRUE(Tap("houseAdvertClose"));
  Watch(0.1);
  EXPECT_FALSE(Shown("panelHouseAdvert"));
  EXPECT_EQ(store.GetInt(Keys::DynamicClaimActivated), 1);
}

}  // namespace
}  // namespace Kavrin::Testing
