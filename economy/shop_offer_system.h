// ShopOfferSystem: the show room of the level-end shop offer, reached as `instance`: the skin,
// trail or pet the player picked up on the track, seen by `shopOfferCam` (drawn over the
// offer's card) once the panel has grown in.
//
//   skin   skinObject wears GameData::spraySkinMaterials[itemID − 1]
//   trail  trailObject's trail takes GameData::trailTextures[itemID − 1]
//   pet    allPets[itemID] shows and the show-room pet shoots shots worth itemID + 1
//
// An id outside its list shows the object as it is (SHOP_OFFER_ITEM_UNKNOWN).
// Scene set-up (art/offer_showroom.cpp); everything starts hidden.
#pragma once

#include "core/level_data/shop_items.h"
#include "player/projectiles/pet_controller.h"

#include "engine/render/presentation.h"
#include "engine/scene/scene.h"

#include <cstdint>
#include <vector>

class ShopOfferSystem : public engine::Component {
 public:
  using ItemType = Kavrin::Tools::LevelEditor::Independent::ShopItemType;

  static inline ShopOfferSystem* instance = nullptr;

  // --- scene set-up ---
  engine::ObjectRef shopOfferCam;
  engine::ObjectRef skinObject;
  engine::ObjectRef trailObject;
  std::vector<engine::ObjectRef> allPets;  // one per pet index
  engine::Ref<engine::TrailRenderer> trailTR;
  engine::Ref<Kavrin::Scripts::Main::PetController> petController;  // the show room's pet

  void Awake() override;
  void OnDestroy() override;

  void SetScene(std::int32_t itemID, ItemType itemType);
};
