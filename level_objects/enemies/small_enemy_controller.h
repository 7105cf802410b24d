// SmallEnemyController: a small number the player stacks behind itself and merges later. So
// far only what projectiles and the number stack use on it; its display, running, shake and
// the bob in the stack come with it.
#pragma once

#include "engine/scene/component.h"

namespace Kavrin::Scripts::Main {

class SmallEnemyController : public engine::Component {
 public:
  struct PrefabData {
    int myValue = 0;  // added to the player when the stack is merged
  };
  PrefabData Data;

  bool isInTheStack = false;
  float firstXValue = 0.f;  // sideways place in the stack

  [[nodiscard]] int myValue() const { return Data.myValue; }

  // The shake and redraw come with the small enemy.
  void IncreaseMyValue(int value) { Data.myValue += value; }
  // The bob while it rides in the player's stack comes with the small enemy.
  void Bounce() {}
};

}  // namespace Kavrin::Scripts::Main
