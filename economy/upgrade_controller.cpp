// UpgradeController: prices, purchases, advert grants, the button redraw and the dollar effect.
#include "economy/upgrade_controller.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/services/haptic_manager.h"
#include "core/settings_keys.h"
#include "economy/detail/economy_steps.h"
#include "player/player_controller.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/services/analytics.h"
#include "engine/store/store.h"
#include "engine/world/world.h"

#include <string>

namespace {

using Kavrin::Core::CORE;
namespace Keys = Kavrin::Core::Keys;
using Kavrin::Scripts::Main::PlayerController;

// These values double as positions in kEvents and in the scene's lists, and as the number inside
// the store keys, so reordering them would attach saved levels to other upgrades.
enum Upgrade { kBulletCount = 0, kIncome = 1, kStartCount = 2, kFireRate = 3, kRange = 4 };

// PlayerController::UpgradeValuesSet ids.
constexpr int kPlayerStartValue = 0;
// The player's ids do not follow the Upgrade order: fire rate is upgrade 3 but id 1 here, so an
// upgrade index must not be passed to ApplyToPlayer.
constexpr int kPlayerFireRate = 1;
constexpr int kPlayerRange = 2;
constexpr int kPlayerBulletValue = 3;

// The step bought at level 19 leads to level 20, where no further step is sold.
constexpr int kLastBuyableLevel = 19;
// Returned for an index without a price list. It is a real price and not an empty result, so
// callers see it as something that costs 9999.
constexpr int kUnknownUpgradePrice = 9999;
constexpr const char* kMaxText = "MAX";
constexpr const char* kLevelPrefix = "Lv ";
// The punch of a bought button: the three wide buttons rest smaller than the two narrow ones.
constexpr float kWideButtonScale = 0.9f;
constexpr float kNarrowButtonScale = 1.05f;
// Indices 0 to 2 use the wide rest scale, 3 and 4 the narrow one.
constexpr int kFirstNarrowButton = 3;
// A share of the rest scale: a wide button punches by 0.9 × 0.1 = 0.09, a narrow one by 0.105.
constexpr float kPunchStrength = 0.1f;
constexpr float kPunchSeconds = 0.2f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.f;
// The dollar sign drops onto the player from above.
constexpr glm::vec3 kDollarStart{0.f, 7.f, 0.f};
constexpr float kDollarLandHeight = 0.5f;
constexpr float kDollarFallSeconds = 0.2f;
constexpr float kDollarLifeSeconds = 0.1f;

struct UpgradeEvents {
  const char* bought;  // also the name of its one parameter
  const char* rewarded;
};
// Rows stand in Upgrade order. Raising kUpgradeCount without adding a row would still compile and
// leave null names in the new one.
constexpr UpgradeEvents kEvents[UpgradeController::kUpgradeCount] = {{"StartBullet_Upgrade", "RW_StartBullet_Upgrade"},
                                                                     {"Income_Upgrade", "RW_Income_Upgrade"},
                                                                     {"StartCount_Upgrade", "RW_StartCount_Upgrade"},
                                                                     {"FireRate_Upgrade", "RW_FireRate_Upgrade"},
                                                                     {"Range_Upgrade", "RW_Range_Upgrade"}};

using economy::detail::Store;

// Guards the index before it reaches kEvents, a plain array without bounds checks.
bool ValidIndex(int i) { return i >= 0 && i < UpgradeController::kUpgradeCount; }

// Gives null instead of reading past the end, so a scene list with fewer than five entries merely
// leaves those buttons without that part. The sign is tested before the cast, which would turn -1
// into a huge index. The pointer is good until the list changes.
template <class T>
const T* At(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}
void SetShown(const std::vector<engine::ObjectRef>& list, int i, bool shown) {
  if (const engine::ObjectRef* ref = At(list, i)) economy::detail::SetShown(*ref, shown);
}
void SetText(const std::vector<engine::Ref<engine::Label>>& list, int i, const std::string& text) {
  if (auto* ref = At(list, i))
    if (engine::Label* label = ref->get()) label->text = text;
}

using economy::detail::LevelShown;

// Adds the level shown to the event; without analytics the event is dropped.
void Custom(std::string_view name, const engine::Json& params) {
  if (engine::AnalyticsSinks* analytics = Kavrin::Core::Context().analytics)
    analytics->Custom(name, LevelShown(), params);
}

// Does nothing when no player exists. The value itself is not passed, just which one to refresh,
// so the stored level must be raised before this runs.
void ApplyToPlayer(int id) {
  if (PlayerController* player = PlayerController::Instance) player->UpgradeValuesSet(id);
}

}  // namespace

