// ChestButtonHandler: one chest of the chest room, a button bound to the room's ButtonClicked
// with its index. Closed it shows `chestIcon`; opened it shows either the money it paid
// (`goldRewardObj`, the amount in the label of `goldRewardAmountText`) or the room's best
// reward (`carRewardObj`, its picture in the image of `carRewardIconImage`).
#pragma once

#include "engine/scene/scene.h"

class ChestButtonHandler : public engine::Component {
 public:
  engine::ObjectRef chestIcon;
  engine::ObjectRef goldRewardObj;
  engine::ObjectRef carRewardObj;
  engine::ObjectRef goldRewardAmountText;
  engine::ObjectRef carRewardIconImage;
};
