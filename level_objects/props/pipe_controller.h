// PipeController: a pipe that carries runners along a path. So far only what riders call: the
// path's world points and the pipe's animation; the level props complete it (filling
// followPosses from pipeFollowPath when the scene starts, the "PipeMovement" trigger).
#pragma once

#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace Kavrin {

class PipeController : public engine::Component {
 public:
  std::vector<glm::vec3> followPosses;  // world positions of the path points, in order

  [[nodiscard]] std::vector<glm::vec3> GetPipePath() const { return followPosses; }
  void AnimatePipe() {}  // the pipe's animation comes with the level props
};

}  // namespace Kavrin
