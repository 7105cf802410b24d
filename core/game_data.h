// GameData: the central data component of a scene load. It owns the game state and what
// changing it reports (level events, result haptics), the player's money, the player's saved
// switches (tutorial done, last level, vibration, sound, frame counter), the digit sets that
// draw numbers, the lifetime play timer with its play-time milestones, and one read-only
// property per remote parameter, named exactly like its key (read on every access; the keys
// and defaults are core/remote_defaults.h, the reading rules core/remote_params.h).
//
// Money is not saved by setting it: callers save with SaveMoney. It shows on screen through
// showMoneyText, which the UI manager installs while it lives; with no UI (tools, tests)
// setting Money changes only the field.
// Quitting: the app calls OnApplicationQuit on the live GameData before it ends the run; the
// engine has no quit callback of its own.
// Leaves out the level flow itself (the level manager moves the state) and what the digit
// sets look like (art/).
#pragma once

#include "core/character_data.h"
#include "core/game_states.h"
#include "core/remote_params.h"

#include "engine/scene/component.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace Kavrin::Core {

class GameData : public engine::Component {
 public:
  static inline GameData* Instance = nullptr;  // set with CORE::Data on creation
  // Play time over the whole life of the installation, in seconds. Static so it outlives
  // scene reloads: loaded from the store at the first scene start of a run only (a later
  // load would throw away the time since), saved when the page or window is hidden and at
  // quit.
  static inline float LifetimePlayTimer = 0.f;
  // Shows the money on screen: the UI manager's money text. Installed by the UI manager on
  // creation, cleared on its destruction.
  static inline std::function<void(int money)> showMoneyText;

  // Scene set-up.
  bool isHumanGunLevelEndActive = false;              // combo finish (keep firing past the line), else gate stage
  bool isMultiShotEnabled = false;                    // the multishot offer was taken
  std::vector<Core::CharacterData> allCharacterSets;  // one digit set per skin id
  Core::CharacterData CharacterData;                  // the player's digit set (replaced by the shop)
  Core::CharacterData EnemyData;                      // digit set of enemy, multiplier and small numbers
  std::vector<std::string> trailTextures;             // trail id n uses element n − 1
  std::vector<std::string> allPets;                   // pet template names by pet id
  std::vector<MaterialRef> spraySkinMaterials;        // skin id n uses element n − 1

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Saves the lifetime play timer, then reports the next play-time milestone if one is due.
  // The next run of the application reads the timer from the store again.
  void OnApplicationQuit();
  // The page or window was hidden: saved and reported as at a quit, since a phone browser may
  // drop a hidden page without one. The run goes on with the same timer.
  void OnApplicationPause();
  // A new run of the application (a fresh process; tests): the timer starts at 0 and the
  // next scene start reads it from the store.
  static void StartApplicationRun();

  // --- properties ---
  [[nodiscard]] GameStates GameState() const { return gameState_; }
  // Stores the state, then reports it: Tutorial/OnGame level started (not in the bonus level)
  // and a rigid-impact haptic; Win level completed and success; Fail level failed and failure.
  // Setting the same state again reports it again: callers guard.
  void SetGameState(GameStates value);
  [[nodiscard]] float GameSpeed() const;
  void SetGameSpeed(float value);  // time scale v, fixed physics step v × 0.02 s
  [[nodiscard]] int Money() const { return money_; }
  void SetMoney(int value);
  // Money + amount, saturated at the int limits (MONEY_SATURATED) rather than wrapped to a
  // negative balance; amounts come as 64 bits so the sum is exact before it is clamped. The
  // new balance, not saved.
  int AddMoney(long long amount);
  void SaveMoney();

  [[nodiscard]] bool TutorialFinished() const;
  void SetTutorialFinished(bool value);
  // The highest LastLevel counted: one below the last int, so that the level number
  // LastLevel + 1, which every screen and report uses, never wraps.
  static constexpr int kMaxLastLevel = std::numeric_limits<int>::max() - 1;
  // 0-based index of the next level = levels won. A stored value below 0 reads as 0 and one
  // above kMaxLastLevel as kMaxLastLevel (LAST_LEVEL_OUT_OF_RANGE, once per scene load); the
  // store keeps what it holds.
  [[nodiscard]] int LastLevel() const;
  // A stored LastLevel as LastLevel() counts it, for readers without the scene's GameData.
  [[nodiscard]] static constexpr int CountedLastLevel(int stored) { return std::clamp(stored, 0, kMaxLastLevel); }
  void SetLastLevel(int value);
  [[nodiscard]] bool Vibration() const;
  void SetVibration(bool value);
  [[nodiscard]] bool Sound() const;
  void SetSound(bool value);
  [[nodiscard]] bool FPS() const;
  void SetFPS(bool value);

