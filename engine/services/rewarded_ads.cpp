// The local countdown advert: initialisation, showing, the end of an advert and its events.
#include "engine/services/rewarded_ads.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/services/event_log.h"

#include <algorithm>

namespace engine {
namespace {

// What the impression event says about the local advert.
constexpr const char* kLocalNetwork = "local";
constexpr const char* kLocalInstance = "countdown";
constexpr const char* kRewardedUnit = "rewarded_video";

}  // namespace

const char* ToString(AdvertAnswer answer) {
  switch (answer) {
    case AdvertAnswer::Finish: return "finish";
    case AdvertAnswer::Skip: return "skip";
    case AdvertAnswer::Fail: return "fail";
    case AdvertAnswer::None: return "none";
  }
  // Reached only by a value cast from outside the enum, which then reads as the default answer.
  return "finish";
}

// Compares with ToString's own words, so both directions stay in step. The match is exact: "skip"
// gives Skip, while "Skip" or an empty word gives nullopt.
std::optional<AdvertAnswer> ParseAdvertAnswer(std::string_view word) {
  for (AdvertAnswer a : {AdvertAnswer::Finish, AdvertAnswer::Skip, AdvertAnswer::Fail, AdvertAnswer::None})
    if (word == ToString(a)) return a;
  return std::nullopt;
}

RewardedAdProvider::RewardedAdProvider(EventLog& log, RewardedAdDesc desc) : log_(log), desc_(desc) {}

void RewardedAdProvider::Initialise(std::string_view appKey) {
  if (initialised_ || initialisePending_) return;  // every scene load asks again
  if (appKey.empty()) {
    LogWarn("ADS_APP_KEY_MISSING", "the advertising SDK needs an application key; adverts stay unavailable");
    return;
  }
  appKey_ = std::string(appKey);
  // The event waits for the next Update, so a caller can still connect to OnInitialised after this
  // returns.
  initialisePending_ = true;
}

bool RewardedAdProvider::IsRewardedVideoAvailable() const { return initialised_ && available_ && !showing_; }

void RewardedAdProvider::ShowRewardedVideo() {
  if (!IsRewardedVideoAvailable()) {
    LogWarn("ADS_SHOW_UNAVAILABLE", "no rewarded video is ready; nothing was shown");
    return;
  }
  showing_ = true;
  ended_ = false;
  elapsed_ = 0.f;
  // Taken before the listeners run, so a SetNextResult() made from an opened or impression handler
  // counts for the following advert, not this one.
  current_ = next_;
  next_ = AdvertAnswer::Finish;  // an answer is for one advert only
  log_.Write("advert", {{"phase", "shown"}});
  openedListeners_.Emit();
  impressionListeners_.Emit(AdImpression{kLocalNetwork, kLocalInstance, kRewardedUnit, desc_.impressionRevenue});
}

float RewardedAdProvider::secondsLeft() const {
  // A frame can overshoot the end: at 5.1 of 5 seconds this gives 0, not -0.1.
  return showing_ ? std::max(0.f, desc_.durationSeconds - elapsed_) : 0.f;
}

bool RewardedAdProvider::Skip() {
  if (!skippable()) return false;
  End(RewardedResult::Skipped, AdvertAnswer::Skip);
  return true;
}

bool RewardedAdProvider::Close() {
  if (!closable()) return false;
  if (current_ == AdvertAnswer::None)
    End(std::nullopt, AdvertAnswer::None);
  else
    End(RewardedResult::Finished, AdvertAnswer::Finish);
  return true;
}

void RewardedAdProvider::CountdownOver() {
  if (desc_.viewerCloses) {
    // Setting ended_ turns skippable() off and closable() on, and Update stops counting until
    // Close() ends the advert.
    ended_ = true;
    return;
  }
  if (current_ == AdvertAnswer::None)
    End(std::nullopt, AdvertAnswer::None);
  else
    End(RewardedResult::Finished, AdvertAnswer::Finish);
}

void RewardedAdProvider::Update(float unscaledDt) {
  // initialised_ is set before the event, so a listener can show an advert at once; the rest of
  // this Update then already counts for it.
  if (initialisePending_) {
    initialisePending_ = false;
    initialised_ = true;
    initialisedListeners_.Emit();
  }
  if (!showing_ || ended_) return;
  // A negative step counts as 0, so the countdown cannot run backwards.
  elapsed_ += std::max(0.f, unscaledDt);
  switch (current_) {
    case AdvertAnswer::Fail: End(RewardedResult::Failed, AdvertAnswer::Fail); return;
    case AdvertAnswer::Skip:
      // The scripted skip obeys the same gate as the viewer's: with the default settings it ends
      // the advert on the first Update that brings elapsed_ to 2 seconds.
      if (skippable()) End(RewardedResult::Skipped, AdvertAnswer::Skip);
      return;
    case AdvertAnswer::Finish:
    case AdvertAnswer::None:
      if (elapsed_ >= desc_.durationSeconds) CountdownOver();
      return;
  }
}

void RewardedAdProvider::End(std::optional<RewardedResult> result, AdvertAnswer how) {
  // Cleared before the events go out, so handlers already find this advert no longer showing.
  showing_ = false;
  ended_ = false;
  log_.Write("advert", {{"phase", "result"}, {"result", ToString(how)}});
  // The result before the close: whatever a reward handler does to the time scale, the
  // close that follows leaves the game running.
  if (result) resultListeners_.Emit(*result);
  closedListeners_.Emit();
}

}  // namespace engine
