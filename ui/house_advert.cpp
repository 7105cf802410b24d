// HouseAdvert: mirrors the provider's advert state onto the screen every frame, in real time
// (the game's time scale is 0 while an advert shows).
#include "ui/house_advert.h"

#include "core/game_context.h"

#include "engine/services/rewarded_ads.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Kavrin::Core {
namespace {

// Polls the advert provider and copies its state onto the screen's objects. Update and the
// provider's opened and closed events all end in Refresh, which derives everything from the
// provider afresh, so repeated calls in one frame do no harm. Skip and Close only pass the tap on;
// the screen changes at a later Refresh.
void SetShown(const engine::ObjectRef& object, bool shown) {
  if (engine::GameObject* o = object.get(); o != nullptr && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

void HouseAdvert::Start() {
  engine::RewardedAdProvider* ads = Context().ads;
  if (ads == nullptr) return;
  opened_ = ads->OnOpened([this] { Refresh(); });
  closed_ = ads->OnClosed([this] { Refresh(); });
}

void HouseAdvert::Update() { Refresh(); }

void HouseAdvert::Refresh() {
  const engine::RewardedAdProvider* ads = Context().ads;
  const bool showing = ads != nullptr && ads->showing();
  SetShown(screen, showing);
  // With no advert showing, the child objects keep their last state under the hidden screen.
  if (!showing) return;
  const bool ended = ads->closable();
  // The floor keeps the division for the bar from dividing by zero.
  const float duration = std::max(ads->durationSeconds(), 1e-3f);
  if (engine::Label* text = countdown.get())
    text->text = std::to_string(static_cast<int>(std::ceil(ads->secondsLeft())));
  // With 12 of 30 seconds left the bar is at 1 - 0.4 = 0.6.
  if (engine::Image* bar = progress.get()) bar->fillAmount = std::clamp(1.f - ads->secondsLeft() / duration, 0.f, 1.f);
  if (engine::Label* text = message.get())
    text->text = ended ? "Reward earned!" : ads->skippable() ? "Skip now and get no reward" : "Your reward is coming";
  SetShown(countdownPlate, !ended);
  SetShown(skipButton, ads->skippable());
  SetShown(closeButton, ended);
}

void HouseAdvert::Skip() {
  if (engine::RewardedAdProvider* ads = Context().ads) ads->Skip();
}

void HouseAdvert::Close() {
  if (engine::RewardedAdProvider* ads = Context().ads) ads->Close();
}

}  // namespace Kavrin::Core
