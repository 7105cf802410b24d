// ControllerAnalytics: the single instance, the dependency check and the impression report.
#include "ads_analytics/controller_analytics.h"

#include "ads_analytics/ads_config.h"
#include "core/game_context.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/services/analytics.h"
#include "engine/services/rewarded_ads.h"

#include <string>

namespace Kavrin::Core {

void ControllerAnalytics::Awake() {
  // One for the run.
  if (Instance != nullptr && Instance != this) {
    gameObject().SetActive(false);
    scene().Destroy(gameObject());
    // Returning before the subscription below keeps a later copy from reporting each impression a
    // second time.
    return;
  }
  Instance = this;
  scene().DontDestroyOnLoad(gameObject());
  // The local SDK has nothing to fetch: its check answers at once.
  OnDependencyCheckComplete(kDependenciesAvailable);
  // Advert revenue.
  if (engine::RewardedAdProvider* ads = Context().ads)
    impressionConnection_ = ads->OnImpression([this](const engine::AdImpression& i) { OnImpression(i); });
}

void ControllerAnalytics::OnDestroy() {
  // A later copy is destroyed while the first one lives on, so only the registered instance may
  // clear the pointer.
  if (Instance == this) Instance = nullptr;
}

void ControllerAnalytics::OnDependencyCheckComplete(int status) {
  collectionEnabled_ = true;
  // A failing status leaves appInstanceReady_ as it was: false if no earlier check succeeded.
  if (status == kDependenciesAvailable) {
    appInstanceReady_ = true;
    return;
  }
  engine::LogError("MOBILE_ANALYTICS_DEPENDENCIES", "mobile analytics dependencies unavailable (status " +
                                                        std::to_string(status) + "); collection stays enabled");
}

void ControllerAnalytics::OnImpression(const engine::AdImpression& impression) {
  // This tests presence, not amount: a revenue of 0 is still reported, and the dereference below
  // relies on this return.
  if (!impression.revenue) return;
  engine::AnalyticsSinks* analytics = Context().analytics;
  // The sinks are looked up for each impression; without them this one is dropped, not queued.
  if (analytics == nullptr) return;
  const engine::Json params = {
      {"ad_platform", AdsConfig::kMediationPlatform},
      {"ad_source", impression.adNetwork},
      {"ad_unit_name", impression.instanceName},
      {"ad_format", impression.adUnit},
      {"value", *impression.revenue},
      {"currency", AdsConfig::kImpressionCurrency},
  };
  // Both events carry the same params, so a revenue of 0.02 is sent twice as 0.02; adding up both
  // names would count it as 0.04.
  analytics->MobileEvent("ad_impression", params);
  analytics->MobileEvent("custom_ad_impression", params);
}

}  // namespace Kavrin::Core
