// Deadzone: a volume beside or below the track; a player falling into it fails the level
// through the player's own fail feedback (PlayerController::LevelFailFeedback), which also
// absorbs a second touch.
// Leaves out everything else that enters it.
#pragma once

#include "engine/scene/component.h"

namespace Kavrin {

class Deadzone : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Kavrin
