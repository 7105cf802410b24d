// ShopController: statuses, the refresh of each kind, tile touches, selection, the advert grant
// and the screens.
#include "economy/shop_controller.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/settings_keys.h"
#include "economy/detail/economy_steps.h"
#include "economy/pet_shop_system.h"
#include "economy/shop_item.h"
#include "economy/tab_controller.h"
#include "level_objects/enemies/enemy_number_controller.h"
#include "player/player_controller.h"
#include "player/projectiles/pet_body.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/services/analytics.h"
#include "engine/store/store.h"

#include <array>
#include <set>
#include <string>

namespace {

using Kavrin::Core::CORE;
namespace Keys = Kavrin::Core::Keys;
using Kavrin::Scripts::Main::PlayerController;
using ItemType = ShopController::ItemType;
using ItemStatus = ShopController::ItemStatus;

constexpr int kFreeMoneySymbols = 7;  // money symbols 1..7 are Unlocked from the first start
constexpr const char* kOpenTabClip = "openShopButton";
constexpr const char* kCloseTabClip = "closeShopButton";

// In the order of ItemStatus: StatusName indexes it with the enum value and ReadStatus casts a
// found position back to the enum, so a reordering on one side alone would change what stored
// names mean.
constexpr std::array<std::string_view, 4> kStatusNames = {Keys::StatusLocked, Keys::StatusUnlocked,
                                                          Keys::StatusObtained, Keys::StatusSelected};

// Indexed by the ItemType value, like kRewardEvents below, so both must follow the order of that
// enum.
constexpr std::array<const char*, 4> kKindNames = {"skin", "trail", "money symbol", "pet"};

// Analytics of an advert grant, by kind.
struct RewardEvents {
  const char* idParameter;
  const char* event;
};
// The first text names the parameter that carries the item index in "RW_Shop_Item", the second is
// the kind's own event.
constexpr std::array<RewardEvents, 4> kRewardEvents = {
    {{"Skin_ID", "RW_Skin"}, {"Trail_ID", "RW_Trail"}, {"Currency_ID", "RW_Currency"}, {"Pet_ID", "RW_Pet"}}};

using economy::detail::SetShown;
using economy::detail::Store;

PlayerController* Player() { return PlayerController::Instance; }

}  // namespace

// What the shared refresh and selection code needs of one kind. The pointers lead into the
// controller's own members, so writing through `selected` changes the controller; a Kind is built
// for one call and not kept.
struct ShopController::Kind {
  std::vector<engine::Ref<ShopItem>>* items;
  int* selected;
  std::string_view selectedKey;
};

// The live shop's tile counts bound the level set-up's collectable searches.
namespace Kavrin::Tools::LevelEditor::Independent {
namespace {
// Counts at the moment of the call, so tiles added after Awake are included. With no shop in the
// scene it returns the default counts.
ShopItemCounts LiveShopCounts() {
  const ShopController* shop = ShopController::instance;
  if (shop == nullptr) return ShopItemCounts{};
  return {static_cast<int>(shop->skinPanelItems.size()), static_cast<int>(shop->trailPanelItems.size()),
          static_cast<int>(shop->petPanelItems.size())};
}
}  // namespace
}  // namespace Kavrin::Tools::LevelEditor::Independent

// --- stored statuses ---

std::string ShopController::StatusKey(ItemType type, int index) {
  switch (type) {
    case ItemType::Skin: return Keys::SkinPanelItem(index);
    case ItemType::Trail: return Keys::TrailPanelItem(index);
    case ItemType::Money: return Keys::MoneyPanelItem(index);
    case ItemType::Pet: return Keys::PetPanelItem(index);
  }
  // Reached only by a value outside the enum, which is treated as a skin.
  return Keys::SkinPanelItem(index);
}

std::string_view ShopController::StatusName(ItemStatus status) { return kStatusNames[static_cast<size_t>(status)]; }

ShopController::ItemStatus ShopController::ReadStatus(ItemType type, int index) {
  const std::string key = StatusKey(type, index);
  // An absent key yields the default name, so an item never stored takes the normal path and is
  // not reported as damage.
  const std::string stored = Store().GetString(key, std::string(Keys::ItemStatusDefault));
  for (size_t i = 0; i < kStatusNames.size(); ++i)
    if (stored == kStatusNames[i]) return static_cast<ItemStatus>(i);
  static std::set<std::string> reported;
  if (reported.insert(key).second)
    engine::LogWarn("SHOP_STATUS_DAMAGED",
                    "\"" + key + "\" holds \"" + stored + "\", not an item status; the item reads as Locked");
  return ItemStatus::Locked;
}

