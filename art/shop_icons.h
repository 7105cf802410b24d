// Shop icons: one picture per shop item, drawn by the game's own art code for the shop's tiles
// and the wheel (an Image whose sprite is ShopIconSprite). They are registered in
// engine::Textures() as drawn on demand: drawn when a tab shows them, let go when it closes.
//   skins   the number "12" in the skin's digit materials, lit or glowing as the skin is
//   trails  the trail's colours and texture on a ribbon; trail 0, none, a "no" sign (trail_icons.h)
//   money   the money symbol's glyph in the gold the positive symbols wear
//   pets    the pet model on its feet, turned to show its face
// Each is kShopIconSize square: a dark-rimmed silhouette in the middle, filling most of the
// square, clear around it, so it sits on any tile colour. The 3D ones go through the icon
// rasteriser (icon_raster.h) with its three-quarter view.
//
//   RegisterShopIcons();                                      // once a run (RegisterTemplates)
//   tile.AddComponent<engine::Image>(ShopIconSprite(ShopItemType::Pet, 2));
//
// Left out: locked or greyed looks (the tile's colour tints the picture), animated icons.
#pragma once

#include "core/level_data/shop_items.h"

#include "engine/render/texture.h"

#include <string>
#include <vector>

namespace art {

inline constexpr int kShopIconSize = 128;

struct ShopIcon {
  std::string texture;  // the name it is registered under
  engine::TextureImage image;
};

// Every icon drawn afresh, in shop order (skins, trails, money, pets), not registered.
// Trails wear their textures only once RegisterTrailMaterials has registered them.
[[nodiscard]] std::vector<ShopIcon> DrawShopIcons();

// Registers every icon, to be drawn when first shown; later calls in the same run do nothing
// (the textures outlive scenes).
void RegisterShopIcons();

// The sprite of item `index` of `type`: "tex:ShopIcon/<Type><index>". An item the shop does not
// have (an index past its kind's count) gives "rounded" (SHOP_ICON_UNKNOWN, once each).
[[nodiscard]] std::string ShopIconSprite(Kavrin::Tools::LevelEditor::Independent::ShopItemType type, int index);

}  // namespace art
