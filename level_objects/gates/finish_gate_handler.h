// FinishGateHandler: the money stacks and the confetti around a finish gate (also the club
// gates of the combo finish). It sits on the gate's parent; the gate plays the confetti when
// the player touches it.
// Leaves out the money's pick-up, which the player does by the money pieces' tag.
#pragma once

#include "engine/scene/scene.h"

#include <string>

namespace Kavrin::Scripts::Main {

class FinishGateHandler : public engine::Component {
 public:
  std::string moneyPrefab;  // one money piece
  engine::ObjectRef myMoneyContainer1;
  engine::ObjectRef myMoneyContainer2;
  engine::ObjectRef myMoneyContainer3;
  engine::ObjectRef confetti1;
  engine::ObjectRef confetti2;

  // Three stacks of six money pieces.
  void Start() override;
  void PlayParticle();
};

}  // namespace Kavrin::Scripts::Main
