// AdsController: the single run-long instance and the pause around adverts.
#include "ads_analytics/ads_controller.h"

#include "core/game_context.h"

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/services/rewarded_ads.h"
#include "engine/world/world.h"

namespace Kavrin::Core {
namespace {

constexpr float kPaused = 0.f;
constexpr float kRunning = 1.f;

}  // namespace

void AdsController::Awake() {
  _initialized = false;
  // One for the run: a copy from a reloaded scene goes at once.
  if (instance != nullptr && instance != this) {
    scene().Destroy(gameObject());
    return;
  }
  instance = this;
  scene().DontDestroyOnLoad(gameObject());
  // The SDK's events.
  engine::RewardedAdProvider* ads = Context().ads;
  if (ads == nullptr) return;
  _initialized = ads->initialised();  // it may have reported before this scene was built
  initialisedConnection_ = ads->OnInitialised([this] { _initialized = true; });
  openedConnection_ = ads->OnOpened([this] { OnOpened(); });
  closedConnection_ = ads->OnClosed([this] { OnClosed(); });
}

void AdsController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool AdsController::IsRewardedVideoAvailable() const {
  const engine::RewardedAdProvider* ads = Context().ads;
  return _initialized && ads != nullptr && ads->IsRewardedVideoAvailable();
}

void AdsController::OnOpened() {
  world().time.SetTimeScale(kPaused);
  if (engine::Audio* audio = Context().audio) {
    mutedBeforeAdvert_ = audio->muted();
    audio->SetMuted(true);
  }
}

void AdsController::OnClosed() {
  world().time.SetTimeScale(kRunning);
  if (engine::Audio* audio = Context().audio) audio->SetMuted(mutedBeforeAdvert_);
}

}  // namespace Kavrin::Core
