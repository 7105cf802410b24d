// OfferSystem: choosing and pricing the packs, and the show room's placements.
#include "economy/offer_system.h"

#include "economy/detail/economy_steps.h"
#include "economy/offer_item.h"
#include "economy/offer_number_controller.h"

#include "core/settings_keys.h"

#include "engine/world/world.h"

#include <algorithm>

namespace {

using Kavrin::Core::CORE;
using Kavrin::Core::ItemPacks;
using Kavrin::Core::ItemTypes;
namespace Keys = Kavrin::Core::Keys;
using economy::detail::SetShown;

// The single-offer roll is drawn against this, so the remote rate reads as a percentage.
constexpr int kPercent = 100;

}  // namespace

// The latest instance to wake takes the slot, replacing an earlier one.
void OfferSystem::Awake() { instance = this; }

void OfferSystem::OnDestroy() {
  // An instance that has already been replaced must not clear its successor.
  if (instance == this) instance = nullptr;
}

// Offer levels count from 1 and entry level - 1 holds the amount. With the list 5, 10, 15 a stored
// 0 becomes level 1 and offers 5, and a stored 7 becomes level 3 and offers 15. The store itself
// is not changed here.
std::pair<int, int> OfferSystem::LevelAndAmount(ItemPacks pack, ItemTypes type, const std::vector<int>& list,
                                                const char* listName) {
  const int stored = economy::detail::Store().GetInt(Keys::PackLevel(pack, type), Keys::PackLevelDefault);
  if (list.empty()) {
    // insert reports true only for a name not yet in the set, so each list is logged once by this
    // object, whichever of the two warnings comes first.
    if (warnedLists_.insert(listName).second)
      engine::LogWarn("OFFER_LIST_SHORT", std::string(listName) + " is empty; its item offers 0");
    // An empty list has no upper bound to apply, so the level is only raised to at least 1.
    return {std::max(stored, 1), 0};
  }
  const int size = static_cast<int>(list.size());
  int level = std::max(stored, 1);
  if (level > size) {
    if (warnedLists_.insert(listName).second)
      engine::LogWarn("OFFER_LIST_SHORT", std::string(listName) + " has " + std::to_string(size) +
                                              " entries, fewer than offer level " + std::to_string(level) +
                                              "; offering its last entry");
    // The lowered level is also what the item receives, so the next level it stores is counted
    // from here.
    level = size;
  }
  return {level, list[static_cast<std::size_t>(level - 1)]};
}

void OfferSystem::ShowMegaPack() {
  gameObject().SetActive(true);
  SetShown(singleOfferPanel, false);
  SetShown(megaOfferPanel, true);
  // Both number systems are shown before Offer starts their demonstrations, since a sequence stops
  // with its object.
  SetShown(startCountSystem, true);
  SetShown(bulletCountSystem, true);
  PlaceCamera(offerCamDoublePackPos);
  const Kavrin::Core::GameData* data = CORE::Data;
  // Without data the panel and camera are already in place, but no item is filled and no
  // demonstration starts.
  if (data == nullptr) return;
  const auto [startLevel, startAmount] =
      LevelAndAmount(ItemPacks::MegaPack, ItemTypes::StartCount, data->Offer_StartCounts(), "Offer_StartCounts");
  Offer(startCountController.get(), megaOfferStartCountItem.get(), startLevel, startAmount);
  const auto [bulletLevel, bulletAmount] =
      LevelAndAmount(ItemPacks::MegaPack, ItemTypes::BulletCount, data->Offer_BulletCounts(), "Offer_BulletCounts");
  Offer(bulletCountController.get(), megaOfferBulletCountItem.get(), bulletLevel, bulletAmount);
}

void OfferSystem::ShowSingleOffer() {
  gameObject().SetActive(true);
  SetShown(megaOfferPanel, false);
  const Kavrin::Core::GameData* data = CORE::Data;
  if (data == nullptr) return;
  const int r = world().random.Range(0, kPercent);
  // With a rate of 30, rolls 0 to 29 give the bullet count and higher ones the start count; a rate
  // of 0 always gives the start count.
  const ItemTypes type = r < data->SingleOffer_BulletCount_Rate() ? ItemTypes::BulletCount : ItemTypes::StartCount;
  OfferItem* item = singleOfferItem.get();
  // Must come before Offer: SetDefaults picks the label's wording from the type, and the item
  // later uses it for its reward and its storage key.
  if (item != nullptr) item->itemType = type;
  const bool bullets = type == ItemTypes::BulletCount;
  const auto [level, amount] =
      bullets
          ? LevelAndAmount(ItemPacks::SinglePack, type, data->Single_Offer_BulletCounts(), "Single_Offer_BulletCounts")
          : LevelAndAmount(ItemPacks::SinglePack, type, data->Single_Offer_StartCounts(), "Single_Offer_StartCounts");
  // The unused system is hidden explicitly, because ShowMegaPack turns both on.
  SetShown(bulletCountSystem, bullets);
  SetShown(startCountSystem, !bullets);
  PlaceCamera(bullets ? offerCamRightPackPos : offerCamLeftPackPos);
  Offer(bullets ? bulletCountController.get() : startCountController.get(), item, level, amount);
  // Shown last, once the labels hold the new offer.
  SetShown(singleOfferPanel, true);
}

// There is no level or amount to look up: the multishot demonstration reads stored upgrade levels
// and never uses targetValue.
void OfferSystem::ShowMultiShot() {
  gameObject().SetActive(true);
  SetShown(multiShotSystem, true);
  if (OfferNumberController* controller = multiShotController.get()) controller->StartItemAnimation();
}

void OfferSystem::Offer(OfferNumberController* controller, OfferItem* item, int level, int amount) {
  if (controller != nullptr) {
    // Set before the start, so the first turn already shows this amount. Number and label get the
    // same one, and either may be missing without stopping the other.
    controller->targetValue = amount;
    controller->StartItemAnimation();
  }
  if (item != nullptr) item->SetDefaults(level, amount);
}

void OfferSystem::PlaceCamera(const engine::ObjectRef& placement) {
  engine::GameObject* camera = offerCam.get();
  const engine::GameObject* place = placement.get();
  // Both objects are needed; otherwise the camera keeps its state and position.
  if (camera == nullptr || place == nullptr) return;
  camera->SetActive(true);
  camera->transform().SetPosition(place->transform().position());
  camera->transform().SetRotation(place->transform().rotation());
}
