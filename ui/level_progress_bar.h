// LevelProgressBar: the bar at the top of the run that fills from the start to the finish line
// (LevelProgress), from where the player stood when play began. Hidden while nothing is
// played and in levels without a finish line to measure against (the fight's arena).
// Leaves out the finish runway beyond the line: the bar is full there.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"

#include <optional>

namespace Kavrin::Core {

class LevelProgressBar : public engine::Component {
 public:
  engine::Ref<engine::Image> fill;  // horizontal fill
  engine::ObjectRef bar;            // shown with the fill

  void Update() override;

 private:
  std::optional<float> startZ_;
};

}  // namespace Kavrin::Core
