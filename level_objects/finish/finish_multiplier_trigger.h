// FinishMultiplierTrigger: the pass trigger inside a finish piece. When the player runs through
// it, the runway grows by one piece, the player remembers this piece as the last one reached
// (its end-of-run score and high-score marker), and the trigger's object punches once and then
// pulses for ever.
// Leaves out anything the piece itself shows: the trigger only reports the pass.
#pragma once

#include "engine/scene/component.h"

namespace Kavrin::SCRIPTS::MAIN {

class FinishMultiplierTrigger : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Pulse();
};

}  // namespace Kavrin::SCRIPTS::MAIN