void UpgradeController::Awake() { Instance = this; }

void UpgradeController::OnDestroy() {
  // An instance that has already been replaced must not clear its successor's pointer.
  if (Instance == this) Instance = nullptr;
}

void UpgradeController::Start() { SetDefaults(); }

// The lists must be filled before the redraw, which prices each button from them. Without game
// data they stay empty, so levels 1 to 19 have no price and the buttons read MAX. The index 0 has
// no effect here, as isAnim is false.
void UpgradeController::SetDefaults() {
  if (Kavrin::Core::GameData* data = CORE::Data) {
    powerCosts = data->UpgradePrice_Bullet_Count();
    incomeCosts = data->UpgradePrice_Income();
    startCountCosts = data->UpgradePrice_Start_Count();
    fireRateCosts = data->UpgradePrice_FireRate();
    rangeCosts = data->UpgradePrice_Range();
  }
  SetActiveUpgrades(0, false);
}

// Counts steps taken and picks the price. It is kept apart from the effect level because that one
// can rise by more than 1 per step: with an increment of 2, one purchase moves this from 3 to 4
// but the effect level by 2.
int UpgradeController::DisplayedLevel(int upgradeIndex) {
  return Store().GetInt(Keys::UpgradeLevelButton(upgradeIndex), Keys::UpgradeLevelButtonDefault);
}

int UpgradeController::EffectLevel(int upgradeIndex) {
  return Store().GetInt(Keys::UpgradeLevel(upgradeIndex), Keys::UpgradeLevelDefault);
}

// Returns a pointer to the member list itself, not a copy; null marks an unknown index, which
// Price turns into kUnknownUpgradePrice.
const std::vector<int>* UpgradeController::Costs(int upgradeIndex) const {
  switch (upgradeIndex) {
    case kBulletCount: return &powerCosts;
    case kIncome: return &incomeCosts;
    case kStartCount: return &startCountCosts;
    case kFireRate: return &fireRateCosts;
    case kRange: return &rangeCosts;
    default: return nullptr;
  }
}

std::optional<int> UpgradeController::Price(int upgradeIndex, int level) const {
  const std::vector<int>* costs = Costs(upgradeIndex);
  // This exit also protects warnedUnpriced_ below, which is indexed with upgradeIndex and has just
  // five entries.
  if (costs == nullptr) return kUnknownUpgradePrice;
  if (level < 1 || level > kLastBuyableLevel) return std::nullopt;
  // Level 1 reads entry 0 and level 19 reads entry 18, hence the 19 entries a full list needs.
  const auto entry = static_cast<size_t>(level - 1);
  // A price of 0 is accepted and makes the step free; a negative one falls through to the warning.
  if (entry < costs->size() && (*costs)[entry] >= 0) return (*costs)[entry];
  // Price runs for each button on each redraw, so without this flag one bad list would fill the
  // log. The flag is mutable because Price is const.
  if (!warnedUnpriced_[static_cast<size_t>(upgradeIndex)]) {
    warnedUnpriced_[static_cast<size_t>(upgradeIndex)] = true;
    engine::LogWarn("UPGRADE_PRICE_MISSING", "upgrade " + std::to_string(upgradeIndex) +
                                                 " has no usable price for level " + std::to_string(level) +
                                                 " (the list has " + std::to_string(costs->size()) +
                                                 " entries, 19 are needed); the button shows MAX");
  }
  return std::nullopt;
}

// Two increments come from remote values and are read anew at each step, so a changed value
// affects later steps and not levels already stored.
int UpgradeController::Increment(int upgradeIndex) const {
  namespace Remote = Kavrin::Core::Remote;
  switch (upgradeIndex) {
    case kBulletCount: return Remote::Read(Remote::Bullet_Upgrade_Increase_Value);
    case kStartCount: return Remote::Read(Remote::StartCount_Upgrade_Increase_Value);
    default: return 1;
  }
}

int UpgradeController::RaiseEffectLevel(int upgradeIndex) {
  const int level = EffectLevel(upgradeIndex) + Increment(upgradeIndex);
  Store().SetInt(Keys::UpgradeLevel(upgradeIndex), level);
  return level;
}