void ShopController::StoreStatus(ItemType type, int index, ItemStatus status) {
  Store().SetString(StatusKey(type, index), std::string(StatusName(status)));
}

// Without the check, a reward for the item in use would demote it to Obtained, and the next
// refresh would find nothing Selected for its kind.
void ShopController::StoreObtained(ItemType type, int index) {
  if (ReadStatus(type, index) != ItemStatus::Selected) StoreStatus(type, index, ItemStatus::Obtained);
}

// --- lifecycle ---

void ShopController::Awake() {
  instance = this;
  Kavrin::Tools::LevelEditor::Independent::SetShopItemCountReader(
      &Kavrin::Tools::LevelEditor::Independent::LiveShopCounts);
}

void ShopController::OnDestroy() {
  // If a newer controller has already taken over `instance`, the reader now serves that one and
  // must stay registered.
  if (instance != this) return;
  instance = nullptr;
  Kavrin::Tools::LevelEditor::Independent::SetShopItemCountReader(nullptr);
}

void ShopController::Start() {
  // The first start: the defaults in use and seven money symbols for an advert.
  if (Store().GetInt(Keys::FirstTimeInShop, Keys::FirstTimeInShopDefault) == 0) {
    // These defaults must be stored before UpdatePanels below; otherwise the first refresh would
    // find nothing Selected and log a warning for each kind that has tiles. The flag keeps later
    // starts from overwriting what the player has chosen.
    Store().SetInt(Keys::FirstTimeInShop, 1);
    StoreStatus(ItemType::Skin, 0, ItemStatus::Selected);
    StoreStatus(ItemType::Trail, 0, ItemStatus::Selected);
    StoreStatus(ItemType::Money, 0, ItemStatus::Selected);
    for (int i = 1; i <= kFreeMoneySymbols; ++i) StoreStatus(ItemType::Money, i, ItemStatus::Unlocked);
  }
  UpdatePanels();
  ShowPetLegs();
}

void ShopController::ShowPetLegs() {
  // Without game data the legs are shown, the same fallback UpdatePanels uses for the pets
  // themselves.
  const bool legs = CORE::Data == nullptr || CORE::Data->Collectable_Pet_Leg_Status();
  for (Kavrin::Scripts::Main::PetBody* pet : scene().FindObjectsOfType<Kavrin::Scripts::Main::PetBody>(true))
    if (pet->foot != nullptr) pet->foot->SetActive(legs);
}

// --- refresh ---

ShopController::Kind ShopController::KindOf(ItemType type) {
  switch (type) {
    case ItemType::Skin: return {&skinPanelItems, &selectedSkinPanelItem, Keys::SelectedSkinPanelItem};
    case ItemType::Trail: return {&trailPanelItems, &selectedTrailPanelItem, Keys::SelectedTrailPanelItem};
    case ItemType::Money: return {&moneyPanelItems, &selectedMoneyPanelItem, Keys::SelectedMoneyPanelItem};
    case ItemType::Pet: return {&petPanelItems, &selectedPetPanelItem, Keys::SelectedPetPanelItem};
  }
  return {&skinPanelItems, &selectedSkinPanelItem, Keys::SelectedSkinPanelItem};
}

const std::vector<engine::Ref<ShopItem>>& ShopController::Items(ItemType type) const {
  switch (type) {
    case ItemType::Skin: return skinPanelItems;
    case ItemType::Trail: return trailPanelItems;
    case ItemType::Money: return moneyPanelItems;
    case ItemType::Pet: return petPanelItems;
  }
  return skinPanelItems;
}

// Previews are never stored, so rereading the statuses and applying the Selected items is enough
// to end them. The free buttons are hidden after UpdateKind because the pet refresh can itself
// show one, when no pet is Selected and pet 0 is Unlocked.
void ShopController::UpdatePanels() {
  UpdateKind(ItemType::Skin);
  UpdateKind(ItemType::Trail);
  UpdateKind(ItemType::Money);
  SetShown(freeButton, false);
  if (CORE::Data == nullptr || CORE::Data->Collectable_Pet_Status()) {
    UpdateKind(ItemType::Pet);
    SetShown(petPanelFreeButton, false);
  }
}

