// The icon rasteriser and the rim: a model wherever it stands is framed in the middle of the
// picture at the asked fill, nearer surfaces hide farther ones whatever the drawing order,
// unlit parts keep their colour, and the rim rings the silhouette at the asked width without
// touching the picture itself.
#include "art/icon_raster.h"
#include "art/icon_rim.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <vector>

namespace {

constexpr int kSize = 64;
const glm::vec4 kRed{1.f, 0.f, 0.f, 1.f};
const glm::vec4 kBlue{0.f, 0.f, 1.f, 1.f};
const art::IconView kStraightOn{.yawDegrees = 0.f, .pitchDegrees = 0.f, .fill = 0.5f};

glm::ivec4 At(const engine::TextureImage& image, int x, int y) {
  const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Pixels at least half covered: their box (min inclusive, max exclusive) in pixels.
struct Covered {
  glm::ivec2 min{1 << 20}, max{-1};
};
Covered CoveredBox(const engine::TextureImage& image) {
  Covered box;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (At(image, x, y).a >= 128) {
        box.min = glm::min(box.min, glm::ivec2(x, y));
        box.max = glm::max(box.max, glm::ivec2(x + 1, y + 1));
      }
  return box;
}

engine::Mesh Block(glm::vec3 centre, glm::vec3 size, glm::vec4 colour = glm::vec4(1.f)) {
  engine::Mesh mesh;
  engine::AppendBox(mesh, centre, size, colour);
  return mesh;
}

TEST(IconRaster, FramesTheModelInTheMiddleAtTheAskedFill) {
  struct Case {
    glm::vec3 centre, size;
    float fill;
  };
  // Off the origin, tall, wide, tiny: the picture is the same place and share every time.
  const Case cases[] = {{{5.f, -3.f, 2.f}, {1.f, 2.f, 0.5f}, 0.5f},
                        {{0.f, 0.f, 0.f}, {4.f, 1.f, 1.f}, 0.8f},
                        {{-100.f, 40.f, 0.f}, {0.01f, 0.01f, 0.01f}, 0.9f}};
  art::IconRasteriser raster;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    const engine::Mesh mesh = Block(c.centre, c.size);
    art::IconView view = kStraightOn;
    view.fill = c.fill;
    const engine::TextureImage image = raster.Draw({{.mesh = &mesh}}, kSize, view);
    ASSERT_TRUE(image.valid());
    const Covered box = CoveredBox(image);
    const glm::ivec2 extent = box.max - box.min;
    EXPECT_NEAR(std::max(extent.x, extent.y), c.fill * kSize, 1.5f);
    EXPECT_NEAR(box.min.x + box.max.x, kSize, 1.5f) << "centred";
    EXPECT_NEAR(box.min.y + box.max.y, kSize, 1.5f);
    const float aspect = std::min(c.size.x, c.size.y) / std::max(c.size.x, c.size.y);
    const float drawnAspect =
        static_cast<float>(std::min(extent.x, extent.y)) / static_cast<float>(std::max(extent.x, extent.y));
    EXPECT_NEAR(drawnAspect, aspect, 0.05f) << "not stretched";
  }
}

TEST(IconRaster, NearerSurfacesHideFartherOnesInAnyOrder) {
  // A small red block in front of (towards −z, the camera) a larger blue one.
  const engine::Mesh front = Block({0.f, 0.f, -1.f}, glm::vec3(1.f), kRed);
  const engine::Mesh back = Block({0.f, 0.f, 1.f}, glm::vec3(2.f), kBlue);
  const std::vector<art::IconPart> orders[] = {{{.mesh = &front, .lit = false}, {.mesh = &back, .lit = false}},
                                               {{.mesh = &back, .lit = false}, {.mesh = &front, .lit = false}}};
  art::IconRasteriser raster;
  for (const auto& parts : orders) {
    const engine::TextureImage image = raster.Draw(parts, kSize, kStraightOn);
    EXPECT_EQ(At(image, kSize / 2, kSize / 2), glm::ivec4(255, 0, 0, 255)) << "the near block in the middle";
    EXPECT_EQ(At(image, kSize / 2 - 12, kSize / 2), glm::ivec4(0, 0, 255, 255)) << "the far one around it";
    EXPECT_EQ(At(image, 1, 1).a, 0) << "clear outside";
  }
}

TEST(IconRaster, UnlitPartsKeepTheirColourAndLitOnesAreShadedFromTheUpperLeft) {
  const engine::Mesh mesh = Block(glm::vec3(0.f), glm::vec3(1.f), glm::vec4(0.5f, 1.f, 1.f, 1.f));
  art::IconRasteriser raster;
  const glm::vec4 tint(0.4f, 0.6f, 0.8f, 1.f);
  const engine::TextureImage flat = raster.Draw({{.mesh = &mesh, .colour = tint, .lit = false}}, kSize, kStraightOn);
  EXPECT_EQ(At(flat, kSize / 2, kSize / 2), glm::ivec4(51, 153, 204, 255)) << "vertex colour times the material's";

  // The default three-quarter view shows the top (lit from above) and the right flank (away
  // from the light): the top is the brighter of the two.
  const engine::TextureImage lit = raster.Draw({{.mesh = &mesh}}, kSize);
  const Covered box = CoveredBox(lit);
  const glm::ivec4 top = At(lit, (box.min.x + box.max.x) / 2, box.min.y + 3);
  const glm::ivec4 flank = At(lit, box.max.x - 3, (box.min.y + box.max.y) / 2);
  EXPECT_GT(top.r + top.g + top.b, flank.r + flank.g + flank.b + 60);

  EXPECT_EQ(CoveredBox(raster.Draw({}, kSize)).max.x, -1) << "no parts: a clear picture";
}

TEST(IconRim, RingsTheSilhouetteAtTheAskedWidthAndLeavesThePictureAlone) {
  engine::TextureImage image;
  image.width = image.height = kSize;
  image.rgba.assign(kSize * kSize * 4, 0);
  for (int y = 20; y < 44; ++y)
    for (int x = 20; x < 44; ++x) {
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
      p[0] = 250;
      p[1] = 200;
      p[3] = 255;
    }
  art::AddIconRim(image, {0.f, 0.f, 1.f, 1.f}, 3.f);
  EXPECT_EQ(At(image, 30, 30), glm::ivec4(250, 200, 0, 255)) << "inside untouched";
  struct Case {
    int x, y;
    bool ringed;
  };
  // Beside the square's left edge (x 20) and past its corner at (20, 20).
  const Case cases[] = {{19, 30, true}, {18, 30, true},  {16, 30, false}, {12, 30, false},
                        {19, 19, true}, {17, 17, false}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    const glm::ivec4 p = At(image, c.x, c.y);
    if (c.ringed) {
      EXPECT_EQ(p, glm::ivec4(0, 0, 255, 255));
    } else {
      EXPECT_LT(p.a, 128);
    }
  }
}

}  // namespace
