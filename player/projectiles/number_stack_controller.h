// NumberStackController: the small numbers the player has picked up, lined up behind it until
// a merge gate or the finish merges them into the player's value. The merge takes the most
// recently stacked number first: each jumps onto `followTarget`, shrinks away and adds its
// value to the player (sound, punch, redraw), the next one leaving 0.15 s later, so their
// jumps overlap. The contact that stacks a number appends it here.
#pragma once

#include <vector>

#include "engine/scene/scene.h"
#include "engine/sequence/sequence.h"
#include "level_objects/enemies/small_enemy_controller.h"

namespace Kavrin::Scripts::Main {

class NumberStackController : public engine::Component {
 public:
  static constexpr float kJumpHeight = 1.f;
  static constexpr float kJumpSeconds = 0.25f;
  static constexpr float kShrinkTo = 0.01f;
  static constexpr float kShrinkSeconds = 0.1f;
  static constexpr float kGapSeconds = 0.15f;

  engine::Transform* followTarget = nullptr;  // the point the stack gathers behind and jumps into
  std::vector<engine::Ref<SmallEnemyController>> stackedNumbers;

  // The merge, as steps for the sequence the player hosts (PlayerController::CollectStackedNumbers).
  [[nodiscard]] engine::Steps MergeWithMainCourutine();

 private:
  void JumpIntoPlayer(SmallEnemyController& number);
};

}  // namespace Kavrin::Scripts::Main
