// Skins: every digit set is complete for the digit display, its materials are registered
// under the names it hands out, and negatives always read as red.
#include "art/skins.h"

#include "art/font_glyphs.h"

#include "engine/render/material.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks the digit sets of the skins and the enemy, then the trail materials. ExpectComplete takes
// one set, counts its meshes and looks up its material names in the shared registry, so a set has
// to be made before it is checked. Colours are judged by Reddish: red must exceed 0.75 and lead
// both green and blue by more than 0.3, so (0.9, 0.5, 0.2) passes and (0.9, 0.7, 0.2) does not.
bool Reddish(glm::vec4 c) { return c.r > 0.75f && c.r > c.g + 0.3f && c.r > c.b + 0.3f; }

// The sizes are asserted before the loop indexes the lists. A failed assertion leaves only this
// function; the calling test carries on with the next set.
void ExpectComplete(const Kavrin::Core::CharacterData& set) {
  ASSERT_EQ(set.digitMeshes.size(), 11u);  // 0–9 and the minus
  EXPECT_EQ(set.moneyMeshes.size(), art::kMoneySymbolCodepoints.size());
  EXPECT_EQ(set.mathmeshes.size(), 3u);
  for (const auto& mesh : set.digitMeshes) EXPECT_TRUE(mesh && !mesh->indices.empty());
  for (const auto& mesh : set.moneyMeshes) EXPECT_TRUE(mesh && !mesh->indices.empty());
  for (const auto& mesh : set.mathmeshes) EXPECT_TRUE(mesh && !mesh->indices.empty());
  // Ten materials against eleven meshes: the minus takes its colour from negativeMaterial, checked
  // below.
  ASSERT_EQ(set.digitMaterial.size(), 10u);
  ASSERT_EQ(set.negativeDigitMaterial.size(), 10u);
  for (int d = 0; d < 10; ++d) {
    const auto positive = engine::SharedMaterials().Find(set.digitMaterial[static_cast<std::size_t>(d)]);
    const auto negative = engine::SharedMaterials().Find(set.negativeDigitMaterial[static_cast<std::size_t>(d)]);
    ASSERT_TRUE(positive && negative) << d;
    EXPECT_FALSE(Reddish(positive->color)) << set.digitMaterial[static_cast<std::size_t>(d)];
    EXPECT_TRUE(Reddish(negative->color)) << set.negativeDigitMaterial[static_cast<std::size_t>(d)];
  }
  const auto symbol = engine::SharedMaterials().Find(set.positiveMaterial);
  const auto minus = engine::SharedMaterials().Find(set.negativeMaterial);
  ASSERT_TRUE(symbol && minus);
  EXPECT_TRUE(Reddish(minus->color));
}

TEST(Skins, EverySkinIsACompleteDigitSetWithItsOwnMaterials) {
  const std::vector<Kavrin::Core::CharacterData> sets = art::MakeAllCharacterSets();
  ASSERT_EQ(static_cast<int>(sets.size()), art::kSkinCount);
  std::set<std::string> names;
  for (const auto& set : sets) {
    SCOPED_TRACE(set.positiveMaterial);
    ExpectComplete(set);
    // The set collects names over all skins, so a name repeated within one skin fails as well.
    for (const auto& name : set.digitMaterial)
      EXPECT_TRUE(names.insert(name).second) << "shared by two skins: " << name;
    // Skins share the glyph meshes: one mesh per glyph for the whole run.
    EXPECT_EQ(set.digitMeshes[3], sets.front().digitMeshes[3]);
  }
  ExpectComplete(art::MakeEnemyCharacterData());
}

TEST(Skins, SkinsLookDifferentFromEachOther) {
  for (int a = 0; a < art::kSkinCount; ++a)
    for (int b = a + 1; b < art::kSkinCount; ++b) {
      // Counts digits with equal colours at the same position; two matches are allowed, three are
      // not.
      int same = 0;
      for (int d = 0; d < 10; ++d)
        same +=
            art::Skin(a).positive[static_cast<std::size_t>(d)] == art::Skin(b).positive[static_cast<std::size_t>(d)];
      EXPECT_LT(same, 3) << art::Skin(a).name << " and " << art::Skin(b).name;
    }
  EXPECT_EQ(art::Skin(-4).name, art::Skin(0).name) << "out-of-range skins clamp";
  EXPECT_EQ(art::Skin(99).name, art::Skin(art::kSkinCount - 1).name);
}

TEST(Skins, TrailMaterialsAreRegisteredAndTransparent) {
  // Must come before the loop, which looks the materials up by name.
  art::RegisterTrailMaterials();
  for (int i = 0; i < art::kTrailCount; ++i) {
    const auto material = engine::SharedMaterials().Find(art::TrailMaterialName(i));
    ASSERT_TRUE(material) << i;
    EXPECT_TRUE(material->transparent);
    EXPECT_NE(engine::Textures().Find(material->mainTexture), nullptr) << material->mainTexture;
  }
}

}  // namespace
