// The picture atlas: every picture keeps its pixels (premultiplied) inside its own uv rect with
// a border repeating its edge, rects never overlap, it repacks only when the names or a
// texture's version change, and pictures too large for any atlas are left out with a warning.
#include "engine/render/picture_atlas.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// A picture whose every texel differs from its neighbours and from other pictures'.
TextureImage Pattern(int width, int height, int seed) {
  TextureImage image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 7 + seed * 31);
      p[1] = static_cast<std::uint8_t>(y * 5 + seed * 17);
      p[2] = static_cast<std::uint8_t>(seed * 53);
      p[3] = static_cast<std::uint8_t>((x + y) % 3 == 0 ? 255 : 128 + seed);
    }
  return image;
}

class PictureAtlasTest : public ::testing::Test {
 protected:
  // The atlas texel the picture's texel (x, y) landed on; `dx`, `dy` step outside it.
  const std::uint8_t* AtlasTexel(const PictureRect& r, int x, int y) const {
    const int ax = static_cast<int>(std::lround(r.uvMin.x * atlas.width())) + x;
    const int ay = static_cast<int>(std::lround(r.uvMin.y * atlas.height())) + y;
    return &atlas.pixels()[(static_cast<std::size_t>(ay) * atlas.width() + ax) * 4];
  }
  static std::uint8_t Premultiplied(std::uint8_t c, std::uint8_t a) {
    return static_cast<std::uint8_t>((c * a + 127) / 255);
  }

  TextureLibrary library;
  PictureAtlas atlas;
};

TEST_F(PictureAtlasTest, EveryPictureKeepsItsPixelsInItsOwnRect) {
  struct Case {
    const char* name;
    int width, height;
  };
  // Tall and wide, tiny and a full icon, so shelves of mixed heights wrap.
  const Case cases[] = {{"icon", 128, 128}, {"dot", 1, 1},       {"bar", 300, 6},  {"post", 5, 90},
                        {"odd", 37, 53},    {"icon2", 128, 128}, {"strip", 64, 1}, {"wide", 500, 40}};
  std::vector<std::string> names;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    library.Register(cases[i].name, Pattern(cases[i].width, cases[i].height, i));
    names.emplace_back(cases[i].name);
  }
  atlas.Update(names, library);
  ASSERT_GT(atlas.width(), 0);
  EXPECT_LE(atlas.width(), kMaxPictureAtlasSize);
  EXPECT_EQ(atlas.width() & (atlas.width() - 1), 0) << "power of two";
  EXPECT_EQ(atlas.height() & (atlas.height() - 1), 0);

  std::vector<std::pair<glm::ivec2, glm::ivec2>> cells;  // bordered, in texels
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const PictureRect* r = atlas.Find(c.name);
    ASSERT_NE(r, nullptr);
    const glm::vec2 size = (r->uvMax - r->uvMin) * glm::vec2(atlas.width(), atlas.height());
    EXPECT_NEAR(size.x, c.width, 1e-3f);
    EXPECT_NEAR(size.y, c.height, 1e-3f);
    const TextureImage source = Pattern(c.width, c.height, i);
    for (int y = -1; y <= c.height; ++y)
      for (int x = -1; x <= c.width; ++x) {
        // The border repeats the nearest edge texel, so filtering at the edge stays inside.
        const int sx = std::clamp(x, 0, c.width - 1), sy = std::clamp(y, 0, c.height - 1);
        const std::uint8_t* want = &source.rgba[(static_cast<std::size_t>(sy) * c.width + sx) * 4];
        const std::uint8_t* got = AtlasTexel(*r, x, y);
        ASSERT_EQ(got[3], want[3]) << x << "," << y;
        for (int k = 0; k < 3; ++k)
          ASSERT_EQ(got[k], Premultiplied(want[k], want[3])) << x << "," << y << " channel " << k;
      }
    const glm::ivec2 min = glm::ivec2(glm::round(r->uvMin * glm::vec2(atlas.width(), atlas.height()))) - 1;
    cells.push_back({min, min + glm::ivec2(c.width + 2, c.height + 2)});
  }
  for (std::size_t a = 0; a < cells.size(); ++a)
    for (std::size_t b = a + 1; b < cells.size(); ++b) {
      const bool apart = cells[a].second.x <= cells[b].first.x || cells[b].second.x <= cells[a].first.x ||
                         cells[a].second.y <= cells[b].first.y || cells[b].second.y <= cells[a].first.y;
      EXPECT_TRUE(apart) << cases[a].name << " overlaps " << cases[b].name;
    }
}

