// What the level set-up needs to know about the shop: the kinds of shop item (the shop's
// item type enumeration, whose values are stored and sent, so they never change) and how
// many items of each kind the shop has, which bounds the collectable searches.
// The counts come from one function, CurrentShopItemCounts: the live shop's tile lists, read
// through the reader the shop installs while it lives (the level set-up stands below the
// shop), else the shop's built-in sizes (8 skins, 8 trails, 6 pets).
// Leaves out everything else of the shop (economy/).
#pragma once

#include <cstdint>

namespace Kavrin::Tools::LevelEditor::Independent {

enum class ShopItemType : std::int32_t {
  Skin = 0,
  Trail = 1,
  Money = 2,
  Pet = 3,
};

struct ShopItemCounts {
  int skins = 8;
  int trails = 8;
  int pets = 6;
};

[[nodiscard]] ShopItemCounts CurrentShopItemCounts();
// The shop installs its reader on creation and removes it (nullptr) when it goes.
using ShopItemCountReader = ShopItemCounts (*)();
void SetShopItemCountReader(ShopItemCountReader reader);

}  // namespace Kavrin::Tools::LevelEditor::Independent
