// JumperPlatform: a jump pad that throws the player onto a target platform further down the
// track (the trampoline behind an open jumper gate is one). The player's contact reads
// `jumpPower` and `targetPlatform` and asks the pad to play its bounce.
// So far only what the player uses; the pad's own animation comes with the level props.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Transform;
}

namespace Kavrin {

class JumperPlatform : public engine::Component {
 public:
  float jumpPower = 2.f;                       // jump height the player uses
  engine::Transform* targetPlatform = nullptr;  // where the player lands

  void SetAnimation() {}  // the pad's bounce animation comes with the level props
};

}  // namespace Kavrin
