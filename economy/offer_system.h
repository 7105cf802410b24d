// OfferSystem: fills the offer packs shown before a level and sets up their show room, reached
// as `instance`. The packs, their items and amount lists (remote):
//
//   mega pack     start count  Offer_StartCounts          "MegaPack_Level_0"
//                 bullet count Offer_BulletCounts         "MegaPack_Level_1"
//   single pack   one item: bullet count with probability SingleOffer_BulletCount_Rate %
//                 (Single_Offer_BulletCounts, "SinglePack_Level_1"), else start count
//                 (Single_Offer_StartCounts, "SinglePack_Level_0")
//   multishot     one multishot item, no amount
//
// An item at offer level L offers entry L − 1 of its list. A list shorter than the stored
// level offers its last entry (OFFER_LIST_SHORT, once per list and scene load), never an
// entry past its end; an empty list offers 0.
// The show room is a small 3D scene away from the track, seen by `offerCam` (drawn over the
// pack's card), which stands at one of three placements: both set-ups, the start-count one
// (left) or the bullet-count one (right). The multishot set-up has its own camera.
// Scene set-up (art/offer_showroom.cpp, art/offer_screens.cpp); the object starts shown, its
// set-ups hidden, and the UI manager hides the object when a pack closes.
#pragma once

#include "core/item_packs.h"
#include "core/item_types.h"

#include "engine/scene/scene.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

class OfferItem;
class OfferNumberController;

class OfferSystem : public engine::Component {
 public:
  static inline OfferSystem* instance = nullptr;

  // --- scene set-up ---
  engine::ObjectRef singleOfferPanel;
  engine::ObjectRef megaOfferPanel;
  engine::Ref<OfferItem> singleOfferItem;
  engine::Ref<OfferItem> megaOfferStartCountItem;
  engine::Ref<OfferItem> megaOfferBulletCountItem;
  engine::ObjectRef offerCam;
  engine::ObjectRef offerCamDoublePackPos;
  engine::ObjectRef offerCamLeftPackPos;
  engine::ObjectRef offerCamRightPackPos;
  engine::ObjectRef startCountSystem;
  engine::ObjectRef bulletCountSystem;
  engine::ObjectRef multiShotSystem;
  engine::Ref<OfferNumberController> startCountController;
  engine::Ref<OfferNumberController> bulletCountController;
  engine::Ref<OfferNumberController> multiShotController;

  void Awake() override;
  void OnDestroy() override;

  void ShowMegaPack();
  void ShowSingleOffer();
  void ShowMultiShot();

  // The stored level of an item and the amount it offers from `list`, capped as above.
  [[nodiscard]] std::pair<int, int> LevelAndAmount(Kavrin::Core::ItemPacks pack, Kavrin::Core::ItemTypes type,
                                                   const std::vector<int>& list, const char* listName);

 private:
  // Starts the set-up's demonstration of `amount` and fills `item`.
  void Offer(OfferNumberController* controller, OfferItem* item, int level, int amount);
  void PlaceCamera(const engine::ObjectRef& placement);

  std::set<std::string, std::less<>> warnedLists_;
};