// Takes the stored statuses as the truth: it copies them to the tiles, and the Selected one to the
// member, the stored index and the player. Should the store hold two Selected items, both are
// applied in turn and the higher index remains.
void ShopController::UpdateKind(ItemType type) {
  const Kind kind = KindOf(type);
  // Cleared before the loop, because ApplySelected redraws the numbers and GetSelectedMoney would
  // otherwise still return the previewed symbol.
  if (type == ItemType::Money) previewMoneyPanelItemIndex = -1;
  bool anySelected = false;
  for (int i = 0; i < static_cast<int>(kind.items->size()); ++i) {
    ShopItem* tile = (*kind.items)[static_cast<size_t>(i)].get();
    const ItemStatus status = ReadStatus(type, i);
    if (status == ItemStatus::Selected) {
      anySelected = true;
      *kind.selected = i;
      Store().SetInt(kind.selectedKey, i);
      ApplySelected(type, i);
    }
    // Checked only after the Selected handling, so an item whose tile is missing can still be the
    // one in use.
    if (tile == nullptr) continue;
    tile->SetSelectBorder(false);
    tile->SetDefaultStatus(status);
  }
  if (anySelected || kind.items->empty()) return;
  // What follows depends on the status of pet 0: Locked does nothing, Unlocked previews it and
  // shows the pet free button, Obtained selects it.
  if (type == ItemType::Pet) {
    // No pet in use yet: as if pet 0 were touched.
    if (ShopItem* first = kind.items->front().get()) SelectPetPanelItem(0, first->itemStatus, ItemType::Pet);
    return;
  }
  engine::LogWarn("SHOP_NOTHING_SELECTED", std::string("no ") + kKindNames[static_cast<size_t>(type)] +
                                               " is Selected in the store; item 0 is selected again");
  // ChangeSelected calls UpdateKind again, but item 0 is stored as Selected by then, so the second
  // pass finds it and the recursion ends. The empty list was ruled out above, so index 0 is in
  // range.
  ChangeSelected(type, 0);
}

// Carries the item in use into the running game without storing anything. The player may be
// absent, in which case the rest still takes effect.
void ShopController::ApplySelected(ItemType type, int index) {
  PlayerController* player = Player();
  switch (type) {
    case ItemType::Skin:
      // The digit set has to be in place before SetMeshNumber rebuilds the player's number below.
      // An index without a set leaves CharacterData as it was.
      if (Kavrin::Core::GameData* data = CORE::Data) {
        if (index >= 0 && index < static_cast<int>(data->allCharacterSets.size()))
          data->CharacterData = data->allCharacterSets[static_cast<size_t>(index)];
        else
          engine::LogWarn("SHOP_SKIN_UNKNOWN",
                          "skin " + std::to_string(index) + " has no digit set; the number keeps its own");
      }
      if (player != nullptr) player->SetMeshNumber();
      return;
    case ItemType::Trail:
      if (player != nullptr) {
        player->UpdateTrails(index);
        // Turns off the preview streak that SelectPanelItem switches on, so a refresh also ends a
        // trail preview.
        player->SetShopTrails(false, index);
      }
      return;
    case ItemType::Money: RedrawNumbers(); return;
    case ItemType::Pet:
      if (player != nullptr) player->SetActivePet(index);
      if (PetShopSystem* pets = petShop.get()) pets->SetSelectedPet(index);
      return;
  }
}

// The symbol in use appears on enemy numbers as well, so they are redrawn too; a mere preview in
// TouchUnlocked redraws only the player's number.
void ShopController::RedrawNumbers() {
  if (PlayerController* player = Player()) player->SetMeshNumber();
  for (auto* enemy : scene().FindObjectsOfType<Kavrin::Scripts::Main::EnemyNumberController>()) enemy->SetMeshNumber();
}

// --- tiles ---

void ShopController::UpdateSelectBorder(int itemIndex, ItemType _type) {
  // Every tile of the kind is set, not just the touched one, so the previous border goes away. An
  // index that matches no tile clears them all.
  const Kind kind = KindOf(_type);
  for (int i = 0; i < static_cast<int>(kind.items->size()); ++i)
    if (ShopItem* tile = (*kind.items)[static_cast<size_t>(i)].get()) tile->SetSelectBorder(i == itemIndex);
}

