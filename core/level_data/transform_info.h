// TransformInfo: one local placement as stored in level data — position, rotation (quaternion)
// and scale relative to the parent. The empty form is the identity placement.
// Leaves out world placement: level objects are always placed relative to their parent.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Transform;
}

namespace Kavrin::Tools::LevelEditor::Independent {

struct TransformInfo {
  glm::vec3 LocalPosition{0.f};
  glm::quat LocalRotation{1.f, 0.f, 0.f, 0.f};  // glm order w, x, y, z; stored as [x, y, z, w]
  glm::vec3 LocalScale{1.f};

  // The local placement of `transform` now.
  [[nodiscard]] static TransformInfo Of(const engine::Transform& transform);
  // Gives `transform` this local placement.
  void ApplyTo(engine::Transform& transform) const;

  friend bool operator==(const TransformInfo&, const TransformInfo&) = default;
};

}  // namespace Kavrin::Tools::LevelEditor::Independent
