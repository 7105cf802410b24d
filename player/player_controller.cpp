// PlayerController: registration of the live player.
#include "player/player_controller.h"

namespace Kavrin::Scripts::Main {

void PlayerController::Awake() { Instance = this; }

void PlayerController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// The fire loop starts here once the run is built.
void PlayerController::StartFire() {}

// The revive (value, fire rate and bullets restored) comes with the level end.
void PlayerController::RevivePlayer() {}

}  // namespace Kavrin::Scripts::Main
