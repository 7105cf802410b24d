// JumperPlatform: a jump pad, tagged "JumperPlatform", that throws the player onto a target
// platform further down the track (the trampoline behind an open jumper gate is one). The
// player's contact reads `jumpPower` and `targetPlatform` and asks the pad to play its bounce
// (jump_pad.h); the jump itself is the contact's.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Transform;
}

namespace Kavrin {

class JumperPlatform : public engine::Component {
 public:
  float jumpPower = 2.f;                        // jump height the player uses
  engine::Transform* targetPlatform = nullptr;  // where the player lands; none: where it stands

  void SetAnimation();
};

}  // namespace Kavrin