  // --- remote parameters: level rates (every n-th level) ---
  [[nodiscard]] int MegaOffer_LevelRate() const { return Remote::Read(Remote::MegaOffer_LevelRate); }
  [[nodiscard]] int SingleOffer_LevelRate() const { return Remote::Read(Remote::SingleOffer_LevelRate); }
  [[nodiscard]] int MultiShot_LevelRate() const { return Remote::Read(Remote::MultiShot_LevelRate); }
  [[nodiscard]] int BonusOffer_LevelRate() const { return Remote::Read(Remote::BonusOffer_LevelRate); }
  [[nodiscard]] int Collectable_Item_Rate() const { return Remote::Read(Remote::Collectable_Item_Rate); }
  [[nodiscard]] int Collectable_Pet_Rate() const { return Remote::Read(Remote::Collectable_Pet_Rate); }
  [[nodiscard]] int ChestKey_Shown_Rate() const { return Remote::Read(Remote::ChestKey_Shown_Rate); }
  [[nodiscard]] int Revive_Shown_Rate() const { return Remote::Read(Remote::Revive_Shown_Rate); }
  [[nodiscard]] int LevelEnd_Gate_Rate() const { return Remote::Read(Remote::LevelEnd_Gate_Rate); }
  [[nodiscard]] int Fight_Offer_Rate() const { return Remote::Read(Remote::Fight_Offer_Rate); }

  // --- other integers ---
  [[nodiscard]] int SingleOffer_BulletCount_Rate() const { return Remote::Read(Remote::SingleOffer_BulletCount_Rate); }
  [[nodiscard]] int StartOffer_BulletCount_Rate() const { return Remote::Read(Remote::StartOffer_BulletCount_Rate); }
  [[nodiscard]] int StartOffer_FireRate_Rate() const { return Remote::Read(Remote::StartOffer_FireRate_Rate); }
  [[nodiscard]] int StartOffer_Reward_Level() const { return Remote::Read(Remote::StartOffer_Reward_Level); }
  [[nodiscard]] int NoThanksWaitTime() const { return Remote::Read(Remote::NoThanksWaitTime); }
  [[nodiscard]] int RateShowLevel() const { return Remote::Read(Remote::RateShowLevel); }
  [[nodiscard]] int Level_End_Speed() const { return Remote::Read(Remote::Level_End_Speed); }
  [[nodiscard]] int Bullet_Upgrade_Increase_Value() const {
    return Remote::Read(Remote::Bullet_Upgrade_Increase_Value);
  }
  [[nodiscard]] int StartCount_Upgrade_Increase_Value() const {
    return Remote::Read(Remote::StartCount_Upgrade_Increase_Value);
  }
  [[nodiscard]] int BonusLevel_Given_Percent() const { return Remote::Read(Remote::BonusLevel_Given_Percent); }
  [[nodiscard]] int Best_Value_MoneyAmount() const { return Remote::Read(Remote::Best_Value_MoneyAmount); }
  [[nodiscard]] int Level_Loop_StartLevel() const { return Remote::Read(Remote::Level_Loop_StartLevel); }

  // --- floats: the _DRD keys are the Android values (callers pick by Context().isAndroid) ---
  [[nodiscard]] float Vibration_Rate() const { return Remote::Read(Remote::Vibration_Rate); }
  [[nodiscard]] float Vibration_Rate_DRD() const { return Remote::Read(Remote::Vibration_Rate_DRD); }
  [[nodiscard]] float Shake_Rate() const { return Remote::Read(Remote::Shake_Rate); }
  [[nodiscard]] float Shake_Rate_DRD() const { return Remote::Read(Remote::Shake_Rate_DRD); }
  [[nodiscard]] float Rulo_Speed() const { return Remote::Read(Remote::Rulo_Speed); }
  [[nodiscard]] float LevelEndBlock_Rate() const { return Remote::Read(Remote::LevelEndBlock_Rate); }
  [[nodiscard]] float OfferDelay() const { return Remote::Read(Remote::OfferDelay); }

