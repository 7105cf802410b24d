// UIConfetti: paper squares that burst from the top of the screen and flutter down over
// everything, each time its object is shown (the win and the wheel's payout show
// "confettiObject"). Drawing only: the pieces move by tweens and a generator of their own, so
// the game's random source and its runs are untouched; where nothing draws (`animate` off,
// headless runs) a burst starts nothing at all. Left out: sounds, collisions.
#pragma once

#include "engine/scene/scene.h"

#include <vector>

namespace art {

class UIConfetti : public engine::Component {
 public:
  // Set by the app when it draws, as for the digit characters.
  static inline bool animate = false;

  std::vector<engine::ObjectRef> pieces;  // children with a UIRect and an Image each

  void OnEnable() override;

 private:
  int bursts_ = 0;
};

// Builds the confetti object with `count` pieces under `canvasObject` (a full-screen canvas).
engine::GameObject& BuildConfetti(engine::Scene& scene, engine::GameObject& canvasObject, int count);

}  // namespace art
