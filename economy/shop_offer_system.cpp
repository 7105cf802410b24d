// ShopOfferSystem: dressing the show room for the item picked up.
#include "economy/shop_offer_system.h"

#include "level_objects/props/shop_item_looks.h"

#include "engine/core/log.h"

#include <string>

namespace {

constexpr const char* kUnknown = "SHOP_OFFER_ITEM_UNKNOWN";

}  // namespace

// A later instance that awakes takes the pointer over from an earlier one.
void ShopOfferSystem::Awake() { instance = this; }

void ShopOfferSystem::OnDestroy() {
  // Clears the pointer just when it is still this object's, so a successor that awoke before this
  // one was destroyed stays reachable.
  if (instance == this) instance = nullptr;
}

// The camera goes on before the kind or the id is looked at, so it shows even when the id turns
// out to be unknown. Nothing here hides what an earlier call showed.
void ShopOfferSystem::SetScene(std::int32_t itemID, ItemType itemType) {
  if (engine::GameObject* camera = shopOfferCam.get()) camera->SetActive(true);
  switch (itemType) {
    case ItemType::Trail: {
      if (engine::GameObject* shown = trailObject.get()) shown->SetActive(true);
      if (engine::TrailRenderer* trail = trailTR.get()) Kavrin::WearTrailTexture(*trail, itemID, kUnknown);
      return;
    }
    case ItemType::Skin: {
      engine::GameObject* shown = skinObject.get();
      if (shown == nullptr) return;
      shown->SetActive(true);
      Kavrin::WearSkinMaterial(*shown, itemID, kUnknown);
      return;
    }
    default: {  // pets
      // Pet ids count from 0: with three pets, 0 to 2 pass, while -1 and 3 are logged and leave
      // petController untouched.
      if (itemID < 0 || itemID >= static_cast<std::int32_t>(allPets.size())) {
        engine::LogWarn(kUnknown, "the show room has no pet " + std::to_string(itemID) + "; it shows none");
        return;
      }
      if (engine::GameObject* shown = allPets[static_cast<std::size_t>(itemID)].get()) shown->SetActive(true);
      if (Kavrin::Scripts::Main::PetController* pet = petController.get()) {
        pet->gameObject().SetActive(true);
        pet->SetPet(itemID);
        pet->StartShowRoomFire(itemID);
      }
      return;
    }
  }
}
