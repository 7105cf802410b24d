// SwipeHint: the "Swipe to steer" line of the in-game panel, for a first-time player. It
// shows on level 1 only (LastLevel 0) and goes, fading, once the player has steered: the body
// has moved sideways by `steeredUnits` during play. Every load of level 1 shows it again.
// Leaves out any stored tutorial state: "TutorialFinished" keeps its own rules.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"

#include <optional>

namespace Kavrin::Core {

class SwipeHint : public engine::Component {
 public:
  static constexpr float kSteeredUnits = 0.6f;  // a deliberate sideways move, not a jitter
  static constexpr float kFadeSeconds = 0.35f;

  engine::Ref<engine::Label> label;

  void Start() override;
  void Update() override;

  [[nodiscard]] bool leaving() const { return leaving_; }

 private:
  std::optional<float> startX_;  // the body's sideways place when play began
  bool leaving_ = false;
  float fade_ = 0.f;
  float baseAlpha_ = 1.f;
};

}  // namespace Kavrin::Core