// In these four entry points the last argument is ignored: the method itself fixes the kind.
void ShopController::SelectSkinPanelItem(int index, ItemStatus itemStatus, ItemType) {
  SelectPanelItem(ItemType::Skin, index, itemStatus);
}
void ShopController::SelectTrailPanelItem(int index, ItemStatus itemStatus, ItemType) {
  SelectPanelItem(ItemType::Trail, index, itemStatus);
}
void ShopController::SelectMoneyPanelItem(int index, ItemStatus itemStatus, ItemType) {
  SelectPanelItem(ItemType::Money, index, itemStatus);
}
void ShopController::SelectPetPanelItem(int index, ItemStatus itemStatus, ItemType) {
  SelectPanelItem(ItemType::Pet, index, itemStatus);
}

// The status comes from the caller and is not read from the store here, so it decides the branch
// even if the store has changed since the tile was last refreshed.
void ShopController::SelectPanelItem(ItemType type, int index, ItemStatus status) {
  const engine::ObjectRef& free = type == ItemType::Pet ? petPanelFreeButton : freeButton;
  switch (status) {
    case ItemStatus::Locked: break;
    case ItemStatus::Unlocked:
      // Records the item before the free button appears, so a press on the button refers to this
      // tile.
      TouchUnlocked(type, index);
      SetShown(free, true);
      break;
    case ItemStatus::Obtained:
      ChangeSelected(type, index);
      // ChangeSelected refreshes one kind and leaves the buttons alone, so a button left from an
      // earlier preview has to be hidden here.
      SetShown(free, false);
      break;
    case ItemStatus::Selected: UpdatePanels(); break;
  }
  // Must come after the switch: the refresh inside ChangeSelected or UpdatePanels calls
  // SetShopTrails(false, ...), which would end a streak started earlier.
  if (type == ItemType::Trail && status != ItemStatus::Locked)
    if (PlayerController* player = Player()) player->SetShopTrails(true, index);
}

// Shows the item without storing anything, which is why the next refresh can undo it. A trail
// needs no case of its own, since SelectPanelItem streaks it after this returns.
void ShopController::TouchUnlocked(ItemType type, int index) {
  PlayerController* player = Player();
  switch (type) {
    case ItemType::Skin:
      if (Kavrin::Core::GameData* data = CORE::Data;
          data != nullptr && index >= 0 && index < static_cast<int>(data->allCharacterSets.size()))
        data->CharacterData = data->allCharacterSets[static_cast<size_t>(index)];
      if (player != nullptr) player->SetMeshNumber();
      break;
    case ItemType::Money:
      // Set before the redraw so the number picks it up. With symbol 0 selected and 3 touched,
      // GetSelectedMoney returns 3 while selectedMoneyPanelItem stays 0.
      previewMoneyPanelItemIndex = index;
      if (player != nullptr) player->SetMeshNumber();
      break;
    case ItemType::Pet:
      if (PetShopSystem* pets = petShop.get()) pets->SetSelectedPet(index);
      break;
    case ItemType::Trail: break;
  }
  // The pair is what ItemUnlockRewardCallback grants, so kind and index must be set together.
  lastSelectedFreeItem = type;
  lastSelectedFreeItemIndex = index;
  UpdateSelectBorder(index, type);
}

// --- selection ---

void ShopController::ChangeSelectedSkinPanelItem(int index) { ChangeSelected(ItemType::Skin, index); }
void ShopController::ChangeSelectedTrailPanelItem(int index) { ChangeSelected(ItemType::Trail, index); }
void ShopController::ChangeSelectedMoneyPanelItem(int index) { ChangeSelected(ItemType::Money, index); }
void ShopController::ChangeSelectedPetPanelItem(int index) { ChangeSelected(ItemType::Pet, index); }

void ShopController::ChangeSelected(ItemType type, int index) {
  const Kind kind = KindOf(type);
  const int count = static_cast<int>(kind.items->size());
  // Rejected before anything is written, so a bad index cannot demote the item in use and leave
  // its kind with none.
  if (index < 0 || index >= count) {
    engine::LogWarn("SHOP_ITEM_UNKNOWN", StatusKey(type, index) + " is not an item of the shop; nothing is selected");
    return;
  }
  // Whatever was in use becomes owned: only the new item stays Selected, even when the store
  // held more than one (a pet that was never Selected stays as it was).
  for (int i = 0; i < count; ++i)
    if (i != index && ReadStatus(type, i) == ItemStatus::Selected) StoreStatus(type, i, ItemStatus::Obtained);
  // Stored before the refresh, which reads the item in use back from the store. With skin 2 in use
  // and 5 chosen, 2 becomes Obtained, 5 becomes Selected, and UpdateKind then sets the selected
  // index to 5.
  StoreStatus(type, index, ItemStatus::Selected);
  UpdateKind(type);
}

