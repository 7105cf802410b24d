// GameData: registration, the state's reports, money, the saved switches, the lifetime play
// timer and the play-time milestones.
#include "core/game_data.h"

#include "core/CORE.h"
#include "core/attribution_tokens.h"
#include "core/game_context.h"
#include "core/level_manager.h"
#include "core/saturating.h"
#include "core/services/haptic_manager.h"
#include "core/settings_keys.h"
#include "level_objects/finish/finish_score.h"
#include "player/player_controller.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/services/analytics.h"
#include "engine/services/event_log.h"
#include "engine/services/haptics.h"
#include "engine/store/store.h"
#include "engine/ui/ui_event_system.h"
#include "engine/world/world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace Kavrin::Core {
namespace {

using Scripts::Main::PlayerController;

// The fixed base reward of every level, the same amount the level-end claim adds.
constexpr int kLevelBaseReward = 75;
// The physics step at game speed 1.
constexpr float kFixedStepAtSpeedOne = 0.02f;

// `seconds` does double duty: it is the threshold compared with the play timer and the key for
// finding the attribution token, so each value here must also appear in Attribution::kPlayTime, or
// the token comes back empty.
struct PlayTimeMilestone {
  int seconds;
  std::string_view flagKey;
  std::string_view eventName;
};
// Checked in this order; the first one due is reported.
constexpr std::array<PlayTimeMilestone, 4> kPlayTimeMilestones{{
    {480, Keys::Pt8, "timespend8"},
    {720, Keys::Pt12, "timespend12"},
    {1200, Keys::Pt20, "timespend20"},
    {2400, Keys::Pt40, "timespend40"},
}};

// Dereferenced without a check, so a context with a store must be installed before any saved value
// is touched; the event log and analytics, by contrast, may be null.
engine::SettingsStore& Store() { return *Context().store; }

// With no haptic manager registered this does nothing, so state changes also work in a scene
// without one.
void Haptic(engine::HapticPreset preset) {
  if (HapticManager* haptics = CORE::Haptics) haptics->Vibrate(preset);
}

}  // namespace

void GameData::Awake() {
  CORE::Data = this;
  Instance = this;
  // Buttons need an event system; the scene may not have built one.
  engine::UIEventSystem::Ensure(scene());
}

// Money is re-read at every scene start, so a balance that was not saved with SaveMoney is lost on
// reload. Going through SetMoney also refreshes the money text if one is installed.
void GameData::Start() {
  SetMoney(Store().GetInt(Keys::Money, Keys::MoneyDefault));
  if (!playTimerLoaded_) {
    LifetimePlayTimer = Store().GetFloat(Keys::LifetimePT, Keys::LifetimePTDefault);
    playTimerLoaded_ = true;
  }
}

void GameData::Update() {
  // Scaled time: a paused game (time scale 0) adds no play time.
  LifetimePlayTimer += world().time.deltaTime();
}

void GameData::OnDestroy() {
  CORE::Unregister(CORE::Data, this);
  // The next scene's GameData may already have taken Instance; clearing it unconditionally would
  // wipe the live one.
  if (Instance == this) Instance = nullptr;
}

void GameData::OnApplicationQuit() {
  // Must come before SendEvent, which judges the milestones by the stored time and not by the
  // field.
  Store().SetFloat(Keys::LifetimePT, LifetimePlayTimer);
  SendEvent();
  playTimerLoaded_ = false;
}

// Unlike at quit, playTimerLoaded_ stays true, so a later scene start in this run keeps counting
// from the field.
void GameData::OnApplicationPause() {
  Store().SetFloat(Keys::LifetimePT, LifetimePlayTimer);
  SendEvent();
}

void GameData::StartApplicationRun() {
  LifetimePlayTimer = 0.f;
  playTimerLoaded_ = false;
}

void GameData::SetGameState(GameStates value) {
  const GameStates from = gameState_;
  // Stored before anything is reported, so code reached from the reports already sees the new
  // state; `from` keeps the old one for the event log.
  gameState_ = value;
  if (engine::EventLog* events = Context().events)
    events->Write("state", engine::Json{{"from", ToString(from)}, {"to", ToString(value)}});

  switch (value) {
    case GameStates::Tutorial:
    case GameStates::OnGame:
      ReportLevelStarted();
      Haptic(engine::HapticPreset::RigidImpact);
      break;
    case GameStates::Win:
      ReportLevelCompleted();
      Haptic(engine::HapticPreset::Success);
      break;
    case GameStates::Fail:
      ReportLevelFailed();
      Haptic(engine::HapticPreset::Failure);
      break;
    case GameStates::PreGame: break;
  }
}

void GameData::ReportLevelStarted() {
  // The bonus level is not a level of the order: it is not reported as one.
  const LevelManager* levels = CORE::LevelManager;
  // Without a level manager the level counts as an ordinary one and is reported.
  if (levels != nullptr && levels->isBonusLevel) return;
  // LastLevel is 0-based and reports are 1-based: a stored 0 is reported as level 1.
  if (engine::AnalyticsSinks* analytics = Context().analytics) analytics->LevelStarted(LastLevel() + 1);
}

