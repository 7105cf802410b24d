// VelocityChanger: the per-frame step.
#include "level_objects/props/velocity_changer.h"

#include "engine/world/world.h"

namespace Kavrin {

// The countdown comes before the move, so the frame that reaches zero adds no motion. After that
// changeTime keeps falling below zero.
void VelocityChanger::Update() {
  const float dt = world().time.deltaTime();
  changeTime -= dt;
  if (changeTime <= 0.f) return;
  transform().SetLocalPosition(transform().localPosition() + targetDir * dt * speed);
}

}  // namespace Kavrin
