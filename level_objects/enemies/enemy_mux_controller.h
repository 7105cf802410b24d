// EnemyMuxController: a multiplier enemy showing x1.5 or /2; its value is a percentage. So
// far only what projectiles use on it; the display, shake and collection come with it.
#pragma once

#include "engine/scene/component.h"

namespace Kavrin::Scripts::Main {

class EnemyMuxController : public engine::Component {
 public:
  struct PrefabData {
    float myValue = 0.f;  // percentage p: x(1 + p/100), or /(1 + (-p)/100) below zero
  };
  PrefabData Data;

  // The finish-line rule, shake and redraw come with the multiplier enemy.
  void IncreaseMyValue(int value) { Data.myValue += static_cast<float>(value); }
  // The player has taken the percentage and adopted the enemy; the shrink comes with it.
  void Collect() {}
};

}  // namespace Kavrin::Scripts::Main
