// The collectable searches over the stored shop item statuses.
#include "core/level_data/detail/collectable_choice.h"

#include "core/game_context.h"
#include "core/level_data/shop_items.h"
#include "core/settings_keys.h"
#include "level_objects/props/collectable_shop_item.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/store/store.h"

#include <string>

namespace Kavrin::Tools::LevelEditor::Independent::detail {
namespace {

namespace Keys = Core::Keys;
using KeyOf = std::string (*)(int);

// The first item from `first` on that is still "Locked" (absent reads as locked); marks it
// "Unlocked". Past the last item the key found belongs to no item, and is marked all the same.
int FirstLockedItem(KeyOf key, int first) {
  engine::SettingsStore& store = *Core::Context().store;
  // The walk needs no item count: a key that was never stored reads as locked, so the loop stops
  // there at the latest. With items 1 and 2 already unlocked and nothing stored for 3, a search
  // from 1 returns 3.
  int item = first;
  while (store.GetString(key(item), Keys::ItemStatusDefault) != Keys::StatusLocked) ++item;
  store.SetString(key(item), Keys::StatusUnlocked);
  return item;
}

// Activation comes first, so an object without the component still ends up active, just with no
// item set.
void Show(engine::GameObject& collectableObject, int itemID, ShopItemType itemType) {
  collectableObject.SetActive(true);
  auto* item = collectableObject.GetComponent<CollectableShopItem>();
  if (item == nullptr) {
    engine::LogWarn("COLLECTABLE_WITHOUT_ITEM",
                    "collectable '" + collectableObject.name() + "' has no CollectableShopItem; it shows nothing");
    return;
  }
  item->SetCollectableItemData(itemID, itemType);
}

}  // namespace

void ChooseSkinOrTrail(engine::GameObject* collectableObject, int firstItem, engine::Random& random) {
  if (collectableObject == nullptr) return;
  // Both walks run before either result is compared with the shop's counts, so a skin and a trail
  // are both marked even though at most one is shown.
  const int skin = FirstLockedItem(&Keys::SkinPanelItem, firstItem);
  const int trail = FirstLockedItem(&Keys::TrailPanelItem, firstItem);
  const ShopItemCounts counts = CurrentShopItemCounts();
  // Item numbers start at 0, so with 5 skins the last one is 4, and a walk that returns 5 means
  // none is left.
  const bool skinLeft = skin < counts.skins;
  const bool trailLeft = trail < counts.trails;
  if (!skinLeft && !trailLeft) return;
  if (!skinLeft) return Show(*collectableObject, trail, ShopItemType::Trail);
  if (!trailLeft) return Show(*collectableObject, skin, ShopItemType::Skin);
  // The generator is drawn from only when both kinds remain; in the other cases its sequence does
  // not advance.
  if (random.Range(0, 2) == 0)
    Show(*collectableObject, skin, ShopItemType::Skin);
  else
    Show(*collectableObject, trail, ShopItemType::Trail);
}

void ChoosePet(engine::GameObject* collectableObject) {
  if (collectableObject == nullptr) return;
  constexpr int kFirstPet = 0;
  const int pet = FirstLockedItem(&Keys::PetPanelItem, kFirstPet);
  if (pet >= CurrentShopItemCounts().pets) return;
  Show(*collectableObject, pet, ShopItemType::Pet);
}

}  // namespace Kavrin::Tools::LevelEditor::Independent::detail
