// The jump pads' shared bounce.
#include "level_objects/props/jump_pad.h"

#include "player/animator.h"

#include "engine/scene/game_object.h"

namespace Kavrin::JumpPad {

// The speed is multiplied in place and not reset here: starting from 1, three uses give 1.75,
// 3.0625 and about 5.36.
void PlayBounce(engine::GameObject& pad) {
  auto* animator = pad.GetComponentInChildren<Scripts::Main::Animator>(true);
  if (animator == nullptr) return;
  animator->speed *= kSpeedUpPerUse;
  animator->SetTrigger("isJump");
}

}  // namespace Kavrin::JumpPad
