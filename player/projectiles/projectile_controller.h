// ProjectileController: one pooled shot. It flies along its own forward (drifting sideways by
// `way` per unit forward while multishot is on) at bulletSpeed × physics step units a second,
// shows its value as "+N", and on its first contact with something it can hit hands that its
// value and goes back to the pool; otherwise the pool takes it back after its life time
// (the player's range).
//
// What a contact does, by the other collider's tag (back to the pool first unless noted):
//   EnemyNumber       unless the enemy is inside a pipe: open its shield if armoured, then add
//                     the value if it is passable now                       + hit vibration
//   EnemyMux, SmallEnemyNumber   add the value                              + hit vibration
//   FinishBlock, InGameBlock     the block's SetValue, then back            + hit vibration
//   Mortar            ChargeUp, then back
//   BonusBarrier      back, and the real player stops firing
//   Pipe              back
//   anything else     nothing: the shot flies on (gates take shots themselves)
// The "+N" shows once the shot is kLabelClearance from where it was launched: nearer, the label
// would stand over the number that fired it (a stream of shots piles its labels there).
// Shots made after a revive carry 3 less than asked (the revive raised the bullet value by 3).
// Offer shots (_isOfferBullet) are moved by their offer screen, not by this component, and
// their hits make no vibration.
#pragma once

#include "engine/pool/pool.h"
#include "engine/scene/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Rigidbody;
class TextMesh;
}  // namespace engine

namespace Kavrin::Scripts::Main {

class ProjectileController : public engine::Component, public engine::Poolable {
 public:
  static constexpr int kReviveBulletBonus = 3;
  static constexpr float kLabelClearance = 3.f;  // world units of flight

  engine::TextMesh* text = nullptr;
  engine::Rigidbody* _rb = nullptr;
  float bulletSpeed = 500.f;  // the template sets it
  int myDamage = 0;
  float myLifetime = 0.f;
  float way = 0.f;  // sideways drift per unit forward (multishot only)
  bool _isOfferBullet = false;

  // Prepares a freshly spawned shot: life time, drift, damage, label, and its return.
  void SetMyDigits(float range, int value, float vay, bool isOfferProjectile);

  void OnSpawned() override {}
  void OnDespawned() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void ReturnNow();

  glm::vec3 launchedAt_{0.f};
  // The flight direction of the last step and what it was worked out from: a shot flies
  // straight, so most steps find the same turn and drift and reuse it.
  struct Aim {
    bool set = false;
    glm::quat turn{1.f, 0.f, 0.f, 0.f};
    float way = 0.f;
    glm::vec3 direction{0.f};
  };
  Aim aim_;
};

}  // namespace Kavrin::Scripts::Main
