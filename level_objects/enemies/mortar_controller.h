// MortarController: a launcher that fires its load of numbers after enough projectile hits.
// So far only the hit projectiles call; the counter, charge display and launch come with it.
#pragma once

#include "engine/scene/component.h"

namespace Kavrin {

class MortarController : public engine::Component {
 public:
  // One projectile hit; the count-down and launch come with the mortar.
  void ChargeUp() {}
};

}  // namespace Kavrin
