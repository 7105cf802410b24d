// ChestRoomController: the room's start, its chests and rewards, the three-more advert and
// the close.
#include "economy/chest_room_controller.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/remote_defaults.h"
#include "core/remote_params.h"
#include "core/services/haptic_manager.h"
#include "core/settings_keys.h"
#include "economy/chest_button_handler.h"
#include "economy/detail/economy_steps.h"
#include "economy/shop_controller.h"
#include "ui/ui_manager.h"

#include "engine/core/log.h"
#include "engine/services/analytics.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/world/world.h"

#include <string>

namespace {

using Kavrin::Core::CORE;
namespace Keys = Kavrin::Core::Keys;
namespace Remote = Kavrin::Core::Remote;
using ItemType = ShopController::ItemType;

// Runs one visit to the chest room, from growing in to shrinking away. Start picks the best reward
// and reads the list of winning clicks. Each accepted ButtonClicked spends a key and calls
// SetReward, which pays a small amount or, on the winning click, the best reward. A turn out of
// keys leads to the advert offer or to closing. _clickCount restarts with each granted advert,
// while _totalClickCount runs through the whole visit and decides the win.
constexpr int kLastSkinEntry = 7;
// Reward order entries 1 to 7 are skins and 8 to 14 are trails, so entry 9 is trail 2 (9 - 7).
// Larger entries mean money.
constexpr int kLastTrailEntry = 14;
constexpr int kSmallRewardMin = 20;
constexpr int kSmallRewardEnd = 30;  // exclusive: 20 to 29
// Looks and timings of the room.
constexpr float kGrowSeconds = 0.3f;
constexpr float kChestPunch = 0.15f;
constexpr float kChestPunchSeconds = 1.f;
constexpr float kShineTurnSeconds = 8.f;
constexpr float kBestRewardPunch = 0.4f;
constexpr float kBestRewardPunchSeconds = 0.3f;
constexpr float kThreeMoreGrowSeconds = 0.5f;
constexpr float kThreeMoreGrowDelay = 0.1f;
constexpr float kThreeMorePunch = 0.1f;
constexpr float kThreeMorePunchDelay = 0.3f;
constexpr float kSelfCloseSeconds = 2.f;
constexpr float kChestAnimsAgainSeconds = 0.5f;
const glm::vec4 kOpenedChest{1.f};

using economy::detail::SetShown;
using economy::detail::Store;

}  // namespace

