// Shop item counts for the collectable searches.
#include "core/level_data/shop_items.h"

namespace Kavrin::Tools::LevelEditor::Independent {

// The shop's item lists (skinPanelItems, trailPanelItems, petPanelItems) answer this once the
// shop controller is in the scene; until then its built-in sizes.
ShopItemCounts CurrentShopItemCounts() { return ShopItemCounts{}; }

}  // namespace Kavrin::Tools::LevelEditor::Independent
