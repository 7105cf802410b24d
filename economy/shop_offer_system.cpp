// ShopOfferSystem: dressing the show room for the item picked up.
#include "economy/shop_offer_system.h"

#include "core/CORE.h"
#include "core/game_data.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <string>

namespace {

using Kavrin::Core::CORE;

template <class T>
const T* Element(const std::vector<T>& list, std::int32_t index, const char* what) {
  if (index >= 0 && index < static_cast<std::int32_t>(list.size())) return &list[static_cast<std::size_t>(index)];
  engine::LogWarn("SHOP_OFFER_ITEM_UNKNOWN", std::string("the game data has no ") + what + " " +
                                                 std::to_string(index) + "; the show room leaves it as it is");
  return nullptr;
}

}  // namespace

void ShopOfferSystem::Awake() { instance = this; }

void ShopOfferSystem::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ShopOfferSystem::SetScene(std::int32_t itemID, ItemType itemType) {
  if (engine::GameObject* camera = shopOfferCam.get()) camera->SetActive(true);
  const Kavrin::Core::GameData* data = CORE::Data;
  switch (itemType) {
    case ItemType::Trail: {
      if (engine::GameObject* shown = trailObject.get()) shown->SetActive(true);
      engine::TrailRenderer* trail = trailTR.get();
      if (data == nullptr || trail == nullptr) return;
      if (const std::string* texture = Element(data->trailTextures, itemID - 1, "trail texture"))
        trail->mainTexture.name = *texture;
      return;
    }
    case ItemType::Skin: {
      engine::GameObject* shown = skinObject.get();
      if (shown == nullptr) return;
      shown->SetActive(true);
      if (data == nullptr) return;
      const Kavrin::Core::MaterialRef* name = Element(data->spraySkinMaterials, itemID - 1, "skin material");
      if (name == nullptr) return;
      const engine::MaterialPtr material = engine::SharedMaterials().Find(*name);
      if (material == nullptr) return;
      for (engine::MeshRenderer* renderer : shown->GetComponentsInChildren<engine::MeshRenderer>())
        renderer->sharedMaterials = {material};
      return;
    }
    default: {  // pets
      if (const engine::ObjectRef* pet = Element(allPets, itemID, "pet"))
        if (engine::GameObject* shown = pet->get()) shown->SetActive(true);
      if (Kavrin::Scripts::Main::PetController* pet = petController.get()) {
        pet->gameObject().SetActive(true);
        pet->SetPet(itemID);
        pet->StartShowRoomFire(itemID);
      }
      return;
    }
  }
}
