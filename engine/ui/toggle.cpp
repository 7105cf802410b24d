// Toggle value changes and the on-graphic.
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);  // may destroy this toggle: nothing after it
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::SetGraphic(GameObject* shownWhenOn) {
  graphic_ = shownWhenOn;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (GameObject* g = graphic_.get()) g->SetActive(isOn_);
}

}  // namespace engine