void GameData::ReportLevelCompleted() {
  engine::AnalyticsSinks* analytics = Context().analytics;
  if (analytics == nullptr) return;
  // LastLevel is advanced only after Win is set, so this is the level just finished.
  int endValue = 0;
  int gainedMoney = kLevelBaseReward;
  int score = 0;  // no finish block reached
  if (const PlayerController* player = PlayerController::Instance) {
    endValue = player->myValue;
    // Added in 64 bits, because a container near the int maximum plus 75 would overflow an int;
    // the sum is then clamped. A container of 40 reports 115.
    gainedMoney = ClampToInt(static_cast<long long>(player->gainMoneyContainer) + kLevelBaseReward);
    score = SCRIPTS::MAIN::FinishScore(player->lastMultiplier.get());
  } else {
    engine::LogWarn("WIN_WITHOUT_PLAYER", "level won with no player in the scene; reporting its values as 0");
  }
  analytics->LevelCompleted(LastLevel() + 1,
                            engine::Json{{"EndValue", endValue}, {"GainedMoney", gainedMoney}, {"Score", score}});
}

void GameData::ReportLevelFailed() {
  if (engine::AnalyticsSinks* analytics = Context().analytics) analytics->LevelFailed(LastLevel() + 1);
}

float GameData::GameSpeed() const { return world().time.timeScale(); }

void GameData::SetGameSpeed(float value) {
  // NaN would slip past the `value > 0.f` test below and still reach the time scale, so non-finite
  // values are turned away before either setting changes.
  if (!std::isfinite(value)) {
    engine::LogWarn("GAME_SPEED_INVALID", "game speed is not a finite number; the speed is unchanged");
    return;
  }
  // Scaling the step along with the speed keeps the number of physics steps per real second the
  // same: at speed 0.5 the step is 0.01 s, at speed 2 it is 0.04 s.
  engine::Clock& time = world().time;
  time.SetTimeScale(value);
  // At speed 0 nothing steps, and the step must stay positive: it keeps its last value.
  if (value > 0.f) time.SetFixedDeltaTime(value * kFixedStepAtSpeedOne);
}

void GameData::SetMoney(int value) {
  money_ = value;
  if (showMoneyText) showMoneyText(money_);
}

int GameData::AddMoney(long long amount) {
  // Goes through SetMoney so the text on screen follows the new balance.
  SetMoney(AddSaturated(money_, amount, "MONEY_SATURATED", "the balance"));
  return money_;
}

void GameData::SaveMoney() { Store().SetInt(Keys::Money, money_); }

bool GameData::TutorialFinished() const {
  // Only a stored 1 reads as true; any other number counts as false. The other saved switches
  // below follow the same rule.
  return Store().GetInt(Keys::TutorialFinished, Keys::TutorialFinishedDefault) == 1;
}
void GameData::SetTutorialFinished(bool value) { Store().SetInt(Keys::TutorialFinished, value ? 1 : 0); }

// Clamps on reading and leaves the store alone: a stored -3 plays as 0, and the int maximum plays
// as one less, so adding 1 still fits. The warning flag is mutable because this getter is const
// and is called repeatedly.
int GameData::LastLevel() const {
  const int stored = Store().GetInt(Keys::LastLevel, Keys::LastLevelDefault);
  const int kept = CountedLastLevel(stored);
  if (kept == stored) return stored;
  if (!lastLevelReported_) {
    lastLevelReported_ = true;
    engine::LogWarn("LAST_LEVEL_OUT_OF_RANGE", "stored LastLevel " + std::to_string(stored) + " is outside 0.." +
                                                   std::to_string(kMaxLastLevel) + "; playing as " +
                                                   std::to_string(kept));
  }
  return kept;
}
// Written as given, with no clamping; LastLevel applies the range when it reads the value back.
void GameData::SetLastLevel(int value) { Store().SetInt(Keys::LastLevel, value); }

bool GameData::Vibration() const { return Store().GetInt(Keys::Vibration, Keys::VibrationDefault) == 1; }
void GameData::SetVibration(bool value) { Store().SetInt(Keys::Vibration, value ? 1 : 0); }

bool GameData::Sound() const { return Store().GetInt(Keys::Sound, Keys::SoundDefault) == 1; }
void GameData::SetSound(bool value) { Store().SetInt(Keys::Sound, value ? 1 : 0); }

bool GameData::FPS() const { return Store().GetInt(Keys::FPS, Keys::FPSDefault) == 1; }
void GameData::SetFPS(bool value) { Store().SetInt(Keys::FPS, value ? 1 : 0); }

// Walks the table in ascending order and reports the first milestone that is reached and not yet
// flagged. With 1300 s stored and no flags set, this call reports 480, the next one 720 and the
// one after that 1200; a fourth finds nothing due until 2400 s.
void GameData::SendEvent() {
  const float t = Store().GetFloat(Keys::LifetimePT, Keys::LifetimePTDefault);
  for (const PlayTimeMilestone& milestone : kPlayTimeMilestones) {
    if (t < static_cast<float>(milestone.seconds)) continue;
    if (Store().GetInt(milestone.flagKey, Keys::FlagDefault) != 0) continue;
    // The saved flag is what keeps a milestone from being reported again, in this run or a later
    // one.
    Store().SetInt(milestone.flagKey, 1);
    if (engine::AnalyticsSinks* analytics = Context().analytics) {
      analytics->Custom(milestone.eventName, LastLevel() + 1);
      analytics->Attribution(Attribution::TokenAt(Attribution::kPlayTime, milestone.seconds));
    }
    // Stops after one milestone; the others that are due wait for the next pause or quit.
    return;
  }
}

}  // namespace Kavrin::Core
