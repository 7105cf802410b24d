// CollectableShopItem: the display of the chosen item, and the pick-up.
#include "level_objects/props/collectable_shop_item.h"

#include "core/CORE.h"
#include "core/game_data.h"
#include "level_objects/props/shop_item_looks.h"
#include "player/player_controller.h"
#include "ui/ui_manager.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/presentation.h"

#include <string>
#include <vector>

namespace Kavrin {
namespace {

using Core::CORE;
using Scripts::Main::PlayerController;

// Element `index` of `list`, or null (and a log line) when it has none.
template <class T>
const T* Element(const std::vector<T>& list, std::int32_t index, const char* what) {
  // The index is used as it comes, with no 1-based shift. Negative values are rejected before the
  // cast to size_t, which would turn them into huge positions.
  if (index >= 0 && index < static_cast<std::int32_t>(list.size())) return &list[static_cast<std::size_t>(index)];
  engine::LogWarn("COLLECTABLE_ITEM_UNKNOWN", std::string("the game data has no ") + what + " " +
                                                  std::to_string(index) + "; the collectable leaves it out");
  return nullptr;
}

}  // namespace

// Stores the id and kind first, because OnTriggerEnter later reads both to decide what to equip.
// Displays are only switched on here, never off, so a second call with another kind would leave
// both showing.
void CollectableShopItem::SetCollectableItemData(std::int32_t _itemID, ItemType _itemType) {
  itemID = _itemID;
  itemType = _itemType;
  const Core::GameData* data = CORE::Data;
  switch (itemType) {
    case ItemType::Trail: {
      // The display object and its trail renderer are separate references, so either can be unset
      // without stopping the other step.
      if (engine::GameObject* shown = trailObject.get()) shown->SetActive(true);
      if (engine::TrailRenderer* trail = trailTR.get()) WearTrailTexture(*trail, itemID, "COLLECTABLE_ITEM_UNKNOWN");
      return;
    }
    case ItemType::Skin: {
      engine::GameObject* shown = skinObject.get();
      if (shown == nullptr) return;
      shown->SetActive(true);
      WearSkinMaterial(*shown, itemID, "COLLECTABLE_ITEM_UNKNOWN");
      return;
    }
    default: {  // pets
      engine::GameObject* shown = petObject.get();
      if (shown == nullptr) return;
      shown->SetActive(true);
      if (data == nullptr) return;
      // The model is created as a child of the pet display, and the zero local position puts it
      // exactly on that display whatever offset its template carries.
      if (const std::string* pet = Element(data->allPets, itemID, "pet"))
        if (engine::GameObject* model = scene().Instantiate(*pet, &shown->transform()))
          model->transform().SetLocalPosition(glm::vec3(0.f));
      return;
    }
  }
}

void CollectableShopItem::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // The collider hit may sit on a child of the player, hence the search through the parents.
  // Without a controller the interface is still told and the item still goes; only the steps that
  // need the player are skipped.
  PlayerController* player = other.gameObject().GetComponentInParent<PlayerController>();
  if (CORE::UI != nullptr) CORE::UI->SetCollectableItemStatus(itemType, itemID);
  // Equipped at once, for the rest of the level.
  switch (itemType) {
    case ItemType::Skin:
      if (Core::GameData* data = CORE::Data)
        if (const Core::CharacterData* set = Element(data->allCharacterSets, itemID, "character set")) {
          // The chosen set becomes the current one before the player is asked to renew its number.
          // The set is taken at itemID itself, while the display's material is taken at itemID -
          // 1: item 3 equips entry 3 of allCharacterSets and shows entry 2 of spraySkinMaterials.
          data->CharacterData = *set;
          if (player != nullptr) player->SetMeshNumber();
        }
      break;
    case ItemType::Trail:
      if (player != nullptr) player->UpdateTrails(itemID);
      break;
    default:
      if (player != nullptr) player->SetActivePet(itemID);
      break;
  }
  if (player != nullptr) player->SetPickupParticle();
  // A second collider of the player in the same step finds the item gone.
  gameObject().SetActive(false);
  scene().Destroy(gameObject());
}

}  // namespace Kavrin
