// FeedbackSequence: a named bundle of effects (particles, punches, sounds) played as one, such
// as the burst when an enemy's shield opens. Game code only asks it to play; what it shows is
// set up by art/ through `effect`. It counts its plays so headless runs can tell it fired.
// Leaves out per-feedback timing, stopping and reversing.
#pragma once

#include "engine/scene/component.h"

#include <functional>

namespace Kavrin::Scripts::Main {

class FeedbackSequence : public engine::Component {
 public:
  std::function<void()> effect;  // optional: what playing shows
  int plays = 0;

  void PlayFeedbacks() {
    ++plays;
    if (effect) effect();
  }
};

}  // namespace Kavrin::Scripts::Main
