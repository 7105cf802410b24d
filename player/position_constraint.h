// PositionConstraint: the part under the player that the in-game jumper switches on for the
// jump (scaled up while it lasts) and off at the landing. The contact and the jump only flip
// `constraintActive` and scale its object; what following the source looks like is the
// template's.
// Leaves out weights, axis locks and several sources.
#pragma once

#include "engine/scene/component.h"

namespace Kavrin::Scripts::Main {

class PositionConstraint : public engine::Component {
 public:
  bool constraintActive = false;
};

}  // namespace Kavrin::Scripts::Main
