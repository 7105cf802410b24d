// ScreenBleed: a full-screen background (a loading sky, a dialog's dimming, the advert's
// picture) that reaches the screen's edges although its canvas keeps to the safe area: the
// notch strip and the home bar are covered (and their touches taken) like the rest, while
// the canvas's buttons and text stay clear of them. On a desktop window it also fills the
// letterbox at the sides. The object must be stretched over its canvas (ScreenBuilder::Screen).
// Leaves out anything that is not a background: controls belong inside the safe area.
#pragma once

#include "engine/scene/component.h"

namespace art {

class ScreenBleed : public engine::Component {
 public:
  void Start() override { Fit(); }
  void Update() override { Fit(); }
  // Sets the rect's margins to the canvas's distance from the screen's edges, now.
  void Fit();
};

}  // namespace art
