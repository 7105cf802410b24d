// Set-up for the player tests: game data with a placeholder digit set, a haptics service, the
// player templates, and the "Player" template built at the origin (its Start runs in the first
// frame). Play() starts a level as the play button does: the state becomes OnGame and the
// player starts firing. Shots are counted by watching the projectile pool frame by frame.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "art/number_templates.h"
#include "art/player_templates.h"
#include "core/game_data.h"
#include "core/services/haptic_manager.h"
#include "player/movement/player_movement_controller.h"
#include "player/player_controller.h"
#include "player/projectiles/projectile_controller.h"
#include "tests/game/fixture.h"

namespace Kavrin::Testing {

class PlayerFixture : public GameFixture {
 protected:
  static constexpr double kFrame = 1.0 / 64.0;  // exact in binary: waits end on whole frames

  PlayerFixture() {
    data = &Add<Core::GameData>("GameData");
    data->CharacterData = art::MakePlaceholderCharacterData("Player");
    Add<Core::HapticManager>("HapticManager");
    art::RegisterPlayerTemplates(world.scene);
  }

  // The player, built now; its Start (upgrades) runs in the next frame.
  Scripts::Main::PlayerController& SpawnPlayer() {
    engine::GameObject* root = world.scene.Instantiate(art::kPlayerTemplateName);
    player_ = root->GetComponent<Scripts::Main::PlayerController>();
    return *player_;
  }
  [[nodiscard]] Scripts::Main::PlayerController& player() const { return *player_; }
  [[nodiscard]] Tools::Player::PlayerMovementController& movement() const { return *player_->player; }
  [[nodiscard]] engine::Transform& body() const { return *player_->body(); }

  // The play button: OnGame (unless it already is), then the fire loop's first shot.
  void Play() {
    if (data->GameState() != Core::GameStates::OnGame) data->SetGameState(Core::GameStates::OnGame);
    player_->StartFire();
    WatchShots();
  }

  // Steps frames of kFrame for `seconds`, counting the shots that left the pool.
  void RunShots(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
      world.Frame(kFrame);
      WatchShots();
    }
  }
  // Every projectile instance ever built, in build order (free ones included).
  [[nodiscard]] std::vector<Scripts::Main::ProjectileController*> Projectiles() const {
    return world.scene.FindObjectsOfType<Scripts::Main::ProjectileController>(true);
  }
  [[nodiscard]] int haptics() const { return static_cast<int>(capture.OfType("haptic").size()); }

  Core::GameData* data = nullptr;
  int shots = 0;  // uses of a projectile seen so far

 private:
  void WatchShots() {
    for (auto* p : Projectiles()) {
      const bool spawned = world.pools.IsSpawned(p->gameObject());
      if (spawned && !wasSpawned_[p]) ++shots;
      wasSpawned_[p] = spawned;
    }
  }

  Scripts::Main::PlayerController* player_ = nullptr;
  std::map<const void*, bool> wasSpawned_;
};

}  // namespace Kavrin::Testing
