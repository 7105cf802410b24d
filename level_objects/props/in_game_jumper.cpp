// InGameJumper: the pad's bounce.
#include "level_objects/props/in_game_jumper.h"

#include "level_objects/props/jump_pad.h"

namespace Kavrin {

void InGameJumper::SetAnimation() { JumpPad::PlayBounce(gameObject()); }

}  // namespace Kavrin
