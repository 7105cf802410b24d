// ShopController: the shop of skins, trails, money symbols and pets, reached as `instance`.
// Nothing is bought with money: items become available through the game (a shop item picked
// up on the track stores "Unlocked"; the chest room and the wheel store "Obtained") and an
// available item is taken for a rewarded advert. The main shop has three tabs (skins, trails,
// money symbols, one item panel each); the pet shop is a screen of its own with the chosen pet
// in a little scene.
//
// Statuses are stored by name under "SkinPanelItem_<i>", "TrailPanelItem_<i>",
// "MoneyPanelItem_<i>", "PetPanelItem_<i>": Locked (absent), Unlocked (for an advert),
// Obtained (owned), Selected (owned and in use). A name that is none of the four is stored-data
// damage: it reads as Locked and is logged once per key (SHOP_STATUS_DAMAGED).
// Skins, trails and money symbols keep exactly one Selected item once the shop has been set up
// (first start: skin 0, trail 0 = no trail, money symbol 0; money symbols 1-7 Unlocked). A
// refresh that finds none (damaged data) selects item 0 (SHOP_NOTHING_SELECTED); selecting an
// item demotes every other Selected item of its kind, so no path leaves a kind with two or
// none. Pets have none until the first pet is taken.
//
// Tiles: tile i of a kind's list stands for item i (ShopItem). Touching one:
//   Locked    nothing
//   Unlocked  a preview (skin and money symbol on the player's number, the trail behind it,
//             the pet in the pet scene), the select border, and the free (advert) button
//   Obtained  selects it
//   Selected  refreshes the panels (which ends any preview)
// A trail tile in any status but Locked also streaks the preview trail behind the player.
// A preview lasts until the next refresh, which restores the Selected items.
//
// Scene set-up (art/shop_screens.cpp) sets every reference; the camera of the shop preview
// (`shopCamera`) is a virtual camera on the player that wins while shown.
// Leaves out prices (nothing costs money) and `costText`, which nothing writes.
#pragma once

#include "core/level_data/shop_items.h"

#include "engine/scene/scene.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ShopItem;
class PetShopSystem;

class ShopController : public engine::Component {
 public:
  using ItemType = Kavrin::Tools::LevelEditor::Independent::ShopItemType;
  enum class ItemStatus { Locked = 0, Unlocked = 1, Obtained = 2, Selected = 3 };

  static inline ShopController* instance = nullptr;

  // --- scene set-up ---
  engine::ObjectRef shopCamera;
  engine::ObjectRef petShopPanel;
  engine::ObjectRef shopPanel;
  engine::ObjectRef startPanel;              // the main panel to return to
  std::vector<engine::ObjectRef> allPanels;  // the item panel of each tab
  engine::ObjectRef backButton;
  engine::ObjectRef petScene;
  std::vector<engine::ObjectRef> allTopButtons;  // tab buttons, each with a TabButtonAnimation
  engine::ObjectRef freeButton;
  engine::ObjectRef petPanelFreeButton;
  std::vector<engine::Ref<ShopItem>> skinPanelItems;
  std::vector<engine::Ref<ShopItem>> trailPanelItems;
  std::vector<engine::Ref<ShopItem>> moneyPanelItems;
  std::vector<engine::Ref<ShopItem>> petPanelItems;
  engine::Ref<PetShopSystem> petShop;

  // --- state ---
  int selectedTopPanel = 0;
  int selectedSkinPanelItem = 0;
  int selectedTrailPanelItem = 0;
  int selectedMoneyPanelItem = 0;
  int selectedPetPanelItem = 0;
  int previewMoneyPanelItemIndex = -1;  // money symbol being previewed, −1 for none
  ItemType lastSelectedFreeItem = ItemType::Skin;
  int lastSelectedFreeItemIndex = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // --- screens ---
  void OpenShopPanel();
  void BacktoMenu();
  void OpenPetShopPanel();
  void BackFromPetPanel();
  void SelectTopPanel(int index);

  // --- the free (advert) button ---
  void GetLastSelectedItem();
  void ItemUnlockRewardCallback(int callbackValue);

  // --- tiles ---
  void SelectSkinPanelItem(int index, ItemStatus itemStatus, ItemType _itemType);
  void SelectTrailPanelItem(int index, ItemStatus itemStatus, ItemType _itemType);
  void SelectMoneyPanelItem(int index, ItemStatus itemStatus, ItemType _itemType);
  void SelectPetPanelItem(int index, ItemStatus itemStatus, ItemType _itemType);
  // Make an item the Selected one of its kind (the shop-item offer uses them too).
  void ChangeSelectedSkinPanelItem(int index);
  void ChangeSelectedTrailPanelItem(int index);
  void ChangeSelectedMoneyPanelItem(int index);
  void ChangeSelectedPetPanelItem(int index);
  // The select border on that tile of that kind only.
  void UpdateSelectBorder(int itemIndex, ItemType _type);
  // Refreshes every kind (pets only while Collectable_Pet_Status) and hides both free buttons.
  void UpdatePanels();

  // The money symbol numbers draw with: the previewed one, else the selected one.
  [[nodiscard]] int GetSelectedMoney() const {
    return previewMoneyPanelItemIndex != -1 ? previewMoneyPanelItemIndex : selectedMoneyPanelItem;
  }
  // The tiles of a kind.
  [[nodiscard]] const std::vector<engine::Ref<ShopItem>>& Items(ItemType type) const;
  [[nodiscard]] std::vector<engine::Ref<ShopItem>>& Items(ItemType type) {
    return const_cast<std::vector<engine::Ref<ShopItem>>&>(std::as_const(*this).Items(type));
  }

  // --- stored statuses (work without a shop in the scene) ---
  [[nodiscard]] static std::string StatusKey(ItemType type, int index);
  [[nodiscard]] static std::string_view StatusName(ItemStatus status);
  [[nodiscard]] static ItemStatus ReadStatus(ItemType type, int index);
  static void StoreStatus(ItemType type, int index, ItemStatus status);
  // A reward (chest room, wheel) makes the item owned; the item in use stays Selected.
  static void StoreObtained(ItemType type, int index);

 private:
  struct Kind;
  [[nodiscard]] Kind KindOf(ItemType type);
  void UpdateKind(ItemType type);
  void ApplySelected(ItemType type, int index);
  void ChangeSelected(ItemType type, int index);
  void TouchUnlocked(ItemType type, int index);
  void SelectPanelItem(ItemType type, int index, ItemStatus status);
  void ShowPetLegs();
  void RedrawNumbers();
};
