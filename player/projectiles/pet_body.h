// PetBody: one pet's model under the PetController; its legs (`foot`) are shown or hidden by
// the remote switch "Collectable_Pet_Leg_Status".
#pragma once

#include "engine/scene/component.h"

namespace Kavrin::Scripts::Main {

class PetBody : public engine::Component {
 public:
  engine::GameObject* foot = nullptr;
};

}  // namespace Kavrin::Scripts::Main
