// StairwayGround: the raised ground at the top of a stair gate's staircase. Enemy numbers
// standing on it become its children, so an unfinished staircase takes them away with the
// ground; completing the staircase releases them to the scene root first, so they stay when
// the ground is later hidden.
// Leaves out holding the player up there: climbing and dropping back are the player's own moves.
#pragma once

#include "engine/scene/scene.h"

#include <vector>

namespace Kavrin::Scripts::Main {

class StairwayGround : public engine::Component {
 public:
  std::vector<engine::ObjectRef> myChilds;  // the enemy numbers adopted

  void OnTriggerEnter(engine::Collider& other) override;
  // Disables the ground's own collider and detaches every adopted number to the scene root.
  void ReleaseNumbers();
};

}  // namespace Kavrin::Scripts::Main
