// Material copy semantics on a renderer, the shared library and the texture library.
#include "engine/render/material.h"
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Tests who owns a material and when texture pixels are made. A renderer draws its shared material
// until material() is called; that makes an own copy, which draws until the shared entry is
// pointed at another material. Both libraries store by name and let a later registration replace
// an earlier one. The texture library also gives each name a version, by which a user of the
// pixels can tell whether its upload is still current.
class RendererMaterials : public ::testing::Test {
 protected:
  // The renderer starts without a mesh or a material. Tests keep the returned reference while they
  // make further renderers, so it has to stay valid as the scene grows.
  MeshRenderer& NewRenderer() { return world_.scene.CreateObject("r").AddComponent<MeshRenderer>(); }
  World world_;
};

TEST_F(RendererMaterials, OwnCopyLeavesTheSharedMaterialAndOtherRenderersAlone) {
  auto shared = std::make_shared<Material>(Material{.name = "Green", .color = {0, 1, 0, 1}});
  MeshRenderer& a = NewRenderer();
  MeshRenderer& b = NewRenderer();
  a.sharedMaterials = {shared};
  b.sharedMaterials = {shared};

  // The first call to material() makes the copy, so the red lands there and not in the shared
  // object.
  a.material().SetColor("_Color", {1, 0, 0, 1});
  EXPECT_TRUE(a.hasOwnMaterial());
  EXPECT_EQ(a.material().name, "Green") << "the copy starts from the shared material";
  EXPECT_EQ(shared->color, glm::vec4(0, 1, 0, 1));
  // Comparing addresses shows that b draws the shared object itself and not an equal copy, which
  // is why a later change to it shows on b.
  EXPECT_EQ(b.drawnMaterial(), shared.get());
  EXPECT_EQ(a.drawnMaterial()->color, glm::vec4(1, 0, 0, 1));

  // The same copy on later calls: a fill rate set through it stays with the colour.
  a.material().SetFloat("_FillRate", 0.4f);
  // If material() copied afresh on each call, the red set earlier would be lost here.
  EXPECT_EQ(a.material().GetColor("_Color"), glm::vec4(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(a.drawnMaterial()->GetFloat("_FillRate"), 0.4f);

  // A change to the shared one shows on every renderer still using it.
  shared->SetColor("_Color", {0, 0, 1, 1});
  EXPECT_EQ(b.drawnMaterial()->color, glm::vec4(0, 0, 1, 1));
}

TEST_F(RendererMaterials, ReassigningTheSharedMaterialDropsTheOwnCopy) {
  auto red = std::make_shared<Material>(Material{.name = "Red", .color = {1, 0, 0, 1}});
  auto blue = std::make_shared<Material>(Material{.name = "Blue", .color = {0, 0, 1, 1}});
  MeshRenderer& r = NewRenderer();
  r.sharedMaterials = {red};
  r.material().SetFloat("_FillRate", 0.5f);

  // This writes an entry of the list without calling any method of the renderer, so the swap must
  // be noticed when the material is next asked for.
  r.sharedMaterials[0] = blue;
  EXPECT_FALSE(r.hasOwnMaterial());
  EXPECT_EQ(r.drawnMaterial(), blue.get()) << "the new shared material draws";
  Material& copy = r.material();
  EXPECT_EQ(copy.name, "Blue") << "the next copy is made from the new shared material";
  // The fallback of -1 shows that the value is unset; had the old copy survived, 0.5 would come
  // back.
  EXPECT_FLOAT_EQ(copy.GetFloat("_FillRate", -1.f), -1.f) << "nothing of the old copy carries over";
  EXPECT_EQ(blue->floats.size(), 0u);
}

TEST_F(RendererMaterials, NoMaterialGivesADefaultCopy) {
  MeshRenderer& r = NewRenderer();
  // Null means there is nothing to draw with yet, so whoever draws must supply a default. The call
  // to material() below then fills the empty list with one entry.
  EXPECT_EQ(r.drawnMaterial(), nullptr);
  r.material().SetTextureOffset("_MainTex", {0.f, 0.25f});
  ASSERT_EQ(r.sharedMaterials.size(), 1u);
  EXPECT_EQ(r.drawnMaterial()->mainTextureOffset, glm::vec2(0.f, 0.25f));
  EXPECT_EQ(r.drawnMaterial()->shading, Material::Shading::Lit);
}

TEST(Material, PropertiesByNameWithDefaultsAndAWarningForOtherTextures) {
  Material m;
  EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(1.f));
  // An unset number reads as the fallback the caller passes, while an unset colour reads as white.
  EXPECT_FLOAT_EQ(m.GetFloat("_FillRate", 1.f), 1.f);
  m.SetColor("_EmissionColor", {0.5f, 0.5f, 0.5f, 1.f});
  EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(0.5f, 0.5f, 0.5f, 1.f));
  EXPECT_EQ(m.color, glm::vec4(1.f)) << "only \"_Color\" is the base colour";
  LogCapture log;
  // The name is not that of the main texture, so the call must warn and leave the stored offset at
  // zero.
  m.SetTextureOffset("_BumpMap", {1.f, 1.f});
  EXPECT_TRUE(log.Has("MATERIAL_TEXTURE_UNKNOWN"));
  EXPECT_EQ(m.mainTextureOffset, glm::vec2(0.f));
}

