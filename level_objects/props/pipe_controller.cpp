// PipeController: the path in world space and the pipe's animation trigger.
#include "level_objects/props/pipe_controller.h"

#include "player/animator.h"

#include "engine/scene/transform.h"

namespace Kavrin {

void PipeController::Start() {
  for (const engine::Transform* point : pipeFollowPath)
    if (point != nullptr) followPosses.push_back(point->position());
}

void PipeController::AnimatePipe() {
  if (pipeAnim != nullptr) pipeAnim->SetTrigger("PipeMovement");
}

}  // namespace Kavrin
