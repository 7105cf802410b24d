// OfferNumberController: a number in the offer show room that acts out what an item does,
// looping until its set-up is hidden (its sequences stop with the object):
//
//   start count   0, then the offered start value, then the player's own number, with a pop
//                 and the change particle between them
//   bullet count  "100" shoots four shots of the player's bullet value at a target number
//                 (enc, reset to 0 each turn), then fifteen of the offered value on top
//   multishot     a fan of 50 shots, alternating left and right, at a target of
//                 "upgrade2_level" − 1
//
// Shots come from the projectile pool (template `projectile`), shrunk to 0.8, carrying their
// value as offer shots (they fly on the velocity given here, not on their own). The number is
// drawn with the offer look of the digit display: the value then the selected money symbol in
// the first character set, whatever skin is on.
// Scene set-up (art/offer_showroom.cpp): the digit row, enc, the particle, the projectile.
#pragma once

#include "core/item_types.h"
#include "level_objects/enemies/enemy_number_controller.h"
#include "player/digit_rig.h"

#include "engine/render/presentation.h"
#include "engine/scene/scene.h"
#include "engine/sequence/sequence.h"

#include <string>

class OfferNumberController : public engine::Component, public Kavrin::Scripts::Main::DigitRig {
 public:
  // --- scene set-up ---
  Kavrin::Core::ItemTypes itemType = Kavrin::Core::ItemTypes::StartCount;
  std::string incTextPrefab;         // no behaviour of its own
  engine::ObjectRef dollarSignMesh;  // no behaviour of its own
  engine::Ref<engine::ParticleSystem> changeParticle;
  engine::Ref<Kavrin::Scripts::Main::EnemyNumberController> enc;  // the target number
  engine::Transform* digitsParent = nullptr;
  std::string projectile;  // template name
  // The pop the start-count and multishot numbers play; the bullet-count one stands still.
  bool animationEnabled = true;

  // --- state ---
  int myValue = 0;
  int targetValue = 0;  // the amount offered

  // Starts this item's demonstration from its first step (a running one starts over).
  void StartItemAnimation();
  // Draws `val` and the money symbol.
  void SetMeshNumber(int val);

 private:
  [[nodiscard]] engine::Steps StartCountSteps();
  [[nodiscard]] engine::Steps BulletCountSteps();
  [[nodiscard]] engine::Steps MultiShotSteps();
  void PlayAnimation();
  void PlayChangeParticle();
  void SetEnc(int value);
  // A pooled offer shot of `value` at `at`, turned like this number, moving at `velocity`.
  void Fire(glm::vec3 at, glm::vec3 velocity, int value);

  engine::SequenceHandle _demoCor;
};
