// DailyRewardSystem: the reward wheel, reached as Instance (the first one created). After a
// rewarded advert the wheel (a 2D body on a hub) gets one clockwise torque push, turns freely
// for 1.1 to 3.1 s, then its angular drag rises to 0.5-0.75 and it slows to rest; the ticker
// (TickerBehaviour) pays the segment it points at once the wheel stands exactly still.
//
// The 14 segments are the first 14 entries of Spinner_Reward_Sort (RewardItem says how each
// reads and pays); a list with fewer is logged once (SPINNER_LIST_SHORT) and the missing
// segments pay nothing. One spin a scene load: once the wheel has paid, leaving it takes the
// main panel's wheel button away until the next load (a second spin would find the stop
// already asked for). An advert that is refused or never answers leaves the wheel idle.
//
//   idle      spin button (StartRotate, an advert) and the late no-thanks (Close)
//   spinning  1.1 to 3.1 s without drag, then slowing
//   paid      the back button reads "GET " + the segment's label; it leaves (Close)
// Scene set-up (art/reward_wheel_screen.cpp) wires the references.
#pragma once

#include "engine/physics2d/physics2d.h"
#include "engine/scene/scene.h"

#include <string>
#include <vector>

class DailyRewardSystem : public engine::Component {
 public:
  static constexpr int kSegments = 14;
  static constexpr float kSpinTorque = -300.f;
  static constexpr float kStopAfterMin = 1.1f, kStopAfterMax = 3.1f;
  static constexpr float kStopDragMin = 0.5f, kStopDragMax = 0.75f;

  static inline DailyRewardSystem* Instance = nullptr;

  // --- scene set-up ---
  engine::ObjectRef CenterWheel;
  engine::Ref<engine::Rigidbody2D> RG_Wheel;
  engine::ObjectRef StartButton;
  engine::Ref<engine::Rigidbody2D> tickerRb;
  engine::ObjectRef noThanksButton;
  engine::ObjectRef backButton;               // child 0 carries the label
  std::vector<std::string> rewardTrailImage;  // trail t at t - 1
  std::vector<std::string> rewardSkinImage;   // skin s at s - 1
  std::string rewardMoneyImage;
  engine::ObjectRef entryButton;  // the main panel's way in, taken away after a paid spin

  // --- state ---
  std::vector<std::string> itemList;
  bool isCheck = false;  // the wheel was told to stop; stays set for the scene load
  int paidSegment = -1;  // the segment paid, -1 before

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Bound to StartButton: asks for a rewarded advert.
  void StartRotate();
  void StartRotateCallback(int val);
  void StopWheel();
  // Bound to the back and no-thanks buttons: the wheel goes and the main canvas comes back.
  void Close();
  // Fills itemList from the remote list once (the segments read it when they start).
  void LoadItemList();
  [[nodiscard]] bool spinning() const { return spun_ && paidSegment < 0; }

 private:
  bool spun_ = false;
  bool loaded_ = false;
};