// A missing list entry or object counts as the price face.
bool UpgradeController::ShowsAdvertFace(int upgradeIndex) const {
  const engine::ObjectRef* video = At(videoButtons, upgradeIndex);
  const engine::GameObject* object = video != nullptr ? video->get() : nullptr;
  return object != nullptr && object->activeSelf();
}

// Redraws all five because one purchase changes what the others can offer: with 100 money and
// prices of 80 and 90, buying the first leaves 20 and turns the second to its advert face. Levels
// and money are read afresh, so callers must store both before calling. Without game data money
// counts as 0.
void UpgradeController::SetActiveUpgrades(int upgradeIndex, bool isAnim) {
  const int money = CORE::Data != nullptr ? CORE::Data->Money() : 0;
  for (int i = 0; i < kUpgradeCount; ++i) {
    const int level = DisplayedLevel(i);
    const std::optional<int> price = Price(i, level);
    engine::Button* button = nullptr;
    if (auto* ref = At(upgradeButtons, i)) button = ref->get();
    if (price.has_value()) {
      // Short of money: the advert face offers the step.
      if (money < *price) {
        // Money equal to the price is enough, so this face appears just when the player is at
        // least 1 short.
        SetShown(priceButtons, i, false);
        SetShown(videoButtons, i, true);
      } else {
        SetText(moneyText, i, std::to_string(*price));
        if (button != nullptr) button->interactable = true;
        SetShown(grayFilterObjects, i, false);
      }
    } else {
      // Level 20, or a level the price list cannot price.
      SetText(moneyText, i, kMaxText);
    }
    SetText(lvlText, i, kLevelPrefix + std::to_string(level));
    // The last level greys the button out.
    if (level >= maxUpgradeLevel || !price.has_value()) {
      // Has to come after the price block, which may have hidden the filter: with maxUpgradeLevel
      // set to 10, level 10 still has a price and would otherwise lose its grey.
      SetShown(grayFilterObjects, i, true);
      if (button != nullptr)
        if (const Sprite* grey = At(grayBgSprites, i))
          if (auto* image = button->gameObject().GetComponent<engine::Image>()) {
            image->sprite = grey->name;
            image->color = grey->colour;
          }
    }
    // The button just bought pops.
    if (i == upgradeIndex && isAnim && button != nullptr) {
      engine::GameObject& object = button->gameObject();
      engine::Tweens& tweens = world().tweens;
      // A quick second tap can arrive during the previous punch. Stopping that tween and restoring
      // the rest scale makes the new punch start from 0.9 or 1.05, not from a half-finished size.
      tweens.Kill(object);
      const float rest = i < kFirstNarrowButton ? kWideButtonScale : kNarrowButtonScale;
      object.transform().SetLocalScale(glm::vec3(rest));
      tweens.PunchScale(object, glm::vec3(kPunchStrength * rest), kPunchSeconds, kPunchVibrato, kPunchElasticity);
    }
  }
}

// Works from the stored level and the current money, not from the face the button shows, so an
// outdated redraw cannot sell a step at the wrong price. The checks that can refuse the tap all
// come before the first write.
void UpgradeController::UpgradeButton(int upgradeIndex) {
  if (!ValidIndex(upgradeIndex)) return;
  Kavrin::Core::GameData* data = CORE::Data;
  if (data == nullptr) return;
  const int level = DisplayedLevel(upgradeIndex);
  if (level > kLastBuyableLevel) return;
  const std::optional<int> price = Price(upgradeIndex, level);
  if (!price.has_value()) return;
  // Short of money: the same step for an advert.
  if (data->Money() < *price) {
    // The advert's answer carries no index, so it is remembered here, before asking, for
    // UpgradeRewardedCallBack. Another request made before the answer would overwrite it.
    _lastSelectedUpgrade = upgradeIndex;
    economy::detail::AskForAdvert(*this, &UpgradeController::UpgradeRewardedCallBack, "UPGRADE_NO_ADVERT_SERVICE");
    return;
  }
  // Bought: the level, the money, the effect.
  Store().SetInt(Keys::UpgradeLevelButton(upgradeIndex), level + 1);
  data->AddMoney(-static_cast<long long>(*price));
  data->SaveMoney();
  // Raised before the switch below, so that the player call finds the new level in the store.
  const int effect = RaiseEffectLevel(upgradeIndex);
  // Reported after paying: with 500 money and a price of 120 the transaction carries -120 and a
  // balance of 380.
  if (engine::AnalyticsSinks* analytics = Kavrin::Core::Context().analytics)
    analytics->Transaction("money", LevelShown(), -*price, data->Money(),
                           "upgrade" + std::to_string(upgradeIndex) + "_price");
  // What each upgrade does at once.
  const UpgradeEvents& events = kEvents[upgradeIndex];
  switch (upgradeIndex) {
    case kBulletCount:
      ApplyToPlayer(kPlayerBulletValue);
      PlayLevelUp(levelUpParticle);
      break;
    case kIncome: PlayLevelUp(incomeUpgradeParticle); break;
    // No ApplyToPlayer here: DollarEffect makes that call itself after its wait.
    case kStartCount: DollarEffect(); break;
    default: break;  // fire rate and range reach the player on the next load
  }
  Custom(events.bought, {{events.bought, effect}});
  // Comes after the level and money are stored, so the button shows its next price at once.
  SetActiveUpgrades(upgradeIndex, true);
  if (CORE::Haptics != nullptr) CORE::Haptics->Vibrate(engine::HapticPreset::MediumImpact);
}

