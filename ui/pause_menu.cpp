// PauseMenu: time scale 0 behind a panel, the switches written straight to the settings.
#include "ui/pause_menu.h"

#include "core/CORE.h"
#include "core/game_data.h"
#include "core/game_states.h"

#include "engine/world/world.h"

namespace Kavrin::Core {
namespace {

// Holds the game at time scale 0 while the pause panel is open. Pause saves the running scale and
// Resume puts it back, with paused_ guarding both against repeats. Update decides when the button
// shows and notices when other code has restarted time. The toggles write to GameData through the
// listeners added in Start.
constexpr float kStopped = 0.f;

void SetLabel(engine::Toggle* toggle, bool on) {
  engine::Label* label = toggle != nullptr ? toggle->gameObject().GetComponentInChildren<engine::Label>(true) : nullptr;
  if (label != nullptr) label->text = on ? "On" : "Off";
}

}  // namespace

void PauseMenu::Start() {
  if (engine::GameObject* p = panel.get()) p->SetActive(false);
  const auto bind = [](engine::Toggle* toggle, void (GameData::*write)(bool)) {
    if (toggle == nullptr) return;
    toggle->onValueChanged.AddListener([toggle, write](bool on) {
      SetLabel(toggle, on);
      if (GameData* data = CORE::Data) (data->*write)(on);
    });
  };
  bind(soundToggle.get(), &GameData::SetSound);
  bind(vibrationToggle.get(), &GameData::SetVibration);
}

void PauseMenu::Update() {
  const GameData* data = CORE::Data;
  const bool playing = data != nullptr && IsPlaying(data->GameState());
  if (engine::GameObject* b = button.get(); b != nullptr && b->activeSelf() != (playing && !paused_))
    b->SetActive(playing && !paused_);
  // Something else set the game going again (an advert's close): the pause is over.
  if (paused_ && world().time.timeScale() != kStopped) {
    // Unlike Resume, this leaves the time scale alone: the value set elsewhere stands and
    // scaleBefore_ is dropped.
    paused_ = false;
    if (engine::GameObject* p = panel.get()) p->SetActive(false);
  }
}

void PauseMenu::Pause() {
  const GameData* data = CORE::Data;
  // A second Pause would save 0 as the scale to restore, and Resume would then leave the game
  // stopped.
  if (paused_ || data == nullptr || !IsPlaying(data->GameState())) return;
  paused_ = true;
  scaleBefore_ = world().time.timeScale();
  world().time.SetTimeScale(kStopped);
  // Read again at each pause, since the settings can change outside this menu.
  ShowSwitches();
  if (engine::GameObject* p = panel.get()) p->SetActive(true);
  if (engine::GameObject* b = button.get()) b->SetActive(false);
}

void PauseMenu::Resume() {
  if (!paused_) return;
  // The button is not shown here; the next Update does it once paused_ is false.
  paused_ = false;
  world().time.SetTimeScale(scaleBefore_);
  if (engine::GameObject* p = panel.get()) p->SetActive(false);
}

void PauseMenu::ShowSwitches() {
  const GameData* data = CORE::Data;
  if (data == nullptr) return;
  // Set without notifying, so showing a stored value does not run the listener that writes it
  // back; the labels therefore need setting by hand below.
  if (engine::Toggle* t = soundToggle.get()) t->SetIsOnWithoutNotify(data->Sound());
  if (engine::Toggle* t = vibrationToggle.get()) t->SetIsOnWithoutNotify(data->Vibration());
  SetLabel(soundToggle.get(), data->Sound());
  SetLabel(vibrationToggle.get(), data->Vibration());
}

}  // namespace Kavrin::Core
