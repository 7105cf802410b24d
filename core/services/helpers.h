// Helpers: two small geometry functions shared by the game.
//   Helpers::With(v, {.y = 2.f})         v with only the named components replaced
//   Helpers::GetLocalBoundsForObject(o)  a box in o's own space around the meshes of o and
//                                        of all its descendants (inactive ones too)
// The box starts as a point at o's origin, so the origin is always inside it. Each mesh adds
// only the two corners of its bounds (min and max) carried into o's space, so a rotated child
// adds the box spanned by those two points, not its full rotated box.
// A mesh is what an engine::MeshRenderer draws; an object without one adds nothing.
#pragma once

#include "engine/physics/physics.h"

#include <glm/vec3.hpp>

#include <optional>

namespace engine {
class GameObject;
}

namespace Kavrin::Tools::Extensions {

struct Helpers {
  // The components to replace; the ones left empty keep their value.
  struct Components {
    std::optional<float> x = std::nullopt;
    std::optional<float> y = std::nullopt;
    std::optional<float> z = std::nullopt;
  };
  [[nodiscard]] static glm::vec3 With(glm::vec3 v, Components replace);

  // min/max in the object's own space (engine::Bounds holds any axis-aligned box).
  [[nodiscard]] static engine::Bounds GetLocalBoundsForObject(const engine::GameObject& object);
};

}  // namespace Kavrin::Tools::Extensions

namespace Kavrin::Core {
using Tools::Extensions::Helpers;
}  // namespace Kavrin::Core
