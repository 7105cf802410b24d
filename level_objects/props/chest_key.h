// ChestKey: the chest key a level may place on the track; three collected keys open the chest
// room. The level set-up finds the key by this component and shows it. So far only its fields;
// the pick-up (the key strip, "KeyStatus", the effect, sound and haptic) comes with the level
// props.
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace Kavrin {

class ChestKey : public engine::Component {
 public:
  std::string particle;        // template of the pick-up effect
  bool isKeyGathered = false;  // the key has been taken
};

}  // namespace Kavrin
