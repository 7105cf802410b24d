// AdsController: freezes the game while a rewarded advert plays. One instance lives for the
// whole run (the first one made; it survives scene reloads, later copies destroy themselves):
// advert opened → time scale 0 and audio paused; advert closed → time scale 1 (always 1,
// whatever it was before) and audio as it was before the advert.
// Its object must be a scene root, as only roots survive reloads.
// Left out: requesting adverts (SDK) and impressions (ControllerAnalytics).
#pragma once

#include "engine/scene/component.h"
#include "engine/services/listeners.h"

namespace Kavrin::Core {

class AdsController : public engine::Component {
 public:
  static inline AdsController* instance = nullptr;
  bool _initialized = false;  // the advertising SDK reported that it is ready

  void Awake() override;
  void OnDestroy() override;

  // Ready and a rewarded video loaded. (Callers use SDK::ShowAds, which checks itself.)
  [[nodiscard]] bool IsRewardedVideoAvailable() const;

 private:
  void OnOpened();
  void OnClosed();

  engine::ListenerConnection initialisedConnection_;
  engine::ListenerConnection openedConnection_;
  engine::ListenerConnection closedConnection_;
  bool mutedBeforeAdvert_ = false;
};

}  // namespace Kavrin::Core