TEST(MaterialLibrary, RegisterReplacesByNameAndUnknownNamesAreNull) {
  MaterialLibrary library;
  library.Register({.name = "A", .color = {1, 0, 0, 1}});
  // Register returns the stored pointer, so Find must give back this very object.
  const MaterialPtr second = library.Register({.name = "A", .color = {0, 1, 0, 1}});
  EXPECT_EQ(library.Find("A"), second);
  EXPECT_EQ(library.Find("B"), nullptr);
}

TEST(TextureLibrary, VersionsMoveOnReplaceAndBadImagesAreRefused) {
  TextureLibrary library;
  const TexturePtr first = library.Register("Stripes", MakeStripesTexture({1, 1, 1, 1}, {0, 0, 0, 1}));
  const TexturePtr second = library.Register("Stripes", MakeStripesTexture({1, 0, 0, 1}, {0, 0, 0, 1}));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_GT(second->version, first->version) << "the renderer re-uploads on a new version";
  EXPECT_EQ(library.Find("Stripes"), second);

  LogCapture log;
  // A 4 by 4 RGBA image needs 4 * 4 * 4 = 64 bytes, so 10 do not fill it. Register must return
  // null and store nothing under the name.
  TextureImage broken{.width = 4, .height = 4, .rgba = std::vector<std::uint8_t>(10)};
  EXPECT_EQ(library.Register("Broken", broken), nullptr);
  EXPECT_TRUE(log.Has("TEXTURE_INVALID"));
  EXPECT_EQ(library.Find("Broken"), nullptr);
}

TEST(TextureLibrary, DrawnTexturesAreDrawnOnlyWhileSomeoneHoldsThem) {
  TextureLibrary library;
  int draws = 0;
  // The library keeps this function and calls it later, and it captures the counter by reference,
  // so the counter must be alive at each Find that may draw.
  library.RegisterDrawn("Disc", [&draws] {
    ++draws;
    return MakeSoftDiscTexture(8);
  });
  const std::uint64_t version = library.VersionOf("Disc");
  EXPECT_NE(version, 0u);
  EXPECT_EQ(draws, 0) << "registering and asking the version draw nothing";
  EXPECT_EQ(library.VersionOf("Nobody"), 0u);

  TexturePtr held = library.Find("Disc");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->image.width, 8);
  EXPECT_EQ(held->version, version);
  EXPECT_EQ(library.Find("Disc"), held) << "held: the same pixels, not a second drawing";
  EXPECT_EQ(draws, 1);
  // Drops the only owner outside the library. Since the next Find draws again, the library does
  // not keep the pixels alive by itself.
  held.reset();
  const TexturePtr again = library.Find("Disc");
  EXPECT_EQ(draws, 2) << "let go, then drawn afresh";
  EXPECT_EQ(again->version, version) << "under the same version: nothing re-uploads";

  // Either kind of registration replaces the other, under a new version.
  library.Register("Disc", MakeFadeTexture(4));
  EXPECT_GT(library.VersionOf("Disc"), version);
  EXPECT_EQ(library.Find("Disc")->image.height, 4);
  library.RegisterDrawn("Disc", [] { return MakeSoftDiscTexture(2); });
  EXPECT_EQ(library.Find("Disc")->image.width, 2);

  LogCapture log;
  int brokenDraws = 0;
  library.RegisterDrawn("Broken", [&brokenDraws] {
    ++brokenDraws;
    return TextureImage{.width = 4, .height = 4, .rgba = std::vector<std::uint8_t>(10)};
  });
  // Both calls give null, yet one draw and one log entry are expected, so the failure has to be
  // remembered along with the name.
  EXPECT_EQ(library.Find("Broken"), nullptr);
  EXPECT_EQ(library.Find("Broken"), nullptr);
  EXPECT_EQ(brokenDraws, 1) << "a bad drawing is not tried every frame";
  EXPECT_EQ(log.Count("TEXTURE_INVALID"), 1);
}

TEST(TextureImages, GeneratorsHaveTheirShape) {
  const TextureImage gradient = MakeGradientTexture({0, 0, 0, 1}, {1, 1, 1, 1}, 8);
  ASSERT_TRUE(gradient.valid());
  EXPECT_EQ(gradient.rgba[0], 0) << "bottom colour at v = 0";
  // 7 * 4 is the first byte of row 7 because the gradient is one texel wide.
  EXPECT_EQ(gradient.rgba[7 * 4], 255) << "top colour at the last row";

  const TextureImage stripes = MakeStripesTexture({1, 1, 1, 1}, {0, 0, 0, 1}, 2, 8);
  // Two stripe pairs over 8 texels repeat every 4: two white, then two black. Only the red byte of
  // the first row is read.
  const int expected[8] = {255, 255, 0, 0, 255, 255, 0, 0};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(stripes.rgba[static_cast<size_t>(x) * 4], expected[x]) << "x " << x;

  const TextureImage disc = MakeSoftDiscTexture(16);
  // Each texel takes four bytes and alpha is the last, hence the + 3.
  const auto alphaAt = [&](int x, int y) { return disc.rgba[(static_cast<size_t>(y) * 16 + x) * 4 + 3]; };
  // An image of even size has no centre texel; 8 lies half a texel off the middle, so the check
  // asks for a high alpha and not for 255.
  EXPECT_GT(alphaAt(8, 8), 200);
  EXPECT_EQ(alphaAt(0, 0), 0) << "corners are clear";
}

}  // namespace
}  // namespace engine
