// Shop icons: which meshes and colours each item's picture is made of, and their names.
#include "art/shop_icons.h"

#include "art/font_glyphs.h"
#include "art/icon_raster.h"
#include "art/icon_rim.h"
#include "art/model_meshes.h"
#include "art/player_templates.h"
#include "art/skins.h"
#include "art/trail_icons.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"

#include <glm/gtc/matrix_transform.hpp>

#include <set>
#include <utility>

namespace art {
namespace {

using Kavrin::Tools::LevelEditor::Independent::ShopItemType;

// Draws the pictures of the shop's items and gives out the sprite names that show them.
// RegisterShopIcons ties each item's texture name to a function that calls DrawShopIcon for that
// one item; ShopIconSprite builds the same name through TextureName, so a tile and its picture
// meet by name alone. DrawShopIcons instead draws the whole set in one go. Both ways share
// SkinIcon, MoneyIcon and PetIcon, which hand mesh parts to an IconRasteriser and end in Finished,
// while trail pictures come from the trail icon functions.
constexpr int kSkinNumber[] = {1, 2};     // the digits a skin's tile shows, left to right
constexpr float kDigitSpacing = 0.37f;    // a little apart, so the turned digits do not overlap
constexpr int kMoneyMaterialSkin = 0;     // the classic set's gold symbol
constexpr float kPetTurnDegrees = 180.f;  // pets face +z; the icon wants their face

// The switch has no default, so a value outside the enum ends at nullptr. ShopIconSprite rules
// that out before calling TextureName, because appending a null pointer to a string is undefined.
const char* TypeName(ShopItemType type) {
  switch (type) {
    case ShopItemType::Skin: return "Skin";
    case ShopItemType::Trail: return "Trail";
    case ShopItemType::Money: return "Money";
    case ShopItemType::Pet: return "Pet";
  }
  return nullptr;
}

int ItemCount(ShopItemType type) {
  switch (type) {
    case ShopItemType::Skin: return kSkinCount;
    case ShopItemType::Trail: return kTrailCount;
    // One item per symbol code point. MoneyIcon uses the same index in moneyMeshes, so that list
    // must be at least as long.
    case ShopItemType::Money: return static_cast<int>(kMoneySymbolCodepoints.size());
    case ShopItemType::Pet: return kPetCount;
  }
  return 0;
}

std::string TextureName(ShopItemType type, int index) {
  return std::string("ShopIcon/") + TypeName(type) + std::to_string(index);
}

// A mesh as the game draws it in a material: its colour, finish and sheen.
IconPart InMaterial(const MeshPtr& mesh, const std::string& materialName, glm::mat4 place) {
  // The part holds a bare mesh pointer, so the mesh's owner must outlive the drawing; for skins
  // and money a local CharacterData does that.
  IconPart part{.mesh = mesh.get(), .place = place};
  // An unknown material name is no error here: the part simply keeps IconPart's defaults.
  if (const engine::MaterialPtr material = engine::SharedMaterials().Find(materialName)) {
    part.colour = material->color;
    part.lit = material->shading == engine::Material::Shading::Lit;
    part.gloss = material->GetFloat("_Glossiness");
  }
  return part;
}

engine::TextureImage Finished(engine::TextureImage image) {
  // The rim's width is a fraction of the picture's width, so it keeps its proportion at any icon
  // size.
  AddIconRim(image, kIconRimColour, kIconRimWidth * static_cast<float>(image.width));
  return image;
}

engine::TextureImage SkinIcon(IconRasteriser& raster, int skin) {
  const Kavrin::Core::CharacterData set = CharacterDataOf(skin);
  std::vector<IconPart> parts;
  // Centres the row on x = 0: two digits stand at -0.185 and 0.185. A third entry in kSkinNumber
  // would give -0.37, 0 and 0.37.
  const float first = -kDigitSpacing * 0.5f * static_cast<float>(std::size(kSkinNumber) - 1);
  for (std::size_t i = 0; i < std::size(kSkinNumber); ++i) {
    const auto digit = static_cast<std::size_t>(kSkinNumber[i]);
    const glm::mat4 place = glm::translate(glm::mat4(1.f), {first + kDigitSpacing * static_cast<float>(i), 0.f, 0.f});
    parts.push_back(InMaterial(set.digitMeshes[digit], set.digitMaterial[digit], place));
  }
  return Finished(raster.Draw(parts, kShopIconSize));
}

engine::TextureImage MoneyIcon(IconRasteriser& raster, const Kavrin::Core::CharacterData& set, int index) {
  const MeshPtr& glyph = set.moneyMeshes[static_cast<std::size_t>(index)];
  return Finished(raster.Draw({InMaterial(glyph, set.positiveMaterial, glm::mat4(1.f))}, kShopIconSize));
}

engine::TextureImage PetIcon(IconRasteriser& raster, int index) {
  const glm::mat4 feet = glm::translate(glm::mat4(1.f), kPetFeetOffset);
  // Mirrors the right foot's offset in x, so one foot mesh and one constant serve both sides.
  const glm::vec3 leftFoot = kPetRightFootOffset * glm::vec3(-1.f, 1.f, 1.f);
  const std::vector<IconPart> parts = {
      {.mesh = PetMesh(index).get(), .place = glm::translate(glm::mat4(1.f), kPetBodyOffset)},
      {.mesh = PetFootMesh().get(), .place = glm::translate(feet, leftFoot)},
      {.mesh = PetFootMesh().get(), .place = glm::translate(feet, kPetRightFootOffset)},
  };
  IconView view;
  // Added to the view's default yaw rather than replacing it, so the icon keeps that slant after
  // the half turn.
  view.yawDegrees += kPetTurnDegrees;
  return Finished(raster.Draw(parts, kShopIconSize, view));
}

engine::TextureImage DrawShopIcon(ShopItemType type, int index) {
  IconRasteriser raster;
  switch (type) {
    case ShopItemType::Skin: return SkinIcon(raster, index);
    case ShopItemType::Trail: return DrawTrailIcon(index, kShopIconSize);
    case ShopItemType::Money: {
      const Kavrin::Core::CharacterData moneySet = CharacterDataOf(kMoneyMaterialSkin);
      return MoneyIcon(raster, moneySet, index);
    }
    case ShopItemType::Pet: return PetIcon(raster, index);
  }
  return {};
}

}  // namespace

std::vector<ShopIcon> DrawShopIcons() {
  std::vector<ShopIcon> icons;
  IconRasteriser raster;
  for (int i = 0; i < kSkinCount; ++i) icons.push_back({TextureName(ShopItemType::Skin, i), SkinIcon(raster, i)});
  // Drawn together, then moved out one by one; the loop needs at least kTrailCount pictures back.
  std::vector<engine::TextureImage> trails = DrawTrailIcons(kShopIconSize);
  for (int i = 0; i < kTrailCount; ++i)
    icons.push_back({TextureName(ShopItemType::Trail, i), std::move(trails[static_cast<std::size_t>(i)])});
  // One set serves every symbol and lives past the loop, since the parts point at its meshes.
  const Kavrin::Core::CharacterData moneySet = MakeCharacterData(kMoneyMaterialSkin);
  for (int i = 0; i < ItemCount(ShopItemType::Money); ++i)
    icons.push_back({TextureName(ShopItemType::Money, i), MoneyIcon(raster, moneySet, i)});
  for (int i = 0; i < kPetCount; ++i) icons.push_back({TextureName(ShopItemType::Pet, i), PetIcon(raster, i)});
  return icons;
}

// Stores only names and draw functions. The flag makes later calls return at once, so no name is
// registered twice. Each function captures its type and index by value, because it runs after the
// loops have ended.
void RegisterShopIcons() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // Drawn when a shop tab or the wheel first shows them, let go when they leave the screen:
  // thirty 128 px pictures would otherwise sit in memory all game for a screen seldom open.
  for (const ShopItemType type : {ShopItemType::Skin, ShopItemType::Trail, ShopItemType::Money, ShopItemType::Pet})
    for (int i = 0; i < ItemCount(type); ++i)
      engine::Textures().RegisterDrawn(TextureName(type, i), [type, i] { return DrawShopIcon(type, i); });
}

// For skin 3 this gives the sprite for "ShopIcon/Skin3", the name RegisterShopIcons used. An
// unknown type or an index outside 0 to count - 1 gives the plain "rounded" sprite instead, so
// callers get a usable name either way.
std::string ShopIconSprite(ShopItemType type, int index) {
  if (TypeName(type) == nullptr || index < 0 || index >= ItemCount(type)) {
    static std::set<std::pair<int, int>> warned;
    // insert reports true only for a pair not seen before, so a tile that asks again and again
    // logs one warning per type and index.
    if (warned.insert({static_cast<int>(type), index}).second)
      engine::LogWarn("SHOP_ICON_UNKNOWN", "the shop has no item " + std::to_string(index) + " of type " +
                                               std::to_string(static_cast<int>(type)) +
                                               "; its tile shows a plain panel");
    return "rounded";
  }
  return engine::TextureSprite(TextureName(type, index));
}

}  // namespace art
