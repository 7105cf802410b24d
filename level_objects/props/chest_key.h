// ChestKey: the chest key a level may place on the track; three collected keys open the chest
// room. The level set-up finds the key by this component and shows it. The player's first
// touch takes it: the interface's key strip, the stored "KeyStatus" of this level (so the
// level manager does not place it again), the pick-up effect, sound and haptic; then the key
// is gone. Any later touch in the same frame (the player has more than one collider) is
// absorbed by `isKeyGathered`.
// Leaves out the key strip and the chest room themselves (the interface's).
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace Kavrin {

class ChestKey : public engine::Component {
 public:
  std::string particle;        // template of the pick-up effect
  bool isKeyGathered = false;  // the key has been taken

  static constexpr float kParticleSeconds = 2.f;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Kavrin
