// OfferItem: one takeable item of an offer pack, paid for with a rewarded advert. Its offer
// level (1 up) picks the amount from the pack's remote list and rises each time the item is
// taken, up to the length of Offer_StartCounts, under Keys::PackLevel ("MegaPack_Level_0").
//
//   item.SetDefaults(level, amount);   // OfferSystem fills it as the panel opens
//   item.GetItem();                     // the get button: asks for the advert
//
// A granted advert (answer 1) hides the get button, shows the tick, applies the item to the
// live player (PackOffer 1 = start as `amount`, 0 = shoot with +`amount`; multishot switches
// GameData::isMultiShotEnabled on), sends "RW_StartAs_" / "RW_BulletCount_" + pack name or
// "RW_MultiShot_Offer", stores the raised level and tells the UI manager (CheckOfferItemClick),
// which closes the panel when the pack is complete. Any other answer changes nothing. An item
// is taken once per SetDefaults (a second answer grants nothing).
// Scene set-up (art/offer_screens.cpp): the labels and objects of one item column.
#pragma once

#include "core/item_packs.h"
#include "core/item_types.h"

#include "engine/scene/scene.h"
#include "engine/ui/label.h"

#include <vector>

class OfferItem : public engine::Component {
 public:
  // --- scene set-up ---
  engine::Ref<engine::Label> lvlText;     // "Level N"
  engine::Ref<engine::Label> amountText;  // "SHOOT WITH +N" or "START AS N"
  engine::ObjectRef getButton;
  engine::ObjectRef tickIcon;
  std::vector<engine::ObjectRef> itemObjects;  // the column's pictures; no behaviour of their own
  Kavrin::Core::ItemTypes itemType = Kavrin::Core::ItemTypes::StartCount;  // the single pack overwrites it
  Kavrin::Core::ItemPacks itemPack = Kavrin::Core::ItemPacks::MegaPack;

  // --- state ---
  int itemAmount = 0;
  int lvlVal = 1;

  // Stores the level and amount, writes both labels, and makes the item takeable again.
  void SetDefaults(int _itemLevel, int _itemAmount);
  // The get button.
  void GetItem();
  // The advert's answer.
  void RewardedCallback(int callbackValue);

 private:
  bool _isTaken = false;
};
