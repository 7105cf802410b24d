// CollectableShopItem: storing the chosen item and showing its kind's display.
#include "level_objects/props/collectable_shop_item.h"

namespace Kavrin {

void CollectableShopItem::SetCollectableItemData(std::int32_t _itemID, ItemType _itemType) {
  itemID = _itemID;
  itemType = _itemType;
  engine::ObjectRef& display = itemType == ItemType::Trail  ? trailObject
                               : itemType == ItemType::Skin ? skinObject
                                                            : petObject;
  if (engine::GameObject* shown = display.get()) shown->SetActive(true);
}

}  // namespace Kavrin
