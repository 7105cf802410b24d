// Two numbers in neighbouring lanes read as two: however long either is, each draws within its
// lane with a clear gap to the other ("2$ -224$", never "2$-224$"), short ones keep their full
// size, and a shrunk number still stands on the road.
#include "art/digit_character.h"
#include "tests/game/enemies/enemy_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>

namespace Kavrin::Testing {
namespace {

constexpr float kLaneCentre = 0.75f;  // of a 1.5 lane, either side of the middle
constexpr float kGlyphHalfWidth = 0.16f;
constexpr float kClearGap = 0.25f;

struct Extent {
  float left = std::numeric_limits<float>::max();
  float right = std::numeric_limits<float>::lowest();
  float scale = 1.f;  // of the row in the world
  float soleY = 0.f;  // the lowest foot under the row
};

struct Neighbours {
  int left, right;
};
void PrintTo(const Neighbours& n, std::ostream* out) { *out << n.left << "$ | " << n.right << "$"; }

class LaneNeighboursTest : public EnemyFixture, public ::testing::WithParamInterface<Neighbours> {
 protected:
  LaneNeighboursTest() { art::DigitCharacter::animate = true; }  // the fit works only where it is drawn
  ~LaneNeighboursTest() override { art::DigitCharacter::animate = false; }

  Enemy& At(float x, int value) {
    Enemy& enemy = Spawn("EnemyNumber", [value](Enemy& e) { e.myValue() = value; });
    enemy.transform().parent()->SetPosition({x, 0.f, 10.f});
    return enemy;
  }

  static Extent Measure(const Enemy& enemy) {
    Extent e;
    e.scale = enemy.digitsTransform->lossyScale().x;
    e.soleY = std::numeric_limits<float>::max();
    for (const engine::MeshRenderer* glyph : enemy.Digits) {
      if (!glyph->gameObject().activeSelf()) continue;
      const glm::vec3 at = glyph->transform().position();
      e.left = std::min(e.left, at.x - kGlyphHalfWidth * e.scale);
      e.right = std::max(e.right, at.x + kGlyphHalfWidth * e.scale);
      if (const engine::Transform* legs = glyph->transform().Find("legs"))
        e.soleY = std::min(e.soleY, legs->position().y - art::kLegLength * e.scale);
    }
    return e;
  }
};

TEST_P(LaneNeighboursTest, EachKeepsToItsLaneWithAGapAndStandsOnTheRoad) {
  Enemy& left = At(-kLaneCentre, GetParam().left);
  Enemy& right = At(kLaneCentre, GetParam().right);
  Enemy& alone = At(5.f, 7);  // a short number: the height every sole should keep
  Step(2);                    // drawn, then fitted
  const Extent l = Measure(left), r = Measure(right), one = Measure(alone);

  EXPECT_GE(r.left - l.right, kClearGap - 1e-3f) << "the two rows run into each other";
  for (const Extent& e : {l, r}) {
    EXPECT_LE(e.right - e.left, art::DigitRowFit::kLaneFit + 1e-3f);
    EXPECT_NEAR(e.soleY, one.soleY, 0.05f) << "a shrunk number floats or sinks";
  }
  EXPECT_FLOAT_EQ(one.scale, 1.f);
}

INSTANTIATE_TEST_SUITE_P(LaneNeighbours, LaneNeighboursTest,
                         ::testing::Values(Neighbours{2, -224}, Neighbours{-224, 2}, Neighbours{123, -45},
                                           Neighbours{-1000, -999}, Neighbours{5, 7}));

TEST(DigitRowFit, RowsUpToALaneKeepTheirSizeAndLongerOnesShrinkToIt) {
  art::DigitRowFit fit;
  EXPECT_FLOAT_EQ(fit.ScaleFor(0.f), 1.f);    // one character
  EXPECT_FLOAT_EQ(fit.ScaleFor(0.45f), 1.f);  // three at 0.45
  const float rowX = 0.85f;                   // five characters at 0.425
  EXPECT_NEAR(fit.ScaleFor(rowX) * (2.f * rowX + 0.32f), art::DigitRowFit::kLaneFit, 1e-5f);
}

}  // namespace
}  // namespace Kavrin::Testing
