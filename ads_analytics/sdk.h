// SDK: the facade every rewarded advert of the game goes through, reached as CORE::SDK.
//
//   CORE::SDK->ShowAds([this](int val) { if (val == 1) GrantReward(); });
//
// The callback gets 1 (reward granted) or 0 (refused) later — or never, when no advert was
// available: every screen that asks keeps a plain or no-thanks way out. Only the latest
// request is answered; an earlier callback still waiting is dropped. A request made while an
// advert is on screen is ignored ({"ignored":true}), so the running advert pays what opened it.
// Results: Failed grants (1), Finished grants (1) and counts towards the rewarded milestones,
// Skipped (or anything else) refuses (0). Test mode grants at once and counts nothing.
// Each request writes {"type":"advert","phase":"request","available":..,"testMode":..}; the
// advert's own "shown" and "result" lines come from the advert provider.
// Left out: pausing the game around an advert (AdsController) and impression revenue
// (ControllerAnalytics).
#pragma once

#include "ads_analytics/ads_config.h"

#include "engine/scene/component.h"
#include "engine/services/listeners.h"
#include "engine/services/rewarded_ads.h"

#include <functional>
#include <string>

namespace Kavrin::Core {

class SDK : public engine::Component {
 public:
  using AdsCallDelegate = std::function<void(int val)>;

  std::string _appKey{AdsConfig::kAppKey};
  AdsCallDelegate _setAdsReward;  // the last request's callback; replaced, never cleared
  bool _testMode = false;         // set in the scene

  // Registers, initialises the advertising SDK and installs the result handler.
  void Awake() override;
  void OnDestroy() override;

  void ShowAds(AdsCallDelegate adsAfterMethod);

 private:
  void OnRewardedResult(engine::RewardedResult result);
  // The rewarded milestones, after every finished advert.
  void SendEvent();

  engine::ListenerConnection resultConnection_;
};

}  // namespace Kavrin::Core
