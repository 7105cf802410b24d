// PauseMenu: the run's pause button and what it opens. While a level is played the button
// ("buttonPause") shows; a tap stops the game (time scale 0, so the run, its tweens and its
// sequences stand still) and opens "panelPause" with RESUME and the sound and vibration
// switches, which read and write the same stored settings as the main panel's. RESUME gives
// the time scale back as it was. A scene reload, or an advert's close (which always leaves the
// time scale at 1), ends a pause on its own terms.
// Leaves out a restart or a quit from the pause (the level end has its own ways on).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"

namespace Kavrin::Core {

class PauseMenu : public engine::Component {
 public:
  engine::ObjectRef button;
  engine::ObjectRef panel;
  engine::Ref<engine::Toggle> soundToggle;  // each with a child label "On"/"Off"
  engine::Ref<engine::Toggle> vibrationToggle;

  void Start() override;
  void Update() override;
  void Pause();
  void Resume();
  [[nodiscard]] bool paused() const { return paused_; }

 private:
  void ShowSwitches();

  bool paused_ = false;
  float scaleBefore_ = 1.f;
};

}  // namespace Kavrin::Core
