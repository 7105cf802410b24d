// ShopItem: the tile's looks by status, and its touch.
#include "economy/shop_item.h"

#include "economy/detail/economy_steps.h"

namespace {
using economy::detail::SetShown;
}  // namespace

// The status is stored as well as drawn, because Touch later passes itemStatus on to the shop.
// Each case sets just the objects it names and the others keep their last state: going from
// Selected to Obtained hides the border, while unlockBG stays hidden as Selected left it.
void ShopItem::SetDefaultStatus(ShopController::ItemStatus _itemStatus) {
  using Status = ShopController::ItemStatus;
  itemStatus = _itemStatus;
  switch (itemStatus) {
    case Status::Locked:
      SetShown(lockedBG, true);
      SetShown(itemLockedIcon, true);
      break;
    case Status::Unlocked:
      SetShown(lockedBG, false);
      SetShown(itemLockedIcon, true);
      break;
    case Status::Obtained:
      SetShown(lockedBG, false);
      SetShown(itemLockedIcon, false);
      SetShown(itemIcon, true);
      SetShown(selectBorder, false);
      break;
    case Status::Selected:
      SetShown(lockedBG, false);
      SetShown(unlockBG, false);
      SetShown(itemLockedIcon, false);
      SetShown(itemIcon, true);
      SetShown(selectBorder, true);
      break;
  }
}

// Moves the border alone; itemStatus stays as it was, so a Touch afterwards still reports the
// status last given to SetDefaultStatus.
void ShopItem::SetSelectBorder(bool status) { SetShown(selectBorder, status); }

// Without a shop instance the touch is dropped.
void ShopItem::Touch() {
  ShopController* shop = ShopController::instance;
  if (shop == nullptr) return;
  switch (itemType) {
    case ShopController::ItemType::Skin: shop->SelectSkinPanelItem(itemIndex, itemStatus, itemType); break;
    case ShopController::ItemType::Trail: shop->SelectTrailPanelItem(itemIndex, itemStatus, itemType); break;
    case ShopController::ItemType::Money: shop->SelectMoneyPanelItem(itemIndex, itemStatus, itemType); break;
    case ShopController::ItemType::Pet: shop->SelectPetPanelItem(itemIndex, itemStatus, itemType); break;
  }
}
