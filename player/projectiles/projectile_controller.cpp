// ProjectileController: set-up, flight and the hit table.
#include "player/projectiles/projectile_controller.h"

#include <cstring>
#include <string>

#include <glm/geometric.hpp>

#include "core/CORE.h"
#include "core/game_data.h"
#include "engine/physics/physics.h"
#include "engine/render/presentation.h"
#include "engine/world/world.h"
#include "level_objects/blocks/in_game_block_handler.h"
#include "level_objects/enemies/enemy_mux_controller.h"
#include "level_objects/enemies/enemy_number_controller.h"
#include "level_objects/enemies/mortar_controller.h"
#include "level_objects/enemies/small_enemy_controller.h"
#include "level_objects/finish/block_handler.h"
#include "player/player_controller.h"

namespace Kavrin::Scripts::Main {
namespace {

// A show room's shots act out a hit; the phone stays still for them.
void HitVibration(bool offerShot) {
  if (offerShot) return;
  if (PlayerController* real = PlayerController::Instance) real->SetProjectileHaptic();
}

}  // namespace

// Call it once the shot stands at its launch position, since the label distance is measured from
// there.
void ProjectileController::SetMyDigits(float range, int value, float vay, bool isOfferProjectile) {
  myLifetime = range;
  if (Core::CORE::Data != nullptr && Core::CORE::Data->isMultiShotEnabled) way = vay;
  myDamage = value;
  _isOfferBullet = isOfferProjectile;
  // Every shot after a revive, the player's, the pet's and the offers' alike.
  if (const PlayerController* real = PlayerController::Instance; real != nullptr && real->isUsedRevive) {
    // Lowers damage and label together: a shot asked for 10 deals 7 and reads "+7".
    value -= kReviveBulletBonus;
    myDamage = value;
  }
  if (text != nullptr) {
    text->text = "+" + std::to_string(value);
    // An offer shot flies at its show room's camera, away from any number of the player's.
    text->SetEnabled(isOfferProjectile);
  }
  launchedAt_ = transform().position();
  // The range serves as a delay for the return, not as a distance, so a faster shot reaches
  // further with the same range.
  world().pools.Despawn(gameObject(), myLifetime);
}

void ProjectileController::OnDespawned() {
  // Clears the old motion so that a reused shot does not start with it. myDamage and
  // _isOfferBullet must stay untouched here, because OnTriggerEnter reads them after returning the
  // shot.
  if (_rb != nullptr) _rb->velocity = glm::vec3(0.f);
}

void ProjectileController::FixedUpdate() {
  // Offer shots leave before the label check too, which is why SetMyDigits shows their label at
  // once.
  if (_isOfferBullet || _rb == nullptr) return;
  const engine::Transform& t = transform();
  if (text != nullptr && !text->enabled() && glm::distance(t.position(), launchedAt_) >= kLabelClearance)
    text->SetEnabled(true);
  const glm::quat turn = t.rotation();  // forward() and right() would each walk the parents for it
  // Compares the raw bytes, so any change of turn or drift, however small, forces a new direction;
  // at worst equal values with different bits (0 and -0) cost one needless recalculation.
  if (!aim_.set || std::memcmp(&aim_.turn, &turn, sizeof turn) != 0 || std::memcmp(&aim_.way, &way, sizeof way) != 0) {
    // The sum is not normalised, so drift adds to the speed and leaves the forward part whole: a
    // way of 0.5 gives a length of about 1.12.
    aim_.direction = turn * glm::vec3(0, 0, 1) + turn * glm::vec3(1, 0, 0) * way;
    aim_.turn = turn;
    aim_.way = way;
    aim_.set = true;
  }
  // Set anew on each step, so it replaces whatever a collision or force did to the velocity. With
  // a 0.02 s step and bulletSpeed 500 the shot flies forward at 10 units a second.
  _rb->velocity = world().time.fixedDeltaTime() * bulletSpeed * aim_.direction;
}

void ProjectileController::ReturnNow() { world().pools.Despawn(gameObject()); }

void ProjectileController::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& hit = other.gameObject();
  const std::string& tag = hit.tag();
  if (tag == "EnemyNumber") {
    ReturnNow();
    // An enemy inside a pipe still uses up the shot and still vibrates; it only keeps its shield
    // and value.
    if (auto* enemy = hit.GetComponentInParent<EnemyNumberController>(); enemy != nullptr && !enemy->isInsidePipe) {
      if (enemy->isArmored()) enemy->BreakTheShield();
      if (enemy->isPassable) enemy->IncreaseMyValue(myDamage);  // read after the shield hit
    }
    HitVibration(_isOfferBullet);
  } else if (tag == "EnemyMux") {
    ReturnNow();
    if (auto* mux = hit.GetComponentInParent<EnemyMuxController>()) mux->IncreaseMyValue(myDamage);
    HitVibration(_isOfferBullet);
  } else if (tag == "FinishBlock") {
    if (auto* block = hit.GetComponentInParent<SCRIPTS::MAIN::BlockHandler>()) block->SetValue(myDamage);
    ReturnNow();
    HitVibration(_isOfferBullet);
  } else if (tag == "BonusBarrier") {
    ReturnNow();
    // The shot's value is not used here; the barrier only ends the player's firing, and without a
    // player the shot is simply gone.
    if (PlayerController* real = PlayerController::Instance) real->StopFire();
  } else if (tag == "SmallEnemyNumber") {
    ReturnNow();
    if (auto* small = hit.GetComponentInParent<SmallEnemyController>()) small->IncreaseMyValue(myDamage);
    HitVibration(_isOfferBullet);
  } else if (tag == "Pipe") {
    ReturnNow();
  } else if (tag == "Mortar") {
    if (auto* mortar = hit.GetComponentInParent<MortarController>()) mortar->ChargeUp();
    ReturnNow();
  } else if (tag == "InGameBlock") {
    if (auto* block = hit.GetComponentInParent<InGameBlockHandler>()) block->SetValue(myDamage);
    ReturnNow();
    HitVibration(_isOfferBullet);
  }
}

}  // namespace Kavrin::Scripts::Main
