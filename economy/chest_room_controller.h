// ChestRoomController: the room that opens at a level end after the third key of a set. The
// player has three keys and opens up to three chests a turn; each pays 20 to 29 money except
// the chest opened on the room's winning click, which yields the best reward shown at the top
// from the start. After a turn a rewarded advert gives three more keys, at most twice a room;
// after the ninth chest the room closes by itself 2 s later.
//
//   best reward   the reward order (Chestroom_Reward_Sort) from "RewardSort" on: entries
//                 1-7 are skins, 8-14 trails (entry - 7), above 14 gold. Items not Locked are
//                 skipped; every room uses up one position whether its reward is won or not.
//   winning click entry ("ChestLevel" - 1) of Chestroom_Get_Reward_Click_Count_Array, counted
//                 over the whole room from 1; rooms past the list use its last entry
//
// A gold best reward pays the amount shown at the top when won. A room with no best reward
// left (the order used up) shows none, and its winning chest pays like the others. A won
// skin or trail is stored "Obtained" through the shop, so the item in use stays Selected.
// Taps past a turn's third key, on an opened chest or while the room closes do nothing; an
// advert answer that comes when no three-more offer is open grants nothing.
// Lists that are empty or malformed fall back to the built-in ones (the remote reader's
// REMOTE_LIST_REJECTED); order entries below 1 are skipped (CHEST_REWARD_ENTRY_BAD).
// The room starts the first time its object is shown in a scene load.
// Scene set-up (art/chest_room_screen.cpp) wires every reference; nine chests, three keys.
#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

#include <string>
#include <vector>

class ChestButtonHandler;

class ChestRoomController : public engine::Component {
 public:
  static constexpr int kKeysPerTurn = 3;
  static constexpr int kMostThreeMoreAdverts = 2;

  // --- scene set-up ---
  engine::Ref<engine::Image> topBestRewardIcon;
  engine::ObjectRef topBestGoldReward;
  engine::Ref<engine::Label> topBestGoldRewardText;
  engine::ObjectRef topBestShines;
  std::vector<engine::ObjectRef> keyObject;
  std::vector<engine::Ref<ChestButtonHandler>> chestRoomButtons;
  std::vector<std::string> skinObjectSprites;   // skin i at i - 1
  std::vector<std::string> trailObjectSprites;  // trail i at i - 1
  engine::ObjectRef getThreeMoreButton;
  engine::ObjectRef noThanksButton;

  // --- state ---
  int _chestLevel = 0;
  int _clickCount = 0;
  int _totalClickCount = 0;
  int _rewardedCount = 0;
  std::vector<int> _chestRewardCounterArray;
  int _selectedSkinIndex = 0;
  int _selectedTrailIndex = 0;
  bool _isSelectedSkin = false;
  bool _isSelectedTrail = false;
  int _bestGoldAmount = 0;  // the gold shown at the top, 0 when the best reward is not gold

  void Start() override;

  // Bound to chest `val`.
  void ButtonClicked(int val);
  // Bound to getThreeMoreButton: asks for a rewarded advert.
  void RewardAds_ForThreeMore();
  void GetThreeMoreFromRewardAds(int returnVal);
  // Bound to noThanksButton; also scheduled after the ninth chest.
  void NoThanksButton();

  // The winning click of this room.
  [[nodiscard]] int WinningClick() const;
  [[nodiscard]] bool HasBestReward() const { return _isSelectedSkin || _isSelectedTrail || _bestGoldAmount > 0; }
  [[nodiscard]] bool closing() const { return closing_; }

 private:
  void ChestIconTweenAnims();
  void StopChestIconTweens();
  void GetRandomItem();
  void SetReward(int buttonID);
  [[nodiscard]] int GetRandomMoney();
  void PayMoney(int amount);

  bool closing_ = false;
};
