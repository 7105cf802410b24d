// PipeController: a pipe that carries runners along a path. When the scene starts it turns its
// path points into world positions; riders (the player, running enemy numbers) take a copy of
// them and start the pipe's animation when they enter through a collider tagged "Pipe" on the
// pipe or below it.
// Leaves out the ride itself: each rider moves itself along the path.
#pragma once

#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace Kavrin::Scripts::Main {
class Animator;
}

namespace Kavrin {

class PipeController : public engine::Component {
 public:
  std::vector<engine::Transform*> pipeFollowPath;  // template: path points through the pipe, in order
  Scripts::Main::Animator* pipeAnim = nullptr;     // template: answers the trigger "PipeMovement"
  std::vector<glm::vec3> followPosses;             // world positions of the path points, in order

  void Start() override;

  [[nodiscard]] std::vector<glm::vec3> GetPipePath() const { return followPosses; }
  void AnimatePipe();
};

}  // namespace Kavrin
