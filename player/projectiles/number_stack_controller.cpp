// NumberStackController: the merge sequence.
#include "player/projectiles/number_stack_controller.h"

#include <algorithm>

#include "engine/world/world.h"
#include "player/player_controller.h"

namespace Kavrin::Scripts::Main {

engine::Steps NumberStackController::MergeWithMainCourutine() {
  // Newest first.
  std::reverse(stackedNumbers.begin(), stackedNumbers.end());
  // One jump every 0.15 s.
  engine::Steps steps;
  // The list is already reversed when the steps are built, so this order fixes which number leaves
  // first.
  for (const engine::Ref<SmallEnemyController>& number : stackedNumbers) {
    // Each step holds its own copy of the reference; a number gone by its turn is skipped, though
    // its gap still passes.
    steps.Do([this, number] {
      if (SmallEnemyController* n = number.get()) JumpIntoPlayer(*n);
    });
    steps.Wait(kGapSeconds);
  }
  // Runs one gap after the last jump starts, not after it lands: with three numbers, jumps start
  // at 0, 0.15 and 0.3 s, the list empties at about 0.45 s and the last value arrives at about
  // 0.55 s.
  steps.Do([this] { stackedNumbers.clear(); });
  return steps;
}

void NumberStackController::JumpIntoPlayer(SmallEnemyController& number) {
  const glm::vec3 landing =
      (followTarget != nullptr ? followTarget->position() : transform().position()) + glm::vec3(0.f, 0.f, 1.f);
  engine::Ref<SmallEnemyController> ref(&number);
  world().tweens.Jump(number.transform(), landing, kJumpHeight, 1, kJumpSeconds).OnComplete([this, ref] {
    SmallEnemyController* n = ref.get();
    if (n == nullptr) return;
    world().tweens.Scale(n->transform(), kShrinkTo, kShrinkSeconds);
    if (PlayerController* real = PlayerController::Instance) real->IncreaseValue(n->myValue());
  });
}

}  // namespace Kavrin::Scripts::Main
