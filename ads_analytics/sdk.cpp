// SDK: requests, the result rules and the rewarded milestones.
#include "ads_analytics/sdk.h"

#include "core/CORE.h"
#include "core/attribution_tokens.h"
#include "core/game_context.h"
#include "core/services/player_switches.h"
#include "core/settings_keys.h"

#include "engine/core/json.h"
#include "engine/services/analytics.h"
#include "engine/services/event_log.h"
#include "engine/store/store.h"

#include <string>

namespace Kavrin::Core {
namespace {

constexpr int kGranted = 1;
constexpr int kRefused = 0;

}  // namespace

void SDK::Awake() {
  CORE::SDK = this;
  engine::RewardedAdProvider* ads = Context().ads;
  if (ads == nullptr) return;
  ads->Initialise(_appKey);
  resultConnection_ = ads->OnRewardedResult([this](engine::RewardedResult r) { OnRewardedResult(r); });
}

void SDK::OnDestroy() { CORE::Unregister(CORE::SDK, this); }

void SDK::ShowAds(AdsCallDelegate adsAfterMethod) {
  engine::RewardedAdProvider* ads = Context().ads;
  // A tap that reaches the game while an advert is on screen asks for nothing: the advert's
  // answer still belongs to the request that opened it.
  if (ads != nullptr && ads->showing()) {
    if (engine::EventLog* events = Context().events)
      events->Write("advert", {{"phase", "request"}, {"available", false}, {"ignored", true}});
    return;
  }
  const bool available = ads != nullptr && ads->IsRewardedVideoAvailable();
  if (engine::EventLog* events = Context().events)
    events->Write("advert", {{"phase", "request"}, {"available", available}, {"testMode", _testMode}});
  // Only the latest request is answered.
  _setAdsReward = std::move(adsAfterMethod);
  // Test mode grants at once.
  if (_testMode) {
    if (_setAdsReward) _setAdsReward(kGranted);
    return;
  }
  // No video: no advert and no answer.
  if (available) ads->ShowRewardedVideo();
}

void SDK::OnRewardedResult(engine::RewardedResult result) {
  // A copy: the callback may ask for the next advert, which replaces _setAdsReward.
  const AdsCallDelegate reward = _setAdsReward;
  switch (result) {
    case engine::RewardedResult::Failed:
      // A failed advert is not the player's fault: the reward still comes.
      if (reward) reward(kGranted);
      break;
    case engine::RewardedResult::Finished:
      if (reward) reward(kGranted);
      if (engine::AnalyticsSinks* analytics = Context().analytics)
        analytics->MobileEvent("Watched Rewarded", {{"COUNT", 1}});
      SendEvent();
      break;
    default:
      if (reward) reward(kRefused);
      break;
  }
}

void SDK::SendEvent() {
  engine::SettingsStore* store = Context().store;
  if (store == nullptr) return;
  // Count the finished advert.
  const int n = store->GetInt(Keys::RWCounter, Keys::RWCounterDefault) + 1;
  store->SetInt(Keys::RWCounter, n);
  // Milestone counts send the custom event and their attribution token.
  const std::string_view token = Attribution::TokenAt(Attribution::kRewarded, n);
  if (token.empty()) return;
  engine::AnalyticsSinks* analytics = Context().analytics;
  if (analytics == nullptr) return;
  analytics->Custom("rewarded" + std::to_string(n), LevelNumber());
  analytics->Attribution(token);
}

}  // namespace Kavrin::Core
