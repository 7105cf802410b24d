// Shop icons: every item of every kind has its own picture under the sprite the shop asks for,
// bright, centred and filling most of its square; items of one kind differ from each other;
// "no trail" reads as a red "no" sign; items the shop lacks get a plain panel and a warning.
#include "art/shop_icons.h"

#include "art/font_glyphs.h"
#include "art/player_templates.h"
#include "art/skins.h"

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace {

using Kavrin::Tools::LevelEditor::Independent::ShopItemType;

struct Kind {
  ShopItemType type;
  const char* name;
  int count;
};
const Kind kKinds[] = {
    {ShopItemType::Skin, "Skin", art::kSkinCount},
    {ShopItemType::Trail, "Trail", art::kTrailCount},
    {ShopItemType::Money, "Money", static_cast<int>(art::kMoneySymbolCodepoints.size())},
    {ShopItemType::Pet, "Pet", art::kPetCount},
};

// What a picture looks like from afar: where it is opaque and its average colour there.
struct Look {
  glm::vec2 min{1e9f}, max{-1e9f};  // of the mostly opaque pixels, as shares of the side
  float covered = 0.f;              // share of the square, weighted by opacity
  glm::vec3 mean{0.f};              // of the opaque pixels
  float bodyValue = 0.f;            // mean brightest channel of the opaque pixels but the rim
  float redShare = 0.f;             // of the opaque pixels that are a strong red
};

constexpr float kRimValue = 0.3f;  // the dark rim round every icon is darker than this

Look LookOf(const engine::TextureImage& image) {
  Look look;
  int opaque = 0, red = 0, body = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      look.covered += p[3] / 255.f;
      if (p[3] < 128) continue;
      const glm::vec2 at = (glm::vec2(x, y) + 0.5f) / static_cast<float>(image.width);
      look.min = glm::min(look.min, at);
      look.max = glm::max(look.max, at);
      const glm::vec3 c = glm::vec3(p[0], p[1], p[2]) / 255.f;
      look.mean += c;
      if (c.r > 0.8f && c.g < 0.4f && c.b < 0.4f) ++red;
      const float value = std::max({c.r, c.g, c.b});
      if (value > kRimValue) {
        look.bodyValue += value;
        ++body;
      }
      ++opaque;
    }
  look.covered /= static_cast<float>(image.width * image.height);
  if (body > 0) look.bodyValue /= static_cast<float>(body);
  if (opaque > 0) {
    look.mean /= static_cast<float>(opaque);
    look.redShare = static_cast<float>(red) / static_cast<float>(opaque);
  }
  return look;
}

class ShopIcons : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    art::RegisterTrailMaterials();  // as RegisterTemplates does first: the trails' textures
    art::RegisterShopIcons();
  }
  static engine::TexturePtr Icon(ShopItemType type, int index) {
    const std::string sprite = art::ShopIconSprite(type, index);
    if (sprite.rfind(engine::kTextureSpritePrefix, 0) != 0) return nullptr;
    return engine::Textures().Find(sprite.substr(engine::kTextureSpritePrefix.size()));
  }
};

TEST_F(ShopIcons, EveryItemHasABrightCentredPictureFillingItsSquare) {
  for (const Kind& kind : kKinds)
    for (int i = 0; i < kind.count; ++i) {
      SCOPED_TRACE(std::string(kind.name) + std::to_string(i));
      EXPECT_EQ(art::ShopIconSprite(kind.type, i), "tex:ShopIcon/" + std::string(kind.name) + std::to_string(i));
      const engine::TexturePtr icon = Icon(kind.type, i);
      ASSERT_NE(icon, nullptr);
      ASSERT_EQ(icon->image.width, art::kShopIconSize);
      ASSERT_EQ(icon->image.height, art::kShopIconSize);
      const Look look = LookOf(icon->image);
      ASSERT_GT(look.covered, 0.f) << "empty";
      const glm::vec2 middle = (look.min + look.max) * 0.5f;
      EXPECT_NEAR(middle.x, 0.5f, 0.06f) << "centred";
      EXPECT_NEAR(middle.y, 0.5f, 0.06f);
      EXPECT_GT(std::max(look.max.x - look.min.x, look.max.y - look.min.y), 0.75f) << "fills most of the square";
      EXPECT_GT(look.covered, 0.2f) << "covers a good part of it";
      EXPECT_GT(look.bodyValue, 0.6f) << "bright";
      // Clear around it, so the tile's colour shows: the corners are see-through.
      EXPECT_EQ(icon->image.rgba[3], 0);
      EXPECT_EQ(icon->image.rgba.back(), 0);
    }
}

