// Shop item counts for the collectable searches.
#include "core/level_data/shop_items.h"

namespace Kavrin::Tools::LevelEditor::Independent {
namespace {
ShopItemCountReader liveReader = nullptr;
}  // namespace

ShopItemCounts CurrentShopItemCounts() { return liveReader != nullptr ? liveReader() : ShopItemCounts{}; }

void SetShopItemCountReader(ShopItemCountReader reader) { liveReader = reader; }

}  // namespace Kavrin::Tools::LevelEditor::Independent
