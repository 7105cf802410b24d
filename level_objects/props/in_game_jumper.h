// InGameJumper: a jump pad on the track, tagged "InGameJumper", that throws the number up and
// lets it fall back where it is. The player's contact reads `jumpPower` and asks the pad to
// play its bounce (jump_pad.h); the jump is the player's InGameJumperSystem.
#pragma once

#include "engine/scene/component.h"

namespace Kavrin {

class InGameJumper : public engine::Component {
 public:
  float jumpPower = 1.5f;  // how high the digits rise (their local y at the top)

  void SetAnimation();
};

}  // namespace Kavrin