TEST_F(ShopIcons, ItemsOfOneKindLookDifferent) {
  for (const Kind& kind : kKinds) {
    std::vector<engine::TexturePtr> icons;  // held: each is drawn once
    for (int i = 0; i < kind.count; ++i) icons.push_back(Icon(kind.type, i));
    for (int a = 0; a < kind.count; ++a)
      for (int b = a + 1; b < kind.count; ++b) {
        SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(a) + " and " + std::to_string(b));
        const engine::TexturePtr& first = icons[static_cast<std::size_t>(a)];
        const engine::TexturePtr& second = icons[static_cast<std::size_t>(b)];
        ASSERT_TRUE(first && second);
        double difference = 0.0;
        for (std::size_t k = 0; k < first->image.rgba.size(); ++k)
          difference += std::abs(first->image.rgba[k] - second->image.rgba[k]);
        EXPECT_GT(difference / static_cast<double>(first->image.rgba.size()), 3.0);
      }
  }
  // Skins are sold on their colours: the average colours differ, not only the shapes.
  std::vector<glm::vec3> means;
  for (int i = 0; i < art::kSkinCount; ++i) means.push_back(LookOf(Icon(ShopItemType::Skin, i)->image).mean);
  for (int a = 0; a < art::kSkinCount; ++a)
    for (int b = a + 1; b < art::kSkinCount; ++b) {
      const glm::vec3 first = means[static_cast<std::size_t>(a)];
      const glm::vec3 second = means[static_cast<std::size_t>(b)];
      EXPECT_GT(glm::distance(first, second), 0.04f) << "skins " << a << " and " << b;
    }
}

TEST_F(ShopIcons, NoTrailIsARedNoSignAndTrailsWearTheirColours) {
  EXPECT_GT(LookOf(Icon(ShopItemType::Trail, 0)->image).redShare, 0.15f);
  for (int i = 1; i < art::kTrailCount; ++i) {
    SCOPED_TRACE(i);
    const Look look = LookOf(Icon(ShopItemType::Trail, i)->image);
    const glm::vec3 head(art::Trail(i).head);
    EXPECT_LT(glm::distance(glm::normalize(look.mean), glm::normalize(head)), 0.25f) << "the head colour's hue";
  }
}

TEST_F(ShopIcons, ItemsTheShopLacksGetAPlainPanelAndOneWarningEach) {
  engine::LogCapture log;
  struct Case {
    ShopItemType type;
    int index;
  };
  const Case cases[] = {{ShopItemType::Skin, art::kSkinCount},
                        {ShopItemType::Pet, -1},
                        {ShopItemType::Money, 99},
                        {static_cast<ShopItemType>(7), 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(art::ShopIconSprite(c.type, c.index), "rounded");
    EXPECT_EQ(art::ShopIconSprite(c.type, c.index), "rounded");
  }
  EXPECT_EQ(log.Count("SHOP_ICON_UNKNOWN"), static_cast<int>(std::size(cases)));
}

TEST_F(ShopIcons, RegisteringAgainDrawsNothingNew) {
  const std::uint64_t version = Icon(ShopItemType::Pet, 0)->version;
  art::RegisterShopIcons();
  EXPECT_EQ(Icon(ShopItemType::Pet, 0)->version, version);
}

}  // namespace