// --- the free button ---

void ShopController::GetLastSelectedItem() {
  // The item is not passed along: the callback takes it from lastSelectedFreeItem and
  // lastSelectedFreeItemIndex when it runs.
  economy::detail::AskForAdvert(*this, &ShopController::ItemUnlockRewardCallback, "SHOP_NO_ADVERT_SERVICE");
}

void ShopController::ItemUnlockRewardCallback(int callbackValue) {
  // Only 1 counts as a watched advert. Any other value leaves the preview and the free button as
  // they are, so the player can try again.
  if (callbackValue != 1) return;
  SetShown(petPanelFreeButton, false);
  SetShown(freeButton, false);
  const ItemType type = lastSelectedFreeItem;
  const int index = lastSelectedFreeItemIndex;
  // The item goes straight from Unlocked to Selected; Obtained is stored only later, when another
  // item replaces it.
  ChangeSelected(type, index);
  const int level = economy::detail::LevelShown();
  // Analytics may be absent, and the grant above does not depend on it. Skin 4 sends
  // "RW_Shop_Item" with Skin_ID 4, then "RW_Skin" with the location.
  if (engine::AnalyticsSinks* analytics = Kavrin::Core::Context().analytics) {
    const RewardEvents& events = kRewardEvents[static_cast<size_t>(type)];
    analytics->Custom("RW_Shop_Item", level, {{events.idParameter, index}});
    analytics->Custom(events.event, level, {{"Location", "Shop"}});
  }
}

// --- screens ---

void ShopController::OpenShopPanel() {
  SetShown(shopCamera, true);
  // Needed although SelectTopPanel refreshes too: that call returns at once when tab 0 is already
  // the open one.
  UpdatePanels();
  SetShown(shopPanel, true);
  SetShown(startPanel, false);
  SelectTopPanel(0);
}

void ShopController::BacktoMenu() {
  // Restores the items in use, so a preview not paid for with an advert does not follow the player
  // out of the shop.
  UpdatePanels();
  SetShown(shopCamera, false);
  SetShown(shopPanel, false);
  SetShown(startPanel, true);
}

void ShopController::OpenPetShopPanel() {
  // Refreshes the pets alone and leaves the free button as that refresh sets it: with no pet
  // Selected and pet 0 Unlocked, the screen opens with pet 0 previewed and its button shown.
  UpdateKind(ItemType::Pet);
  SetShown(petScene, true);
  SetShown(petShopPanel, true);
  SetShown(startPanel, false);
}

void ShopController::BackFromPetPanel() {
  // Puts the Selected pet back on the player and in the pet scene if another one was being
  // previewed.
  UpdateKind(ItemType::Pet);
  SetShown(petScene, false);
  SetShown(petShopPanel, false);
  SetShown(startPanel, true);
}

void ShopController::SelectTopPanel(int index) {
  // Touching the open tab does nothing, not even a refresh, so a running preview survives it.
  if (index == selectedTopPanel) return;
  const auto count = static_cast<int>(allPanels.size());
  if (index < 0 || index >= count) {
    engine::LogWarn("SHOP_TAB_UNKNOWN", "the shop has no tab " + std::to_string(index));
    return;
  }
  // Checks its own bounds because tabs are counted by allPanels and allTopButtons may be shorter;
  // a missing button or animation just skips the clip.
  auto playOn = [this](int tab, const char* clip) {
    if (tab < 0 || tab >= static_cast<int>(allTopButtons.size())) return;
    if (engine::GameObject* button = allTopButtons[static_cast<size_t>(tab)].get())
      if (auto* animation = button->GetComponent<TabButtonAnimation>()) animation->Play(clip);
  };
  // The old tab is closed before `selectedTopPanel` changes, since that member is the only record
  // of which panel is open.
  if (selectedTopPanel >= 0 && selectedTopPanel < count)
    SetShown(allPanels[static_cast<size_t>(selectedTopPanel)], false);
  playOn(selectedTopPanel, kCloseTabClip);
  SetShown(allPanels[static_cast<size_t>(index)], true);
  playOn(index, kOpenTabClip);
  selectedTopPanel = index;
  // Ends the preview begun on the old tab and hides its free button, which the three tabs share.
  UpdatePanels();
}
