// ControllerAnalytics: starts the mobile analytics SDK and forwards advert revenue to it.
// One instance lives for the whole run (the first one made; later copies deactivate and
// destroy themselves). On creation it runs the SDK's dependency check — with the local
// backend it completes at once with status 0 — enables collection, and from then on reports
// every advert impression that carries a revenue as "ad_impression" and
// "custom_ad_impression", each with ad_platform, ad_source, ad_unit_name, ad_format, value
// and currency. An impression without a revenue reports nothing.
// Its object must be a scene root, as only roots survive reloads.
// Left out: the other analytics events (each is sent where it happens).
#pragma once

#include "engine/scene/component.h"
#include "engine/services/listeners.h"

namespace engine {
struct AdImpression;
}

namespace Kavrin::Core {

class ControllerAnalytics : public engine::Component {
 public:
  static inline ControllerAnalytics* Instance = nullptr;
  static constexpr int kDependenciesAvailable = 0;

  void Awake() override;
  void OnDestroy() override;

  // The end of the dependency check. Collection is enabled whatever the status; a status
  // other than available is logged (MOBILE_ANALYTICS_DEPENDENCIES) and no app instance is made.
  void OnDependencyCheckComplete(int status);
  [[nodiscard]] bool collectionEnabled() const { return collectionEnabled_; }
  [[nodiscard]] bool appInstanceReady() const { return appInstanceReady_; }

 private:
  void OnImpression(const engine::AdImpression& impression);

  engine::ListenerConnection impressionConnection_;
  bool collectionEnabled_ = false;
  bool appInstanceReady_ = false;
};

}  // namespace Kavrin::Core
