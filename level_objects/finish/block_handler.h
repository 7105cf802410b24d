// BlockHandler: one value block of the combo finish. Projectiles wear its value down; at zero
// or below it breaks — collider off, its two visible parts hidden — and drops its money stack
// onto the track for the player to pick up. Touching an unbroken block ends the run (the
// player's side, by the block's tag "FinishBlock").
// Template layout: a trigger collider tagged "FinishBlock" on the block's object; children 0
// and 1 are its visible parts; `myMoneyContainer` holds the stack.
// Leaves out the money's value, which the player works out when it picks a piece up.
#pragma once

#include "engine/render/presentation.h"
#include "engine/scene/scene.h"

#include <cstdint>
#include <string>

namespace Kavrin::SCRIPTS::MAIN {

class BlockHandler : public engine::Component {
 public:
  std::int32_t myValue = 0;     // remaining value
  std::string moneyPrefab;      // one money piece
  std::int32_t blockIndex = 0;  // position of its piece along the runway, from 0
  engine::Ref<engine::TextMesh> myText;
  engine::ObjectRef myMoneyContainer;
  float shakingTimer = 0.f;
  float shakeRate = 0.f;

  void Start() override;
  void Update() override;

  // Shows the value and builds the money stack for the block index.
  void SetProps();
  // A projectile hit of `amount`.
  void SetValue(int amount);
  void ShakeIt();
  // Moves the high-score marker to this block's piece.
  void SetTAble();

  // Money pieces per stack at a block index (gate stages use the same table).
  [[nodiscard]] static int MoneyPiecesFor(int blockIndex);

 private:
  bool broken_ = false;
};

}  // namespace Kavrin::SCRIPTS::MAIN
