// The digit display: texts of every member, the slot layout (which glyph, material and height
// each slot gets, and where the row sits), the money symbol choice, and short rigs.
#include "player/digit_mesh_display.h"

#include "art/number_templates.h"
#include "economy/shop_controller.h"
#include "player/digit_rig.h"
#include "tests/game/fixture.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace Kavrin::Testing {
namespace {

namespace Display = Scripts::Main::DigitMeshDisplay;
using Scripts::Main::DigitRig;

// The sign stays in front and the symbol comes last, so the text's length counts both: "-25$" is
// four characters, the figure that the layout tests below expect back from the draw calls.
TEST(DigitTexts, NumbersEndInTheMoneySymbol) {
  EXPECT_EQ(Display::NumberText(0), "0$");
  EXPECT_EQ(Display::NumberText(125), "125$");
  EXPECT_EQ(Display::NumberText(-25), "-25$");
  EXPECT_EQ(Display::NumberText(10000), "10000$");
}

// The factor is 1 + |percentage| / 100, and the sign picks the symbol: 201 gives 1 + 2.01, so
// "x3.01", and -50 gives "/1.5". Zero counts as a multiplier, and trailing zeros are dropped
// ("/2", not "/2.00").
TEST(DigitTexts, MultipliersAndDivisors) {
  struct Case {
    float percentage;
    const char* text;
  };
  const Case cases[] = {
      {50.f, "x1.5"}, {-100.f, "/2"}, {201.f, "x3.01"}, {0.f, "x1"}, {-201.f, "/3.01"}, {1.f, "x1.01"}, {-50.f, "/1.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Display::MultiplierText(c.percentage), c.text) << c.percentage;
}

// The throttle takes the timer by reference: a redraw that passes sets it back to 0, a dropped one
// leaves it alone. The limit is inclusive, so 0.014 is dropped and 0.015 passes, and the start
// value must let the very first draw through.
TEST(DigitThrottle, DropsRedrawsWithinTheInterval) {
  float meshTimer = Display::kMeshTimerStart;
  EXPECT_TRUE(Display::PassRedrawThrottle(meshTimer));
  EXPECT_EQ(meshTimer, 0.f);
  meshTimer = 0.014f;
  EXPECT_FALSE(Display::PassRedrawThrottle(meshTimer));
  EXPECT_EQ(meshTimer, 0.014f);  // a dropped request leaves the timer running
  meshTimer = 0.015f;
  EXPECT_TRUE(Display::PassRedrawThrottle(meshTimer));
}

// Draws into a seven-slot rig and reads the result back as strings, so that a failed comparison
// shows glyph, material and height together.
class DigitDisplayTest : public GameFixture {
 protected:
  static constexpr int kSlots = 7;

  // The members declared at the end of the class are already constructed when this body runs, so
  // the row can be built straight into rig.
  DigitDisplayTest() {
    engine::GameObject& number = world.scene.CreateObject("number");
    art::BuildDigitRow(world.scene, number.transform(), kSlots, rig);
  }

  // Slot j from the right as "glyph material offset", or "-" when hidden.
  [[nodiscard]] std::vector<std::string> Slots() const {
    std::vector<std::string> out;
    for (size_t j = 0; j < rig.Digits.size(); ++j) {
      // Digits and DigitRenderers are parallel lists: index j must mean the same slot in both, or
      // a glyph would be paired with another slot's material.
      const engine::MeshRenderer& digit = *rig.Digits[j];
      if (!digit.gameObject().activeSelf()) {
        out.emplace_back("-");
        continue;
      }
      char offset[16];
      // This is the glyph's own height inside its slot. The slot's height is a separate transform,
      // checked through DigitTransforms.
      std::snprintf(offset, sizeof offset, "%.2f", static_cast<double>(digit.transform().localPosition().y));
      out.push_back(GlyphName(digit.mesh) + " " + rig.DigitRenderers[j]->sharedMaterial() + " " + offset);
    }
    return out;
  }
  // Finds the name by comparing mesh references with the set's own, so the set needs a distinct
  // mesh for each glyph; two equal ones would both report the first name. Entry 10 of digitMeshes
  // is the minus sign, after the ten digits.
  [[nodiscard]] std::string GlyphName(const Core::MeshRef& mesh) const {
    for (int d = 0; d <= 9; ++d)
      if (mesh == set.digitMeshes[static_cast<size_t>(d)]) return std::to_string(d);
    if (mesh == set.digitMeshes[10]) return "minus";
    for (size_t m = 0; m < set.moneyMeshes.size(); ++m)
      if (mesh == set.moneyMeshes[m]) return "money" + std::to_string(m);
    const char* math[] = {"point", "times", "divide"};
    for (size_t i = 0; i < 3; ++i)
      if (mesh == set.mathmeshes[i]) return math[i];
    return "?";
  }
  [[nodiscard]] float SlotX(int j) const { return rig.DigitTransforms[static_cast<size_t>(j)]->localPosition().x; }

  DigitRig rig;
  Core::CharacterData set = art::MakePlaceholderCharacterData("");
};

// The spacing is negative, so slot j lies further left as j grows. The row is moved right by half
// the text's width to centre it: "125$" has four characters at -0.399, so x = 0.399 × 3 / 2 =
// 0.5985. The cases share one rig, so each must also clear what the previous one left: "-25$"
// follows a six-character text and has to hide slots 4 and 5.
TEST_F(DigitDisplayTest, SlotLayoutOfEachMember) {
  enum class Member { Player, Enemy, Multiplier };
  struct Case {
    const char* name;
    Member member;
    float value;
    int characters;
    float spacing;
    glm::vec3 row;
    std::vector<std::string> slots;  // slot 0 (rightmost) first
  };
  // A multiplier's spacing depends on its text's length, not on its value: "x1.5" has four
  // characters, giving -0.4 + 0.4 / 7, about -0.343.
  const float muxSpacing4 = -0.4f + 0.1f * 4.f / kSlots;
  const float muxSpacing2 = -0.4f + 0.1f * 2.f / kSlots;
  const Case cases[] = {
      {"player 0",
       Member::Player,
       0,
       2,
       -0.4f,
       {0.2f, -0.55f, 0.f},
       {"money0 PositiveSymbol 0.10", "0 Digit0 -0.50", "-", "-", "-", "-", "-"}},
      {"player 125",
       Member::Player,
       125,
       4,
       -0.399f,
       {0.5985f, -0.55f, 0.f},
       {"money0 PositiveSymbol 0.10", "5 Digit5 -0.50", "2 Digit2 -0.50", "1 Digit1 -0.50", "-", "-", "-"}},
      {"player beyond 10000",
       Member::Player,
       25000,
       6,
       -0.32f,
       {0.8f, -0.55f, 0.f},
       {"money0 PositiveSymbol 0.10", "0 Digit0 -0.50", "0 Digit0 -0.50", "0 Digit0 -0.50", "5 Digit5 -0.50",
        "2 Digit2 -0.50", "-"}},
      {"enemy -25",
       Member::Enemy,
       -25,
       4,
       -0.4475f,
       {0.67125f, 0.f, 0.f},
       {"money0 NegativeSymbol 0.10", "5 NegativeDigit5 -0.50", "2 NegativeDigit2 -0.50", "minus NegativeSymbol 0.30",
        "-", "-", "-"}},
      {"enemy 1000 and more",
       Member::Enemy,
       4000,
       5,
       -0.35f,
       {0.7f, 0.f, 0.f},
       {"money0 PositiveSymbol 0.10", "0 Digit0 -0.50", "0 Digit0 -0.50", "0 Digit0 -0.50", "4 Digit4 -0.50", "-",
        "-"}},
      {"multiplier 50",
       Member::Multiplier,
       50,
       4,
       muxSpacing4,
       {-muxSpacing4 * 1.5f, 0.f, 0.f},
       {"5 Digit5 -0.50", "point PositiveSymbol -0.50", "1 Digit1 -0.50", "times PositiveSymbol 0.30", "-", "-", "-"}},
      {"multiplier -100",
       Member::Multiplier,
       -100,
       2,
       muxSpacing2,
       {-muxSpacing2 * 0.5f, 0.f, 0.f},
       {"2 NegativeDigit2 -0.50", "divide NegativeSymbol 0.30", "-", "-", "-", "-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // DrawMultiplier writes the clamped percentage back through its argument, so it needs a
    // variable of its own rather than the constant case.
    float percentage = c.value;
    const int n = c.member == Member::Player  ? Display::DrawPlayerNumber(rig, static_cast<int>(c.value), set, 0)
                  : c.member == Member::Enemy ? Display::DrawEnemyNumber(rig, static_cast<int>(c.value), set, 0)
                                              : Display::DrawMultiplier(rig, percentage, set, 0);
    EXPECT_EQ(n, c.characters);
    EXPECT_EQ(Slots(), c.slots);
    const glm::vec3 row = rig.digitsTransform->localPosition();
    EXPECT_NEAR(row.x, c.row.x, 1e-5f);
    EXPECT_NEAR(row.y, c.row.y, 1e-6f);
    EXPECT_EQ(row.z, 0.f);
    // The loop covers hidden slots too: they are spaced like the shown ones.
    for (int j = 0; j < kSlots; ++j) {
      EXPECT_NEAR(SlotX(j), c.spacing * static_cast<float>(j), 1e-5f) << "slot " << j;
      EXPECT_EQ(rig.DigitTransforms[static_cast<size_t>(j)]->localPosition().y, Display::kSlotY);
    }
  }
}

// The limits are 201 and -201. 500 is drawn as "x3.01", which has no money symbol, so slot 0 holds
// the last 1 and slot 3 the 3.
TEST_F(DigitDisplayTest, MultiplierIsClampedAndStoredBack) {
  float percentage = 500.f;
  Display::DrawMultiplier(rig, percentage, set, 0);
  EXPECT_EQ(percentage, 201.f);
  EXPECT_EQ(Slots()[0], "1 Digit1 -0.50");
  EXPECT_EQ(Slots()[3], "3 Digit3 -0.50");  // x3.01
  percentage = -350.f;
  Display::DrawMultiplier(rig, percentage, set, 0);
  EXPECT_EQ(percentage, -201.f);
}

TEST_F(DigitDisplayTest, SmallEnemyKeepsItsMaterials) {
  // A marker material on each renderer first: had the draw set a material of its own, the marker
  // would be gone from the strings below.
  for (auto* renderer : rig.DigitRenderers) renderer->SetSharedMaterial("FromTemplate");
  Display::DrawSmallEnemyNumber(rig, -7, set, 0);
  EXPECT_EQ(Slots()[0], "money0 FromTemplate 0.10");
  EXPECT_EQ(Slots()[1], "7 FromTemplate -0.50");
  EXPECT_EQ(Slots()[2], "minus FromTemplate 0.30");
}

// Unlike the player and enemy rows, this one is not centred by its spacing: x is (characters - 2)
// × 0.2. The row keeps its y but has its z set to 0, and the slots keep their own y instead of
// taking kSlotY.
TEST_F(DigitDisplayTest, OfferRowShiftsRightAndSlotsKeepTheirHeight) {
  rig.digitsTransform->SetLocalPosition({0.f, 0.7f, 0.3f});
  for (auto* slot : rig.DigitTransforms) slot->SetLocalPosition({0.f, 0.25f, 0.f});
  Display::DrawOfferNumber(rig, 125, set, 0);
  EXPECT_EQ(rig.digitsTransform->localPosition(), glm::vec3(0.4f, 0.7f, 0.f));  // (4 − 2) × 0.2
  // 125 / 1000 = 0.125 of the way from -0.45 to -0.35, so the spacing is -0.4375.
  const float spacing = -0.45f + 0.1f * 0.125f;
  for (int j = 0; j < kSlots; ++j) {
    EXPECT_NEAR(SlotX(j), spacing * static_cast<float>(j), 1e-5f);
    EXPECT_EQ(rig.DigitTransforms[static_cast<size_t>(j)]->localPosition().y, 0.25f);
  }
  EXPECT_EQ(Slots()[3], "1 Digit1 -0.50");
}

// The order of choice is the shop's preview, then the shop's selection, then the stored value. The
// stored 4 stays in place throughout, so reading 2 proves that the shop wins over it; a preview of
// -1 means none.
TEST_F(DigitDisplayTest, MoneySymbolIsThePreviewElseTheSelection) {
  EXPECT_EQ(Display::SelectedMoneySymbol(), 0);  // no shop in the scene, nothing stored
  store.SetInt("SelectedMoneyPanelItem", 4);
  EXPECT_EQ(Display::SelectedMoneySymbol(), 4) << "without a shop, the stored choice";
  auto& shop = Add<ShopController>("ShopController");
  shop.selectedMoneyPanelItem = 2;
  Display::DrawEnemyNumber(rig, 8, set, Display::SelectedMoneySymbol());
  EXPECT_EQ(Slots()[0], "money2 PositiveSymbol 0.10");
  shop.previewMoneyPanelItemIndex = 5;
  Display::DrawEnemyNumber(rig, 8, set, Display::SelectedMoneySymbol());
  EXPECT_EQ(Slots()[0], "money5 PositiveSymbol 0.10");
  shop.previewMoneyPanelItemIndex = -1;
  EXPECT_EQ(Display::SelectedMoneySymbol(), 2);
}

// "-1234$" fills slots 0 to 5 with the minus in slot 5. "7$" needs two, so slots 2 to 5 must be
// switched off again, and the materials must change from negative to positive.
TEST_F(DigitDisplayTest, ShorterTextHidesTheSlotsItNoLongerUses) {
  Display::DrawEnemyNumber(rig, -1234, set, 0);
  EXPECT_EQ(Slots()[5], "minus NegativeSymbol 0.30");
  Display::DrawEnemyNumber(rig, 7, set, 0);
  EXPECT_EQ(Slots(),
            (std::vector<std::string>{"money0 PositiveSymbol 0.10", "7 Digit7 -0.50", "-", "-", "-", "-", "-"}));
}

// Slots fill from the right, so "-1234567$" loses its minus and its 1. The digits still get the
// negative materials, which therefore follow the value and not the drawn minus. The second draw
// must not log again.
TEST_F(DigitDisplayTest, TextLongerThanTheSlotsLosesItsLeftmostCharactersOnce) {
  engine::LogCapture logs;
  Display::DrawEnemyNumber(rig, -1234567, set, 0);  // "-1234567$": 9 characters in 7 slots
  const std::vector<std::string> expected{
      "money0 NegativeSymbol 0.10", "7 NegativeDigit7 -0.50", "6 NegativeDigit6 -0.50", "5 NegativeDigit5 -0.50",
      "4 NegativeDigit4 -0.50",     "3 NegativeDigit3 -0.50", "2 NegativeDigit2 -0.50"};
  EXPECT_EQ(Slots(), expected);
  Display::DrawEnemyNumber(rig, -1234567, set, 0);
  EXPECT_EQ(logs.Count("DIGIT_SLOTS_TOO_FEW"), 1);
}

// Symbol 3 is asked of a set without meshes. The slots still switch on, with a null mesh, and the
// four characters together log once.
TEST_F(DigitDisplayTest, IncompleteDigitSetDrawsEmptySlotsWithoutCrashing) {
  engine::LogCapture logs;
  const Core::CharacterData empty;
  EXPECT_EQ(Display::DrawEnemyNumber(rig, -25, empty, 3), 4);
  EXPECT_EQ(rig.Digits[0]->mesh, nullptr);
  EXPECT_TRUE(rig.Digits[3]->gameObject().activeSelf());
  EXPECT_EQ(logs.Count("DIGIT_SET_INCOMPLETE"), 1);
}

// The result is the length of "125$", not the number of slots drawn, so it is 4 even here.
TEST_F(DigitDisplayTest, RigWithoutSlotsDrawsNothing) {
  DigitRig bare;  // a number object built without digits
  EXPECT_EQ(Display::DrawPlayerNumber(bare, 125, set, 0), 4);
}

// Reverting brings back each slot's x and rotation but not its y, which stays at the 0.5 set here.
// The saved x values must be in the order of DigitTransforms, since they are matched by index.
TEST_F(DigitDisplayTest, PipeSlotsTumbleAndComeBack) {
  Display::DrawEnemyNumber(rig, 42, set, 0);
  std::vector<float> before;
  for (auto* slot : rig.DigitTransforms) before.push_back(slot->localPosition().x);
  for (auto* slot : rig.DigitTransforms) {
    slot->SetLocalPosition({-0.65f, 0.5f, 0.f});
    Display::RotateDigitSlot(world, *slot);
  }
  Run(0.5, 1.0 / 60.0);
  for (auto* slot : rig.DigitTransforms) {
    const glm::vec3 e = slot->localEulerAngles();
    // The range holds for a turn still under way as well as a finished one, so the test does not
    // depend on the exact angles.
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(e[axis], -1e-3f);
      EXPECT_LE(e[axis], 90.f + 1e-3f);
    }
  }
  Display::RevertDigitSlots(world, rig.DigitTransforms, before);
  Run(0.5, 1.0 / 60.0);
  for (size_t j = 0; j < rig.DigitTransforms.size(); ++j) {
    EXPECT_NEAR(rig.DigitTransforms[j]->localPosition().x, before[j], 1e-5f);
    EXPECT_EQ(rig.DigitTransforms[j]->localPosition().y, 0.5f);
    const glm::quat q = rig.DigitTransforms[j]->localRotation();
    // A quaternion and its negative are the same rotation, so no rotation means w is 1 or -1.
    EXPECT_NEAR(std::abs(q.w), 1.f, 1e-4f);
  }
}

}  // namespace
}  // namespace Kavrin::Testing
