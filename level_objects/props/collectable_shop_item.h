// CollectableShopItem: the shop item a level may place on the track (a skin, a trail or a
// pet) for the player to pick up. The level set-up chooses what it shows through
// SetCollectableItemData: the trail with its texture, the skin display with its material, or
// the pet's model. The player's touch tells the interface (the level end offers the item),
// equips it at once (the digit set, the trail, the pet), spins the player with its pick-up
// effect, and removes the item.
// Skin and trail ids are 1-based against the game data's lists (id 0 is the shop's default
// item); pets index `allPets` directly. An id outside a list logs and shows or equips nothing.
// Leaves out the shop's own records (the offer at the level end buys it for real).
#pragma once

#include "core/level_data/shop_items.h"

#include "engine/scene/scene.h"

#include <cstdint>

namespace engine {
class TrailRenderer;
}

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
  engine::Ref<engine::TrailRenderer> trailTR;  // the trail display's trail

  void SetCollectableItemData(std::int32_t _itemID, ItemType _itemType);
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Kavrin
