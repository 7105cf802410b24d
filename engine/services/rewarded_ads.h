// RewardedAdProvider: the local backend of the advertising SDK. It plays a full-screen
// countdown advert instead of a network one, and lets scripts decide how the next advert
// ends, so headless scenarios can take every branch of a rewarded reward.
//
// Flow, all on the main thread (Update is called by the app's frame loop with unscaled time,
// so adverts run while the game's time scale is 0):
//   Initialise(appKey)     the initialised event comes at the next Update (as an SDK that
//                          starts asynchronously); later calls change nothing
//   ShowRewardedVideo()    when a video is available: the advert opens at once (opened event,
//                          impression event, "shown" line) and counts down desc.durationSeconds
//   Skip()                 the viewer's skip button; works from desc.skippableAfterSeconds on
//   the end               the rewarded result, then the closed event
// How the next advert ends is SetNextResult's answer, used once (then back to Finish):
//   Finish  runs the countdown to its end        → result Finished
//   Skip    is skipped as soon as skipping opens → result Skipped
//   Fail    fails at the first Update            → result Failed
//   None    runs to its end and closes without any result (a lost answer)
// A viewer's Skip() wins over Finish and None. While an advert shows, no other is available.
// With desc.viewerCloses (a person watching) an advert that runs to its end waits on its end
// card, closable(), until the viewer's Close() ends it as above; without it (scripts, the
// autopilot, tests) it ends by itself when the countdown does.
//
// Event log, one "advert" line per step ("request" lines are the game's, see SDK):
//   {"type":"advert","phase":"shown"}
//   {"type":"advert","phase":"result","result":"finish"}   // finish|skip|fail|none
// The advert's "screen" is state for a renderer: showing(), secondsLeft(), skippable(),
// closable().
// Left out: interstitials, banners, loading delays, several placements.
#pragma once

#include "engine/services/listeners.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class EventLog;

// As the SDK reports them.
enum class RewardedResult : int { Failed = 0, Skipped = 1, Finished = 2 };

// How the next advert ends; the script words are "finish", "skip", "fail", "none".
enum class AdvertAnswer { Finish, Skip, Fail, None };
const char* ToString(AdvertAnswer answer);
std::optional<AdvertAnswer> ParseAdvertAnswer(std::string_view word);

struct AdImpression {
  std::string adNetwork;
  std::string instanceName;
  std::string adUnit;
  std::optional<double> revenue;  // absent when the network did not price the impression
};

struct RewardedAdDesc {
  float durationSeconds = 5.f;
  float skippableAfterSeconds = 2.f;
  std::optional<double> impressionRevenue = 0.012;  // per impression, in USD
  bool viewerCloses = false;                        // the end card waits for Close()
};

class RewardedAdProvider {
 public:
  // `log` must outlive the provider.
  explicit RewardedAdProvider(EventLog& log, RewardedAdDesc desc = {});
  RewardedAdProvider(const RewardedAdProvider&) = delete;
  RewardedAdProvider& operator=(const RewardedAdProvider&) = delete;

  // An empty key logs ADS_APP_KEY_MISSING and starts nothing.
  void Initialise(std::string_view appKey);
  [[nodiscard]] bool initialised() const { return initialised_; }
  [[nodiscard]] const std::string& appKey() const { return appKey_; }

  // Initialised, switched available, and no advert showing.
  [[nodiscard]] bool IsRewardedVideoAvailable() const;
  // Without an available video: ADS_SHOW_UNAVAILABLE, nothing happens (no events at all).
  void ShowRewardedVideo();
  // The viewer's skip; false (and nothing) when no advert shows, skipping is not open yet, or
  // the countdown has ended (then the close is the way out).
  bool Skip();
  // The viewer's close on the end card; false (and nothing) before it.
  bool Close();
  void Update(float unscaledDt);

  // What a renderer draws.
  [[nodiscard]] bool showing() const { return showing_; }
  [[nodiscard]] float secondsLeft() const;
  [[nodiscard]] bool skippable() const { return showing_ && !ended_ && elapsed_ >= desc_.skippableAfterSeconds; }
  [[nodiscard]] bool closable() const { return showing_ && ended_; }
  [[nodiscard]] float durationSeconds() const { return desc_.durationSeconds; }

  // Script controls.
  void SetAvailable(bool available) { available_ = available; }
  [[nodiscard]] bool available() const { return available_; }
  void SetNextResult(AdvertAnswer answer) { next_ = answer; }
  [[nodiscard]] AdvertAnswer nextResult() const { return next_; }
  void SetImpressionRevenue(std::optional<double> revenue) { desc_.impressionRevenue = revenue; }

  // SDK events. Keep the connection for as long as the listener may be called.
  [[nodiscard]] ListenerConnection OnInitialised(std::function<void()> listener) {
    return initialisedListeners_.Add(std::move(listener));
  }
  [[nodiscard]] ListenerConnection OnOpened(std::function<void()> listener) {
    return openedListeners_.Add(std::move(listener));
  }
  [[nodiscard]] ListenerConnection OnClosed(std::function<void()> listener) {
    return closedListeners_.Add(std::move(listener));
  }
  [[nodiscard]] ListenerConnection OnRewardedResult(std::function<void(RewardedResult)> listener) {
    return resultListeners_.Add(std::move(listener));
  }
  [[nodiscard]] ListenerConnection OnImpression(std::function<void(const AdImpression&)> listener) {
    return impressionListeners_.Add(std::move(listener));
  }

 private:
  void End(std::optional<RewardedResult> result, AdvertAnswer how);
  // The countdown is over: the end card, or the end itself.
  void CountdownOver();

  EventLog& log_;
  RewardedAdDesc desc_;
  std::string appKey_;
  bool initialisePending_ = false;
  bool initialised_ = false;
  bool available_ = true;
  bool showing_ = false;
  bool ended_ = false;  // on the end card, waiting for the viewer's close
  float elapsed_ = 0.f;
  AdvertAnswer next_ = AdvertAnswer::Finish;
  AdvertAnswer current_ = AdvertAnswer::Finish;
  ListenerList<> initialisedListeners_;
  ListenerList<> openedListeners_;
  ListenerList<> closedListeners_;
  ListenerList<RewardedResult> resultListeners_;
  ListenerList<const AdImpression&> impressionListeners_;
};

}  // namespace engine
