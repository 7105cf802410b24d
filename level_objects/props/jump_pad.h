// The bounce both jump pads play when a runner uses them (InGameJumper, JumperPlatform): the
// pad's animator runs 1.75 times faster on every use and gets the trigger "isJump".
// Leaves out the jump itself, which the player carries out.
#pragma once

namespace engine {
class GameObject;
}

namespace Kavrin::JumpPad {

inline constexpr float kSpeedUpPerUse = 1.75f;  // compounds: the second use plays at 1.75²

// On the first Animator on `pad` or below it (inactive ones included); a pad without one is
// still a working pad.
void PlayBounce(engine::GameObject& pad);

}  // namespace Kavrin::JumpPad