TEST_F(PictureAtlasTest, RepacksOnlyWhenTheNamesOrAVersionChange) {
  library.Register("a", Pattern(8, 8, 1));
  library.Register("b", Pattern(4, 4, 2));
  atlas.Update({"a", "b"}, library);
  const std::uint64_t first = atlas.version();
  EXPECT_NE(first, 0u);

  atlas.Update({"b", "a", "a"}, library);
  EXPECT_EQ(atlas.version(), first) << "order and repeats do not matter";

  // A name nobody registered is left out, and packed in once it is registered.
  atlas.Update({"a", "b", "later"}, library);
  EXPECT_GT(atlas.version(), first);
  EXPECT_EQ(atlas.Find("later"), nullptr);
  const std::uint64_t withMissing = atlas.version();
  atlas.Update({"a", "b", "later"}, library);
  EXPECT_EQ(atlas.version(), withMissing);
  library.Register("later", Pattern(2, 2, 3));
  atlas.Update({"a", "b", "later"}, library);
  EXPECT_GT(atlas.version(), withMissing);
  EXPECT_NE(atlas.Find("later"), nullptr);

  // Registering again moves the texture's version: the new pixels are packed.
  const std::uint64_t before = atlas.version();
  library.Register("a", Pattern(8, 8, 9));
  atlas.Update({"a", "b", "later"}, library);
  EXPECT_GT(atlas.version(), before);
  EXPECT_EQ(AtlasTexel(*atlas.Find("a"), 0, 0)[2], Premultiplied(static_cast<std::uint8_t>(9 * 53), 255));

  // Nothing asked for: an empty atlas, and pictures are forgotten.
  atlas.Update({}, library);
  EXPECT_EQ(atlas.width(), 0);
  EXPECT_TRUE(atlas.pixels().empty());
  EXPECT_EQ(atlas.Find("a"), nullptr);
}

TEST_F(PictureAtlasTest, DrawnPicturesAreDrawnOnceWhileShownAndLetGoWhenTheyLeave) {
  int draws = 0;
  std::weak_ptr<const Texture> drawn;
  library.RegisterDrawn("icon", [&draws] {
    ++draws;
    return Pattern(6, 6, 4);
  });
  library.Register("plain", Pattern(4, 4, 2));
  atlas.Update({"plain"}, library);
  EXPECT_EQ(draws, 0) << "not on screen, not drawn";

  atlas.Update({"plain", "icon"}, library);
  EXPECT_EQ(draws, 1);
  ASSERT_NE(atlas.Find("icon"), nullptr);
  EXPECT_EQ(AtlasTexel(*atlas.Find("icon"), 0, 0)[2], Premultiplied(static_cast<std::uint8_t>(4 * 53), 255));
  drawn = library.Find("icon");
  EXPECT_EQ(draws, 1) << "the atlas holds it while it is packed";

  // Frames that change nothing, another picture joining, a lost context: no new drawing.
  atlas.Update({"icon", "plain"}, library);
  library.Register("other", Pattern(2, 2, 5));
  atlas.Update({"icon", "plain", "other"}, library);
  atlas.ReleasePixels();
  atlas.Invalidate();
  atlas.Update({"icon", "plain", "other"}, library);
  EXPECT_EQ(draws, 1);
  EXPECT_NE(atlas.Find("icon"), nullptr);

  // Off the screen: its pixels go.
  atlas.Update({"plain"}, library);
  EXPECT_TRUE(drawn.expired());
  atlas.Update({"plain", "icon"}, library);
  EXPECT_EQ(draws, 2);
}

TEST_F(PictureAtlasTest, ReleasedPixelsComeBackOnlyWhenInvalidated) {
  library.Register("a", Pattern(8, 8, 1));
  library.Register("b", Pattern(4, 4, 2));
  atlas.Update({"a", "b"}, library);
  const std::vector<std::uint8_t> packed = atlas.pixels();
  const PictureRect rectA = *atlas.Find("a");
  const std::uint64_t version = atlas.version();

  // Released: the layout and the version stay, so an unchanged frame does not repack.
  atlas.ReleasePixels();
  EXPECT_TRUE(atlas.pixels().empty());
  EXPECT_GT(atlas.width(), 0);
  EXPECT_EQ(atlas.Find("a")->uvMin, rectA.uvMin);
  atlas.Update({"b", "a"}, library);
  EXPECT_EQ(atlas.version(), version);
  EXPECT_TRUE(atlas.pixels().empty());

  // Invalidated: the same pictures packed again, byte for byte, under a new version; once.
  atlas.Invalidate();
  atlas.Update({"a", "b"}, library);
  EXPECT_GT(atlas.version(), version);
  EXPECT_EQ(atlas.pixels(), packed);
  EXPECT_EQ(atlas.Find("a")->uvMax, rectA.uvMax);
  const std::uint64_t repacked = atlas.version();
  atlas.Update({"a", "b"}, library);
  EXPECT_EQ(atlas.version(), repacked);
}

TEST_F(PictureAtlasTest, PicturesLargerThanAnyAtlasAreLeftOutWithAWarning) {
  LogCapture log;
  library.Register("huge", Pattern(kMaxPictureAtlasSize + 1, 2, 1));
  library.Register("fine", Pattern(16, 16, 2));
  atlas.Update({"huge", "fine"}, library);
  EXPECT_EQ(atlas.Find("huge"), nullptr);
  EXPECT_NE(atlas.Find("fine"), nullptr) << "the others still pack";
  EXPECT_EQ(log.Count("UI_PICTURE_ATLAS_FULL"), 1);
  EXPECT_LE(atlas.width(), kMaxPictureAtlasSize);
}

}  // namespace
}  // namespace engine
