// Painted icons and flags: every icon fills the middle of its square and leaves its corners
// clear, its weights say tint, white and brass where the design has them, sizes step up from
// the size shown so a growing icon is painted only a few times, flags keep their colours and
// round corners, and names that were not made here are refused once.
#include "engine/render/ui_icons.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <set>
#include <string>

namespace engine {
namespace {

glm::vec4 Texel(const TextureImage& image, int x, int y) {
  const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.f;
}

// The texel at icon units `p` (y up) of a painted icon.
glm::vec4 IconAt(const TextureImage& image, glm::vec2 p) {
  const float scale = static_cast<float>(image.width) / (2.f * kIconPictureExtent);
  const int x = static_cast<int>(image.width * 0.5f + p.x * scale);
  const int y = static_cast<int>(image.height * 0.5f - p.y * scale);
  return Texel(image, x, y);
}

TEST(PaintedIcons, EveryIconFillsTheMiddleOfItsSquareAndLeavesItsCornersClear) {
  constexpr int kSide = 96;
  for (int icon = 0; icon < kIconCount; ++icon) {
    SCOPED_TRACE(icon);
    const TextureImage image = PaintIcon(icon, kSide);
    ASSERT_TRUE(image.valid());
    ASSERT_EQ(image.width, kSide);
    int covered = 0, outside = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const glm::vec4 t = Texel(image, x, y);
        if (t.a > 0.5f) ++covered;
        // Nothing reaches the edge of the picture: the rims fit inside its extent.
        if ((x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1) && t.a > 0.f) ++outside;
        // Weights never add up past one: a tint of white stays white, not brighter.
        EXPECT_LE(t.r + t.g + t.b, 1.f + 3.f / 255.f);
      }
    EXPECT_GT(covered, kSide * kSide / 12) << "a shape, not specks";
    EXPECT_EQ(outside, 0);
  }
}

TEST(PaintedIcons, WeightsSayTintWhiteAndBrassWhereTheDesignHasThem) {
  const TextureImage coin = PaintIcon(0, 128);
  const glm::vec4 face = IconAt(coin, {0.4f, 0.06f});  // the coin's face: the tint itself
  EXPECT_NEAR(face.r, 1.f, 0.02f);
  EXPECT_NEAR(face.g, 0.f, 0.02f);
  EXPECT_NEAR(face.a, 1.f, 0.02f);
  const glm::vec4 shine = IconAt(coin, {0.f, 0.06f});  // its bar: lighter, part white
  EXPECT_NEAR(shine.r, 0.55f, 0.02f);
  EXPECT_NEAR(shine.g, 0.45f, 0.02f);
  const glm::vec4 rim = IconAt(coin, {0.f, -0.9f});  // its dark edge
  EXPECT_NEAR(rim.r, 0.62f, 0.02f);
  EXPECT_NEAR(IconAt(coin, {0.f, 0.f}).b, 0.f, 0.01f) << "no brass on a coin";

  const TextureImage chest = PaintIcon(7, 128);
  EXPECT_NEAR(IconAt(chest, {0.f, 0.f}).b, 1.f, 0.02f) << "the chest's lock plate is brass";
  EXPECT_NEAR(IconAt(chest, {0.f, 0.f}).r, 0.f, 0.02f);
}

TEST(PaintedIcons, SizesStepUpFromTheSizeShownSoAGrowingIconIsPaintedAFewTimes) {
  std::set<std::string> names;
  for (float half = 4.f; half <= 200.f; half += 0.25f) {
    const std::string name = IconPictureName(4, half);
    names.insert(name);
    const TexturePtr picture = PaintPicture(name);
    ASSERT_NE(picture, nullptr) << name;
    const float needed = 2.f * kIconPictureExtent * half;
    EXPECT_GE(static_cast<float>(picture->image.width), needed - 1e-3f) << name << ": never enlarged";
    if (needed > 8.f) {
      EXPECT_LT(static_cast<float>(picture->image.width), needed * 1.13f + 1.f) << name;
    }
  }
  EXPECT_LE(names.size(), 36u) << "a sixth of an octave a step, from 8 px to about 450";
  EXPECT_EQ(IconPictureName(4, 1e6f), IconPictureName(4, 1e5f)) << "capped";
  EXPECT_TRUE(IsPaintedPicture(IconPictureName(4, 10.f)));
  EXPECT_FALSE(IsPaintedPicture("ShopIcon/Pet0"));
}

TEST(PaintedFlags, KeepTheirColoursAndRoundCornersAtTheRectsShape) {
  const std::string name = FlagPictureName(3, {75.f, 50.f});  // jp, 150 x 100 px
  const TexturePtr flag = PaintPicture(name);
  ASSERT_NE(flag, nullptr);
  const TextureImage& image = flag->image;
  EXPECT_GE(image.height, 100);
  EXPECT_NEAR(static_cast<float>(image.width) / static_cast<float>(image.height), 1.5f, 0.02f);
  const glm::vec4 middle = Texel(image, image.width / 2, image.height / 2);
  EXPECT_NEAR(middle.r, 0.86f, 0.01f) << "the red disc";
  EXPECT_NEAR(middle.g, 0.12f, 0.01f);
  EXPECT_EQ(Texel(image, 4, image.height / 2), glm::vec4(1.f)) << "white around it";
  EXPECT_EQ(Texel(image, 0, 0).a, 0.f) << "a rounded corner";
  EXPECT_EQ(Texel(image, image.width / 2, 0).a, 1.f) << "a straight edge";
}

TEST(PaintedPictures, NamesNotMadeHereAreRefusedOnceEach) {
  LogCapture log;
  for (const char* bad :
       {"#icon99@32", "#icon0@0", "#icon0@99999", "#flag0@10", "#flag9@10x10", "#icon0@32junk", "#"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(PaintPicture(bad), nullptr);
    EXPECT_EQ(PaintPicture(bad), nullptr);
  }
  EXPECT_EQ(log.Count("UI_PICTURE_NAME_BAD"), 7);
}

}  // namespace
}  // namespace engine
