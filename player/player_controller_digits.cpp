// PlayerController's digit display: the player's member of the digit display (its number
// followed by the money symbol, never a minus: a value below zero ends the run instead), and
// the slot animation of a pipe ride.
#include "core/CORE.h"
#include "core/game_data.h"
#include "engine/world/world.h"
#include "player/digit_mesh_display.h"
#include "player/player_controller.h"

namespace Kavrin::Scripts::Main {
namespace {

constexpr float kBackToCentreSeconds = 0.25f;

}  // namespace

void PlayerController::SetMeshNumber() {
  // 1. Not drawn: the previous digits stay, and the run ends once.
  if (myValue < 0) {
    if (_isFailed) return;
    _isFailed = true;
    LevelEndFeedback();
    return;
  }
  // 2-8.
  if (Core::CORE::Data == nullptr) return;
  activeDigitCount = DigitMeshDisplay::DrawPlayerNumber(*this, myValue, Core::CORE::Data->CharacterData,
                                                        DigitMeshDisplay::SelectedMoneySymbol());
}

void PlayerController::RotateDigits(engine::Transform& digit) {
  // The chain ends at the first turn after the pipe ride.
  if (!isPipeState) return;
  engine::Ref<PlayerController> self(this);
  engine::Transform* slot = &digit;
  DigitMeshDisplay::RotateDigitSlot(world(), digit).OnComplete([self, slot] {
    if (PlayerController* p = self.get()) p->RotateDigits(*slot);
  });
}

void PlayerController::RevertDigitsToNormal(const std::vector<float>& previousPosX) {
  // 1-2.
  DigitMeshDisplay::RevertDigitSlots(world(), DigitTransforms, previousPosX);
  // 3. The player slides back to the centre while the number stays where it is on screen.
  const float x = transform().position().x;
  world().tweens.MoveX(transform(), 0.f, kBackToCentreSeconds);
  if (numbersTransform != nullptr) world().tweens.LocalMoveX(*numbersTransform, x, kBackToCentreSeconds);
}

}  // namespace Kavrin::Scripts::Main
