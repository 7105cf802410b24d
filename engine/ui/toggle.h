// Toggle: an on/off switch. A tap or Click() flips it; every change of value (a tap or
// SetIsOn) calls onValueChanged with the new value. `graphic`, when set, is the object
// shown while on (a check mark, a knob) and hidden while off. A toggle starts on unless
// constructed with false.
// Left out: toggle groups (radio buttons).
#pragma once

#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle : public Selectable {
 public:
  Toggle() = default;
  explicit Toggle(bool on) : isOn_(on) {}

  UIEvent<bool> onValueChanged;

  [[nodiscard]] bool isOn() const { return isOn_; }
  void SetIsOn(bool on);               // notifies when the value changes
  void SetIsOnWithoutNotify(bool on);  // set-up and restoring saved settings quietly
  void SetGraphic(GameObject* shownWhenOn);
  [[nodiscard]] GameObject* graphic() const { return graphic_.get(); }

  void Awake() override { ShowGraphic(); }

 protected:
  void OnClicked() override { SetIsOn(!isOn_); }

 private:
  void ShowGraphic();

  bool isOn_ = true;
  ObjectRef graphic_;
};

}  // namespace engine
