// Every key the game keeps in the settings store, with the defaults its reads name, so no
// part of the game spells a key twice. Saved progress from earlier runs must read the same way,
// so these texts are the stored format: never rename one.
// Conventions: int flags store 1 for true and 0 for false and count as set when they read 1;
// keys built from parts append a plain decimal number (KeyStatus(12) is "KeyStatus12").
// Leaves out the logic around each key, which lives with its readers and writers.
#pragma once

#include "core/item_packs.h"
#include "core/item_types.h"

#include <string>
#include <string_view>

namespace Kavrin::Core::Keys {

// --- game data and level flow ---
inline constexpr std::string_view Money = "Money";
inline constexpr int MoneyDefault = 0;
inline constexpr std::string_view LastLevel = "LastLevel";  // absent on a fresh installation
inline constexpr int LastLevelDefault = 0;
inline constexpr std::string_view TutorialFinished = "TutorialFinished";
inline constexpr int TutorialFinishedDefault = 0;
inline constexpr std::string_view Vibration = "Vibration";
inline constexpr int VibrationDefault = 1;
inline constexpr std::string_view Sound = "Sound";
inline constexpr int SoundDefault = 1;
inline constexpr std::string_view FPS = "FPS";
inline constexpr int FPSDefault = 0;
inline constexpr std::string_view LifetimePT = "LifetimePT";  // float, seconds
inline constexpr float LifetimePTDefault = 0.f;
// Play-time milestone flags (8, 12, 20 and 40 minutes reported); read with default 0.
inline constexpr std::string_view Pt8 = "pt8";
inline constexpr std::string_view Pt12 = "pt12";
inline constexpr std::string_view Pt20 = "pt20";
inline constexpr std::string_view Pt40 = "pt40";
inline constexpr int FlagDefault = 0;
inline constexpr std::string_view FightLevelEnable = "FightLevelEnable";
inline constexpr int FightLevelEnableDefault = 0;
// Wins since the last bonus level. The offer choice reads it with 2 (a fresh player may get
// the offer); the win increment reads it with 0.
inline constexpr std::string_view BonusOfferAvailable = "BonusOfferAvailable";
inline constexpr int BonusOfferAvailableOfferDefault = 2;
inline constexpr int BonusOfferAvailableIncrementDefault = 0;
inline constexpr std::string_view IsRateShow = "isRateShow_String";
inline constexpr int IsRateShowDefault = 0;
inline constexpr std::string_view SelectedFlag = "selectedFlag";
inline constexpr std::string_view SelectedName = "selectedName";
inline constexpr int SelectedOpponentDefault = 0;

// Chest key of level number n collected (n = LastLevel + 1 when collected).
[[nodiscard]] inline std::string KeyStatus(int levelNumber) { return "KeyStatus" + std::to_string(levelNumber); }
inline constexpr int KeyStatusDefault = 0;

// --- shop, collectables and rewards ---
// Item status texts: exactly the names of the shop's item status enumeration.
inline constexpr std::string_view StatusLocked = "Locked";
inline constexpr std::string_view StatusUnlocked = "Unlocked";
inline constexpr std::string_view StatusObtained = "Obtained";
inline constexpr std::string_view StatusSelected = "Selected";
inline constexpr std::string_view ItemStatusDefault = StatusLocked;
inline constexpr std::string_view ItemStatusShopOfferDefault = "";  // how the level-end shop offer reads them

[[nodiscard]] inline std::string SkinPanelItem(int i) { return "SkinPanelItem_" + std::to_string(i); }
[[nodiscard]] inline std::string TrailPanelItem(int i) { return "TrailPanelItem_" + std::to_string(i); }
[[nodiscard]] inline std::string MoneyPanelItem(int i) { return "MoneyPanelItem_" + std::to_string(i); }
[[nodiscard]] inline std::string PetPanelItem(int i) { return "PetPanelItem_" + std::to_string(i); }

inline constexpr std::string_view FirstTimeInShop = "FirstTimeInShop";
inline constexpr int FirstTimeInShopDefault = 0;
// Written by the shop (index of the item last found "Selected"); the digit display reads the
// money symbol one when no shop is in the scene.
inline constexpr std::string_view SelectedSkinPanelItem = "SelectedSkinPanelItem";
inline constexpr std::string_view SelectedTrailPanelItem = "SelectedTrailPanelItem";
inline constexpr std::string_view SelectedMoneyPanelItem = "SelectedMoneyPanelItem";
inline constexpr std::string_view SelectedPetPanelItem = "SelectedPetPanelItem";
inline constexpr std::string_view ChestKeyCounter = "ChestKeyCounter";  // 0 to 2
inline constexpr int ChestKeyCounterDefault = 0;
inline constexpr std::string_view IsChestAvailable = "isChestAvailable";
inline constexpr int IsChestAvailableDefault = 0;
inline constexpr std::string_view ChestLevel = "ChestLevel";
inline constexpr int ChestLevelDefault = 0;
inline constexpr std::string_view RewardSort = "RewardSort";
inline constexpr int RewardSortDefault = 0;

// --- upgrades and offers ---
// Upgrade index: 0 bullet count, 1 income, 2 start count, 3 fire rate, 4 range.
inline constexpr int UpgradeCount = 5;
// Displayed level and price index of upgrade i.
[[nodiscard]] inline std::string UpgradeLevelButton(int i) { return "upgrade" + std::to_string(i) + "_levelbutton"; }
inline constexpr int UpgradeLevelButtonDefault = 1;
// Stored effect level of upgrade i. The player reads fire rate (3) and range (4) with 0.
[[nodiscard]] inline std::string UpgradeLevel(int i) { return "upgrade" + std::to_string(i) + "_level"; }
inline constexpr int UpgradeLevelDefault = 1;
inline constexpr int UpgradeLevelPlayerFireRateRangeDefault = 0;
inline constexpr std::string_view FireRateLevel = "FireRateLevel";
inline constexpr std::string_view RangePowerLevel = "RangePowerLevel";
inline constexpr int RewardedUpgradeLevelDefault = 0;
// Level of an offer item: pack name + "_Level_" + item type number ("MegaPack_Level_0").
[[nodiscard]] inline std::string PackLevel(ItemPacks pack, ItemTypes itemType) {
  return std::string(ItemPackName(pack)) + "_Level_" + std::to_string(static_cast<int>(itemType));
}
inline constexpr int PackLevelDefault = 1;
inline constexpr std::string_view FirstBulletOffer = "first_bullet_offer";
inline constexpr int FirstBulletOfferDefault = 0;

// --- level end ---
inline constexpr std::string_view HighScoreTableBlock = "HighScoreTableBlock";
inline constexpr int HighScoreTableBlockDefault = 0;
inline constexpr std::string_view BestPR = "BestPR";
inline constexpr int BestPRDefault = 0;
inline constexpr std::string_view LastCheckPointIndex = "LastCheckPointIndex";
inline constexpr int LastCheckPointIndexDefault = -1;
inline constexpr std::string_view LastGateValueIndex = "LastGateValueIndex";  // its existence is tested too
inline constexpr int LastGateValueIndexDefault = 0;
// Written only; nothing reads them.
inline constexpr std::string_view ClaimPanelMoney = "ClaimPanelMoney";
inline constexpr std::string_view DynamicClaimActivated = "DynamicClaimActivated";

// --- advertising ---
inline constexpr std::string_view RWCounter = "RW_Counter";  // completed rewarded adverts
inline constexpr int RWCounterDefault = 0;

}  // namespace Kavrin::Core::Keys