void ChestRoomController::Start() {
  // The room grows in.
  engine::Tweens& tweens = world().tweens;
  transform().SetLocalScale(glm::vec3(0.f));
  tweens.Scale(gameObject(), 1.f, kGrowSeconds).SetEase(engine::Ease::OutBack);
  // This room's index among all rooms, known from the start (the first chest sets it again).
  Store().SetInt(Keys::ChestLevel, Store().GetInt(Keys::ChestLevel, Keys::ChestLevelDefault) + 1);
  // The stored counter is one ahead of the zero-based room index: from the default 0, the first
  // room stores 1 and gets index 0.
  _chestLevel = Store().GetInt(Keys::ChestLevel, Keys::ChestLevelDefault) - 1;
  // The chests bounce and the shine turns for as long as the room is open.
  ChestIconTweenAnims();
  if (engine::GameObject* shine = topBestShines.get())
    tweens.LocalRotate(*shine, {0.f, 0.f, -360.f}, kShineTurnSeconds, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
  // A fresh turn, the best reward, the winning clicks.
  _clickCount = 0;
  _totalClickCount = 0;
  GetRandomItem();
  _chestRewardCounterArray = Remote::ReadIntList(Remote::Chestroom_Get_Reward_Click_Count_Array);
}

void ChestRoomController::ChestIconTweenAnims() {
  engine::Tweens& tweens = world().tweens;
  for (const auto& ref : chestRoomButtons) {
    const ChestButtonHandler* chest = ref.get();
    engine::GameObject* icon = chest != nullptr ? chest->chestIcon.get() : nullptr;
    if (icon == nullptr) continue;
    // This also runs again after an advert, so the old loop is killed and the scale reset;
    // otherwise a new punch could start from a half-punched size.
    tweens.Kill(*icon);
    icon->transform().SetLocalScale(glm::vec3(1.f));
    tweens.PunchScale(*icon, glm::vec3(kChestPunch), kChestPunchSeconds, 1, 1.f).SetLoops(-1);
  }
}

void ChestRoomController::StopChestIconTweens() {
  for (const auto& ref : chestRoomButtons)
    if (const ChestButtonHandler* chest = ref.get())
      if (engine::GameObject* icon = chest->chestIcon.get()) {
        world().tweens.Kill(*icon);
        icon->transform().SetLocalScale(glm::vec3(1.f));
      }
}

int ChestRoomController::GetRandomMoney() { return world().random.Range(kSmallRewardMin, kSmallRewardEnd); }

// The choice itself is not random: it walks the remote order from the saved position and takes the
// first usable entry. When the order is used up, no best reward is set and the saved position
// stays as it is.
void ChestRoomController::GetRandomItem() {
  const std::vector<int> order = Remote::ReadIntList(Remote::Chestroom_Reward_Sort);
  // A negative stored position would index before the list, so it counts as 0.
  const int start = std::max(Store().GetInt(Keys::RewardSort, Keys::RewardSortDefault), 0);
  for (int a = start; a < static_cast<int>(order.size()); ++a) {
    const int e = order[static_cast<size_t>(a)];
    if (e < 1) {
      engine::LogWarn("CHEST_REWARD_ENTRY_BAD", "reward order entry " + std::to_string(a) + " is " + std::to_string(e) +
                                                    ", not an item; skipped");
      continue;
    }
    if (e <= kLastTrailEntry) {
      const bool skin = e <= kLastSkinEntry;
      const int index = skin ? e : e - kLastSkinEntry;
      // Only a Locked item can become the prize; one with any other status is passed over and the
      // walk goes on.
      if (ShopController::ReadStatus(skin ? ItemType::Skin : ItemType::Trail, index) !=
          ShopController::ItemStatus::Locked)
        continue;
      const std::vector<std::string>& sprites = skin ? skinObjectSprites : trailObjectSprites;
      if (engine::Image* icon = topBestRewardIcon.get()) {
        // Items count from 1 and sprites from 0, so item 1 uses sprites[0]. Without a matching
        // sprite the icon keeps its picture, and the item is still the prize.
        if (index - 1 < static_cast<int>(sprites.size())) icon->sprite = sprites[static_cast<size_t>(index - 1)];
        icon->gameObject().SetActive(true);
      }
      (skin ? _selectedSkinIndex : _selectedTrailIndex) = index;
      (skin ? _isSelectedSkin : _isSelectedTrail) = true;
    } else {
      // Drawn once and kept, so the amount shown at the top is the amount SetReward pays.
      _bestGoldAmount = GetRandomMoney();
      if (engine::Label* text = topBestGoldRewardText.get()) text->text = std::to_string(_bestGoldAmount);
      SetShown(topBestGoldReward, true);
    }
    // Taking entry 4 stores 5, so the next room searches from there. The position moves on when
    // the prize is chosen, whether or not it is won.
    Store().SetInt(Keys::RewardSort, a + 1);
    return;
  }
}

// With the list 3, 5, 2, room index 1 wins on click 5, and index 9 falls back to the last value,
// 2. An empty list gives 0, which no click matches because the count is at least 1 by the time
// SetReward compares it.
int ChestRoomController::WinningClick() const {
  if (_chestRewardCounterArray.empty()) return 0;
  const auto k = static_cast<size_t>(std::max(_chestLevel, 0));
  return k < _chestRewardCounterArray.size() ? _chestRewardCounterArray[k] : _chestRewardCounterArray.back();
}

void ChestRoomController::ButtonClicked(int val) {
  // Out of keys, or the room is going.
  if (_clickCount >= kKeysPerTurn || closing_) return;
  if (val < 0 || val >= static_cast<int>(chestRoomButtons.size())) return;
  ChestButtonHandler* chest = chestRoomButtons[static_cast<size_t>(val)].get();
  if (chest == nullptr) return;
  auto* control = chest->gameObject().GetComponent<engine::Button>();
  if (control != nullptr && !control->interactable) return;  // already opened
  // Both counts go up before SetReward, which compares the total with the winning click; the first
  // chest opened is click 1.
  ++_clickCount;
  ++_totalClickCount;
  SetReward(val);
  // The chest stays open, and one key is used.
  if (engine::GameObject* icon = chest->chestIcon.get()) icon->SetActive(false);
  if (auto* image = chest->gameObject().GetComponent<engine::Image>()) image->color = kOpenedChest;
  // This flag is also the mark of an opened chest that the check above reads, so a second tap
  // costs no key.
  if (control != nullptr) control->interactable = false;
  if (_clickCount - 1 < static_cast<int>(keyObject.size()))
    SetShown(keyObject[static_cast<size_t>(_clickCount - 1)], false);
  if (CORE::Haptics != nullptr) CORE::Haptics->Vibrate(engine::HapticPreset::RigidImpact);
  // More keys this turn: wait for the next tap.
  if (_clickCount < kKeysPerTurn) return;
  // Both three-more adverts used: the room closes by itself.
  if (_rewardedCount >= kMostThreeMoreAdverts) {
    world().scheduler.Invoke(*this, "NoThanksButton", kSelfCloseSeconds, [this] { NoThanksButton(); });
    return;
  }
  // Three more keys for an advert, or no thanks.
  StopChestIconTweens();
  if (engine::GameObject* more = getThreeMoreButton.get()) {
    engine::Tweens& tweens = world().tweens;
    // The offer can appear more than once in a visit, so its endless punch from the last time is
    // killed before it grows in again.
    tweens.Kill(*more);
    more->transform().SetLocalScale(glm::vec3(0.f));
    more->SetActive(true);
    tweens.Scale(*more, 1.f, kThreeMoreGrowSeconds).SetDelay(kThreeMoreGrowDelay).SetEase(engine::Ease::OutBack);
    tweens.PunchScale(*more, glm::vec3(kThreeMorePunch), 1.f, 1, 1.f).SetDelay(kThreeMorePunchDelay).SetLoops(-1);
  }
  if (Kavrin::Core::UIManager* ui = CORE::UI) ui->NoThanksButton(noThanksButton.get(), 1.f, engine::Ease::Linear);
}

// Saves right after adding, so each reward is stored as it is paid. Without live game data nothing
// is paid.
void ChestRoomController::PayMoney(int amount) {
  if (Kavrin::Core::GameData* data = CORE::Data) {
    data->AddMoney(amount);
    data->SaveMoney();
  }
}

// Needs an index already checked, with a live chest behind it, and the click already counted;
// ButtonClicked sees to all three.
void ChestRoomController::SetReward(int buttonID) {
  ChestButtonHandler& chest = *chestRoomButtons[static_cast<size_t>(buttonID)].get();
  _chestLevel = Store().GetInt(Keys::ChestLevel, Keys::ChestLevelDefault) - 1;
  auto showGold = [&chest](int amount) {
    if (engine::GameObject* text = chest.goldRewardAmountText.get())
      if (auto* label = text->GetComponent<engine::Label>()) label->text = std::to_string(amount);
    SetShown(chest.goldRewardObj, true);
  };
  // A small amount, or the winning click of a room with nothing better left.
  if (_totalClickCount != WinningClick() || !HasBestReward()) {
    const int amount = GetRandomMoney();
    showGold(amount);
    PayMoney(amount);
    return;
  }
  // Above 0 only when GetRandomItem chose money, since the smallest draw is 20; for a skin or
  // trail this step is skipped.
  if (_bestGoldAmount > 0) {
    showGold(_bestGoldAmount);
    PayMoney(_bestGoldAmount);
  }
  if (engine::GameObject* prize = chest.carRewardObj.get()) {
    prize->SetActive(true);
    world().tweens.PunchScale(*prize, glm::vec3(kBestRewardPunch), kBestRewardPunchSeconds, 1, 1.f);
  }
  // A money prize is complete here; what follows sets the picture and stores the won item.
  if (!_isSelectedSkin && !_isSelectedTrail) return;
  const bool skin = _isSelectedSkin;
  const int index = skin ? _selectedSkinIndex : _selectedTrailIndex;
  const std::vector<std::string>& sprites = skin ? skinObjectSprites : trailObjectSprites;
  if (engine::GameObject* holder = chest.carRewardIconImage.get())
    if (auto* image = holder->GetComponent<engine::Image>();
        image != nullptr && index - 1 < static_cast<int>(sprites.size()))
      image->sprite = sprites[static_cast<size_t>(index - 1)];
  ShopController::StoreObtained(skin ? ItemType::Skin : ItemType::Trail, index);
}

// Grants nothing itself: the keys come in GetThreeMoreFromRewardAds, once the answer arrives.
void ChestRoomController::RewardAds_ForThreeMore() {
  economy::detail::AskForAdvert(*this, &ChestRoomController::GetThreeMoreFromRewardAds, "CHEST_NO_ADVERT_SERVICE");
}

void ChestRoomController::GetThreeMoreFromRewardAds(int returnVal) {
  if (returnVal != 1) return;
  // Only an open offer is granted: a late or repeated answer gives no extra keys.
  if (_clickCount < kKeysPerTurn || _rewardedCount >= kMostThreeMoreAdverts || closing_) return;
  ++_rewardedCount;
  SetShown(getThreeMoreButton, false);
  SetShown(noThanksButton, false);
  for (const engine::ObjectRef& key : keyObject) SetShown(key, true);
  // Only the turn's count restarts. The total goes on, so a winning click beyond the first turn
  // can still be reached, and opened chests stay open.
  _clickCount = 0;
  world().scheduler.Invoke(*this, "ChestIconTweenAnims", kChestAnimsAgainSeconds, [this] { ChestIconTweenAnims(); });
  if (engine::AnalyticsSinks* analytics = Kavrin::Core::Context().analytics)
    analytics->Custom("RW_Chest_ThreeMore", economy::detail::LevelShown());
}

void ChestRoomController::NoThanksButton() {
  if (closing_) return;
  // Set before the shrink starts, so taps, advert answers and a second close are turned away while
  // it runs.
  closing_ = true;
  // Stops a grow-in that may still be running, which would pull the scale against the shrink.
  world().tweens.Kill(gameObject());
  world()
      .tweens.Scale(gameObject(), 0.f, kGrowSeconds)
      .SetEase(engine::Ease::InOutBack)
      .OnComplete([self = engine::Ref<ChestRoomController>(this)] {
        // The room may be gone by the time the shrink ends, so the callback holds a Ref and checks
        // it rather than using a bare this.
        ChestRoomController* room = self.get();
        if (room == nullptr) return;
        room->gameObject().SetActive(false);
        if (Kavrin::Core::UIManager* ui = CORE::UI) ui->SetPanelsAfterChestRoom();
      });
}
