// InGameJumper: a jump pad on the track that throws the number up and lets it fall back where
// it is. The player's contact reads `jumpPower` and asks the pad to play its bounce.
// So far only what the player uses; the pad's own animation comes with the level props.
#pragma once

#include "engine/scene/component.h"

namespace Kavrin {

class InGameJumper : public engine::Component {
 public:
  float jumpPower = 1.5f;  // how high the digits rise

  void SetAnimation() {}  // the pad's bounce animation comes with the level props
};

}  // namespace Kavrin