// Takes no money. Values other than 1 leave keys, faces and player as they were.
void UpgradeController::UpgradeRewardedCallBack(int val) {
  if (val != 1) return;
  const int i = _lastSelectedUpgrade;
  // _lastSelectedUpgrade is a public field, so it is checked again before it indexes kEvents.
  if (!ValidIndex(i)) return;
  // The dollar sign starts falling before the keys change; the start count reaches the
  // player when it lands.
  if (i == kStartCount) DollarEffect();
  Store().SetInt(Keys::UpgradeLevelButton(i), DisplayedLevel(i) + 1);
  const int effect = RaiseEffectLevel(i);
  // Back to the price face (the redraw below decides again).
  SetShown(priceButtons, i, true);
  // The redraw turns a button to the advert face but never back. Without this pair, a step the
  // player can now afford would keep its video icon.
  SetShown(videoButtons, i, false);
  int reported = effect;
  switch (i) {
    case kBulletCount:
      ApplyToPlayer(kPlayerBulletValue);
      PlayLevelUp(levelUpParticle);
      break;
    case kIncome: PlayLevelUp(incomeUpgradeParticle); break;
    case kFireRate:
      // A second counter, apart from the effect level: this advert path raises both, while
      // UpgradeButton leaves this one alone.
      Store().SetInt(Keys::FireRateLevel, Store().GetInt(Keys::FireRateLevel, Keys::RewardedUpgradeLevelDefault) + 1);
      ApplyToPlayer(kPlayerFireRate);
      // Just the reported number is halved, in whole numbers: an effect level of 5 is stored as 5
      // and reported as 2.
      reported = effect / 2;
      break;
    case kRange:
      Store().SetInt(Keys::RangePowerLevel,
                     Store().GetInt(Keys::RangePowerLevel, Keys::RewardedUpgradeLevelDefault) + 1);
      ApplyToPlayer(kPlayerRange);
      reported = effect / 2;
      break;
    default: break;
  }
  Custom(kEvents[i].rewarded, {{"Upgrade_Level", reported}});
  SetActiveUpgrades(i, true);
}

// The feedback plays even when the particle is missing.
void UpgradeController::PlayLevelUp(const engine::Ref<engine::ParticleSystem>& particle) {
  if (engine::ParticleSystem* system = particle.get()) system->Play();
  if (auto* feedback = upgradeFeedback.get()) feedback->PlayFeedbacks();
}

void UpgradeController::DollarEffect() {
  engine::GameObject* dollar = scene().Instantiate(dollarSignPrefab, &transform());
  if (dollar != nullptr) {
    dollar->transform().SetPosition(kDollarStart);
    world().tweens.MoveY(*dollar, kDollarLandHeight, kDollarFallSeconds).SetEase(engine::Ease::OutQuart);
  }
  // Started even when the prefab gave no object, since this sequence also brings the start count
  // to the player. It holds an ObjectRef, not the raw pointer, and looks the sign up again after
  // the wait because it may be gone by then. The captured controller must still exist when the
  // step runs.
  world().sequences.Start(*this, engine::Steps().Wait(kDollarLifeSeconds).Do([this, sign = engine::ObjectRef(dollar)] {
    if (engine::GameObject* object = sign.get()) scene().Destroy(*object);
    ApplyToPlayer(kPlayerStartValue);
    PlayLevelUp(levelUpParticle);
  }));
}
