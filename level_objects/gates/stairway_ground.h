// StairwayGround: the raised ground at the top of a stair gate's staircase. Enemy numbers
// standing on it become its children, so an unfinished staircase takes them away with the
// ground; completing the staircase releases them to the scene root first, so they stay when
// the ground is later hidden.
// A player who climbed a completed staircase runs on along the ground; where it runs off the
// ground's far end, or when the ground is hidden under it, it drops back to the road (the
// player has no gravity to bring it down), and the drop's landing gives steering back.
// Leaves out the climb and the drop themselves, which are the player's own moves.
#pragma once

#include "engine/scene/scene.h"

#include <vector>

namespace Kavrin::Scripts::Main {

class PlayerController;

class StairwayGround : public engine::Component {
 public:
  std::vector<engine::ObjectRef> myChilds;  // the enemy numbers adopted

  void OnTriggerEnter(engine::Collider& other) override;
  void Update() override;
  // Disables the ground's own collider and detaches every adopted number to the scene root.
  void ReleaseNumbers();

  // `climber` has climbed onto the ground: it is dropped back to the road past the far end.
  void Carry(PlayerController& climber);
  // The ground goes: a climber still on it drops back to the road now.
  void DropClimber();
  [[nodiscard]] bool IsCarrying() const { return climber_.get() != nullptr; }
  // World z of the ground's far end.
  [[nodiscard]] float FarEndZ() const;

 private:
  [[nodiscard]] PlayerController* Climber() const;
  engine::ObjectRef climber_;  // the climber's root object
};

}  // namespace Kavrin::Scripts::Main
