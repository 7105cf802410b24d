// JumperPlatform: the pad's bounce.
#include "level_objects/props/jumper_platform.h"

#include "level_objects/props/jump_pad.h"

namespace Kavrin {

void JumperPlatform::SetAnimation() { JumpPad::PlayBounce(gameObject()); }

}  // namespace Kavrin
