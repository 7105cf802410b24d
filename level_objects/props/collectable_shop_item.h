// CollectableShopItem: the shop item a level may place on the track (a skin, a trail or a
// pet) for the player to pick up. The level set-up chooses what it shows through
// SetCollectableItemData. So far only that choice and its display object; the pick-up (the
// shop offer, equipping the item, the effect) and the trail texture and skin material come
// with the level props.
#pragma once

#include "core/level_data/shop_items.h"

#include "engine/scene/scene.h"

#include <cstdint>

namespace Kavrin {

class CollectableShopItem : public engine::Component {
 public:
  using ItemType = Tools::LevelEditor::Independent::ShopItemType;

  ItemType itemType = ItemType::Skin;
  std::int32_t itemID = 0;  // shop index; skins and trails from 1 (0 is the default item)
  // One display per kind, shown for the kind chosen.
  engine::ObjectRef skinObject;
  engine::ObjectRef trailObject;
  engine::ObjectRef petObject;

  void SetCollectableItemData(std::int32_t _itemID, ItemType _itemType);
};

}  // namespace Kavrin
