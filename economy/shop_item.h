// ShopItem: one tile of the shop, standing for item `itemIndex` of its kind. Its look follows
// its status (SetDefaultStatus):
//
//   status    lockedBG  unlockBG   itemLockedIcon  itemIcon   selectBorder
//   Locked    shown     -          shown           -          -
//   Unlocked  hidden    -          shown           -          -
//   Obtained  hidden    -          hidden          shown      hidden
//   Selected  hidden    hidden     hidden          shown      shown
//   (- : left as it is)
//
// A touch on the tile (Touch, bound to its button) hands its index and status to the shop's
// select operation of its kind.
#pragma once

#include "economy/shop_controller.h"

#include "engine/scene/scene.h"
#include "engine/ui/label.h"

class ShopItem : public engine::Component {
 public:
  ShopController::ItemType itemType = ShopController::ItemType::Skin;
  int itemIndex = 0;
  ShopController::ItemStatus itemStatus = ShopController::ItemStatus::Locked;
  engine::ObjectRef selectBorder;
  engine::ObjectRef unlockBG;
  engine::ObjectRef lockedBG;
  engine::ObjectRef itemIcon;
  engine::ObjectRef itemLockedIcon;
  engine::Ref<engine::Label> costText;  // nothing writes it

  void SetDefaultStatus(ShopController::ItemStatus _itemStatus);
  void SetSelectBorder(bool status);
  void Touch();
};
