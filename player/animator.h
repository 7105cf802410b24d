// Animator: the state a character rig plays ("sprint", "run2", "idle3_dance1", "idle",
// "randomN"), its playback speed and the triggers set on it ("Shoot", "PipeMovement",
// "isJump"). Game code only names states and triggers; the rig's procedural animation (art/)
// reads them and consumes the triggers it answers. A trigger is a flag: set twice before it is
// consumed, it is pending once, so triggers nobody answers (headless runs draw nothing) stay
// a handful. Leaves out blending curves and layers.
#pragma once

#include "engine/scene/component.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Kavrin::Scripts::Main {

class Animator final : public engine::Component {
 public:
  std::string state = "idle";
  float speed = 1.f;           // playback speed multiplier
  float transitionTime = 0.f;  // of the latest cross-fade, in seconds
  std::vector<std::string> pendingTriggers;

  // Switches to `stateName`, blending over `seconds` (0 = at once).
  void CrossFadeInFixedTime(std::string_view stateName, float seconds) {
    state = std::string(stateName);
    transitionTime = seconds;
  }
  void SetTrigger(std::string_view name) {
    if (std::find(pendingTriggers.begin(), pendingTriggers.end(), name) == pendingTriggers.end())
      pendingTriggers.emplace_back(name);
  }
  // Named parameters ("randomN" 2 = collapse, "Speed" of a joystick walker); unset reads 0.
  void SetInteger(std::string_view name, int value) { integers_[std::string(name)] = value; }
  [[nodiscard]] int GetInteger(std::string_view name) const {
    const auto it = integers_.find(name);
    return it != integers_.end() ? it->second : 0;
  }
  void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
  [[nodiscard]] float GetFloat(std::string_view name) const {
    const auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.f;
  }
  // True (and the trigger cleared) when `name` was set and not yet consumed.
  bool ConsumeTrigger(std::string_view name) {
    const auto it = std::find(pendingTriggers.begin(), pendingTriggers.end(), name);
    if (it == pendingTriggers.end()) return false;
    pendingTriggers.erase(it);
    return true;
  }

 private:
  std::map<std::string, int, std::less<>> integers_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace Kavrin::Scripts::Main
