// TransformInfo: reading and applying a local placement.
#include "core/level_data/transform_info.h"

#include "engine/scene/transform.h"

namespace Kavrin::Tools::LevelEditor::Independent {

// Takes local values, so applying the result later under the same parent restores the placement.
TransformInfo TransformInfo::Of(const engine::Transform& transform) {
  return {transform.localPosition(), transform.localRotation(), transform.localScale()};
}

// Overwrites all three parts; under a different parent the same values give a different world
// placement.
void TransformInfo::ApplyTo(engine::Transform& transform) const {
  transform.SetLocalPosition(LocalPosition);
  transform.SetLocalRotation(LocalRotation);
  transform.SetLocalScale(LocalScale);
}

}  // namespace Kavrin::Tools::LevelEditor::Independent
