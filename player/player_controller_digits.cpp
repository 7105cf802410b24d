// PlayerController's digit display: the player's member of the digit display (its number
// followed by the money symbol, never a minus: a value below zero ends the run instead), and
// the slot animation of a pipe ride.
#include "core/CORE.h"
#include "core/game_data.h"
#include "engine/world/world.h"
#include "player/digit_mesh_display.h"
#include "player/movement/player_movement_controller.h"
#include "player/player_controller.h"

#include <glm/common.hpp>

namespace Kavrin::Scripts::Main {
namespace {

constexpr float kBackToCentreSeconds = 0.25f;

}  // namespace

void PlayerController::SetMeshNumber() {
  // Not drawn: the previous digits stay, and the run ends once.
  if (myValue < 0) {
    if (_isFailed) return;
    _isFailed = true;
    LevelEndFeedback();
    return;
  }
  if (Core::CORE::Data == nullptr) return;
  activeDigitCount =
      DigitMeshDisplay::DrawPlayerNumber(*this, myValue, WornCharacterData(), DigitMeshDisplay::SelectedMoneySymbol());
}

const Core::CharacterData& PlayerController::WornCharacterData() const {
  const Core::GameData& data = *Core::CORE::Data;
  const auto set = [&data](int index) -> const Core::CharacterData* {
    if (index < 0 || index >= static_cast<int>(data.allCharacterSets.size())) return nullptr;
    return &data.allCharacterSets[static_cast<std::size_t>(index)];
  };
  const auto sameLook = [](const Core::CharacterData& a, const Core::CharacterData& b) {
    return a.digitMaterial == b.digitMaterial;
  };
  const Core::CharacterData* own = set(characterSet);
  if (own == nullptr) return data.CharacterData;
  if (sameLook(*own, data.CharacterData))
    if (const Core::CharacterData* other = set(characterSetIfTaken)) return *other;
  return *own;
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
  DigitMeshDisplay::RevertDigitSlots(world(), DigitTransforms, previousPosX);
  // The player slides back to the centre while the number stays where it is on screen. The
  // whole steered body keeps the place, not the digits alone: the hit box and the shots stay
  // with the number (within the steering clamp).
  const float x = transform().position().x;
  world().tweens.MoveX(transform(), 0.f, kBackToCentreSeconds);
  if (engine::Transform* b = body()) {
    float to = b->localPosition().x + x;
    if (player != nullptr) to = glm::clamp(to, -player->swipeClamp, player->swipeClamp);
    world().tweens.LocalMoveX(*b, to, kBackToCentreSeconds);
  }
}

}  // namespace Kavrin::Scripts::Main
