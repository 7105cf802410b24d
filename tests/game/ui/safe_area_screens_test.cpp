// The game's screens on a phone with a notch and a home bar: the HUD and the buttons stay in
// the safe area, the backgrounds reach the screen's edges.
#include "tests/game/ui/ui_fixture.h"

#include <gtest/gtest.h>

namespace Kavrin::Testing {
namespace {

constexpr int kWidth = 1170, kHeight = 2532;
constexpr glm::vec4 kInsets{0.f, 141.f, 0.f, 102.f};  // left, top, right, bottom

class SafeAreaScreens : public UIFlowFixture {
 protected:
  SafeAreaScreens() {
    world.input.SetScreenSize(kWidth, kHeight);
    world.input.SetSafeAreaInsets(kInsets);
  }
  [[nodiscard]] engine::UIBox Box(const std::string& name) const {
    return Object(name).GetComponent<engine::UIRect>()->screenBox();
  }
};

TEST_F(SafeAreaScreens, ControlsKeepClearOfTheNotchAndTheHomeBarBackgroundsDoNot) {
  Load();
  ASSERT_TRUE(Shown("panelLoading"));
  for (const char* name : {"moneyPlace", "levelText", "soundToggle"}) EXPECT_GE(Box(name).min.y, kInsets.y) << name;
  EXPECT_LE(Box("buttonPrivacy").max.y, kHeight - kInsets.w);
  EXPECT_LE(Box("buttonPlay").max.y, kHeight - kInsets.w);
  // The loading sky covers the notch strip and the home bar too.
  const engine::UIBox sky = Box("panelLoading");
  EXPECT_NEAR(sky.min.y, 0.f, 0.5f);
  EXPECT_NEAR(sky.max.y, static_cast<float>(kHeight), 0.5f);
  EXPECT_NEAR(sky.min.x, 0.f, 0.5f);
  EXPECT_NEAR(sky.max.x, static_cast<float>(kWidth), 0.5f);
  Seconds(5.0);
  // A dialog's dimming reaches the edges; its card stays inside.
  Object("panelRevive").SetActive(true);
  Step();
  const engine::UIBox dim = Box("panelRevive");
  EXPECT_NEAR(dim.min.y, 0.f, 0.5f);
  EXPECT_NEAR(dim.max.y, static_cast<float>(kHeight), 0.5f);
  EXPECT_GE(Box("panelReviveCard").min.y, kInsets.y);
}

}  // namespace
}  // namespace Kavrin::Testing
