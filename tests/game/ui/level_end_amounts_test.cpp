// The amounts the level-end cards show as text: the popup's earnings counting up as it opens,
// and the claim card's multiplied amount read from its number, counting up and following the
// needle, while the number's own 3D digits stay undrawn.
#include "art/number_readout.h"
#include "core/settings_keys.h"
#include "player/player_controller.h"
#include "tests/game/ui/ui_fixture.h"
#include "ui/dynamic_bar_needle.h"

#include "engine/render/mesh.h"
#include "engine/ui/ui.h"

#include <gtest/gtest.h>

#include <string>

namespace Kavrin::Testing {
namespace {

namespace Keys = Core::Keys;

class LevelEndAmounts : public UIFlowFixture {
 protected:
  void SetUp() override {
    UIFlowFixture::SetUp();
    store.SetInt(Keys::LastLevel, 3);
    LoadPastLoadingScreen();
  }
  [[nodiscard]] std::string TextOf(const std::string& name) const {
    return Object(name).GetComponent<engine::Label>()->text;
  }
  [[nodiscard]] int Figure(const std::string& name) const { return std::stoi(TextOf(name)); }
  // Stops the swing and points the needle at `z` degrees.
  void PointNeedle(float z) {
    engine::GameObject& needle = Object("dynamicBarIndicators");
    needle.GetComponent<Core::DynamicBarNeedle>()->SetEnabled(false);
    needle.transform().SetLocalEulerAngles({0.f, 0.f, z});
  }
};

TEST_F(LevelEndAmounts, PopupCountsTheEarningsUpAsItOpens) {
  StartLevel();
  Scripts::Main::PlayerController::Instance->gainMoneyContainer = 25;  // 25 + the level's 75
  levels().FinishGame();
  Seconds(2.0);  // the win sequence's wait: the popup opens now
  Step(3);
  ASSERT_TRUE(Shown("popupAmount"));
  const int early = Figure("popupAmount");
  EXPECT_GE(early, 0);
  EXPECT_LT(early, 100) << "it counts, it does not jump";
  Seconds(1.0);
  EXPECT_EQ(TextOf("popupAmount"), "100");
}

TEST_F(LevelEndAmounts, ClaimCardReadsTheMultipliedAmountAndFollowsTheNeedle) {
  WinToClaimPanel();
  // Just opened: under way from 0 to the needle's amount, never past 3 x 75.
  const int opening = ui().levelEndEnc.get()->myValue();
  ASSERT_GE(opening, 112);
  PointNeedle(0.f);  // x3: 225
  Seconds(1.0);
  EXPECT_EQ(TextOf("levelEndEncText"), "225");
  PointNeedle(180.f);  // x1.5: 112.5, to even
  Step(3);             // read by the needle's sequence, then chased by the readout
  const int falling = Figure("levelEndEncText");
  EXPECT_LT(falling, 225);
  EXPECT_GT(falling, 112) << "it moves to the new amount, it does not jump";
  Seconds(1.0);
  EXPECT_EQ(TextOf("levelEndEncText"), "112");
  EXPECT_EQ(ui().levelEndEnc.get()->myValue(), 112);
}

TEST_F(LevelEndAmounts, TheNumbersDigitMeshesAreNeverDrawn) {
  WinToClaimPanel();
  Seconds(0.5);
  int renderers = 0;
  for (engine::MeshRenderer* r : Object("levelEndEnc").GetComponentsInChildren<engine::MeshRenderer>(true)) {
    ++renderers;
    EXPECT_FALSE(r->gameObject().activeInHierarchy()) << r->gameObject().name();
  }
  EXPECT_GT(renderers, 0) << "the digit row is still there for the number to write";
}

TEST_F(LevelEndAmounts, ReadoutStartsFromZeroEachTimeItIsShown) {
  WinToClaimPanel();
  PointNeedle(0.f);
  Seconds(1.0);
  ASSERT_EQ(TextOf("levelEndEncText"), "225");
  engine::GameObject& amount = Object("levelEndEnc");
  amount.SetActive(false);
  amount.SetActive(true);
  EXPECT_EQ(TextOf("levelEndEncText"), "0");
  EXPECT_EQ(amount.GetComponent<art::NumberReadout>()->shown(), 0);
  Seconds(art::NumberReadout::kCountUpSeconds + 0.1);
  EXPECT_EQ(TextOf("levelEndEncText"), "225");
}

}  // namespace
}  // namespace Kavrin::Testing
