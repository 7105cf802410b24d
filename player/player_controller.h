// PlayerController: the player's number. So far only the value model the game flow reads and
// writes (value, bullet value, fire rate, range, money picked up, the last finish piece
// reached) and the entry points the play button and the revive call. Movement, the fire loop,
// contacts and the digit display come with the run itself.
#pragma once

#include "engine/scene/scene.h"

namespace Kavrin::Scripts::Main {

class PlayerController : public engine::Component {
 public:
  static inline PlayerController* Instance = nullptr;  // the real player of this scene

  int myValue = 0;        // below zero ends the run
  int myBulletValue = 0;  // value each shot carries
  float fireRate = 0.3f;  // seconds between shots
  float range = 1.5f;     // seconds a shot lives
  int gainMoneyContainer = 0;       // money picked up this level
  engine::ObjectRef lastMultiplier;  // pass trigger of the last combo finish piece reached

  void Awake() override;
  void OnDestroy() override;

  void StartFire();
  void RevivePlayer();
};

}  // namespace Kavrin::Scripts::Main