  // --- booleans ---
  [[nodiscard]] bool Debugger() const { return Remote::Read(Remote::Debugger); }
  [[nodiscard]] bool Collectable_Pet_Status() const { return Remote::Read(Remote::Collectable_Pet_Status); }
  [[nodiscard]] bool Collectable_Pet_Leg_Status() const { return Remote::Read(Remote::Collectable_Pet_Leg_Status); }
  [[nodiscard]] bool LevelEndBlock_Gate_Status() const { return Remote::Read(Remote::LevelEndBlock_Gate_Status); }
  [[nodiscard]] bool Fight_Offer_Status() const { return Remote::Read(Remote::Fight_Offer_Status); }
  [[nodiscard]] bool Best_Value_MoneyGift() const { return Remote::Read(Remote::Best_Value_MoneyGift); }
  [[nodiscard]] bool MoneyPack_Animation() const { return Remote::Read(Remote::MoneyPack_Animation); }

  // --- integer lists: a new list every access; a malformed remote list reads as the default ---
  [[nodiscard]] std::vector<int> Offer_StartCounts() const { return Remote::ReadIntList(Remote::Offer_StartCounts); }
  [[nodiscard]] std::vector<int> Offer_BulletCounts() const { return Remote::ReadIntList(Remote::Offer_BulletCounts); }
  [[nodiscard]] std::vector<int> Single_Offer_StartCounts() const {
    return Remote::ReadIntList(Remote::Single_Offer_StartCounts);
  }
  [[nodiscard]] std::vector<int> Single_Offer_BulletCounts() const {
    return Remote::ReadIntList(Remote::Single_Offer_BulletCounts);
  }
  [[nodiscard]] std::vector<int> UpgradePrice_Income() const {
    return Remote::ReadIntList(Remote::UpgradePrice_Income);
  }
  [[nodiscard]] std::vector<int> UpgradePrice_Start_Count() const {
    return Remote::ReadIntList(Remote::UpgradePrice_Start_Count);
  }
  [[nodiscard]] std::vector<int> UpgradePrice_Range() const { return Remote::ReadIntList(Remote::UpgradePrice_Range); }
  [[nodiscard]] std::vector<int> UpgradePrice_FireRate() const {
    return Remote::ReadIntList(Remote::UpgradePrice_FireRate);
  }
  [[nodiscard]] std::vector<int> UpgradePrice_Bullet_Count() const {
    return Remote::ReadIntList(Remote::UpgradePrice_Bullet_Count);
  }
  [[nodiscard]] std::vector<int> MoneyValue() const { return Remote::ReadIntList(Remote::MoneyValue); }
  [[nodiscard]] std::vector<int> LevelEndBlock_Values() const {
    return Remote::ReadIntList(Remote::LevelEndBlock_Values);
  }
  [[nodiscard]] std::vector<int> LevelEnd_Gate_Values() const {
    return Remote::ReadIntList(Remote::LevelEnd_Gate_Values);
  }
  [[nodiscard]] std::vector<int> Chestroom_Get_Reward_Click_Count_Array() const {
    return Remote::ReadIntList(Remote::Chestroom_Get_Reward_Click_Count_Array);
  }
  [[nodiscard]] std::vector<int> Chestroom_Reward_Sort() const {
    return Remote::ReadIntList(Remote::Chestroom_Reward_Sort);
  }

  // --- text lists ---
  [[nodiscard]] std::vector<std::string> Spinner_Reward_Sort() const {
    return Remote::ReadTextList(Remote::Spinner_Reward_Sort);
  }
  // Pieces are 1-based level numbers, parsed by the level manager when it chooses a level.
  [[nodiscard]] std::vector<std::string> Level_Sort() const { return Remote::ReadTextList(Remote::Level_Sort); }

 private:
  void ReportLevelStarted();
  void ReportLevelCompleted();
  void ReportLevelFailed();
  // The play-time milestone check at quit: at most one milestone per quit.
  void SendEvent();
  static inline bool playTimerLoaded_ = false;  // this run has read "LifetimePT"

  int money_ = 0;
  GameStates gameState_ = GameStates::PreGame;
  mutable bool lastLevelReported_ = false;
};

}  // namespace Kavrin::Core
