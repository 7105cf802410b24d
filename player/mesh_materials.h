// MeshMaterials: the materials of the mesh renderer on the same object, by name, each with the
// colour it is tinted (its alpha is what a fade moves, e.g. the crack overlay of a shield
// piece). The first one is the renderer's shared material, the one the digit display swaps.
// It stands in for renderer materials until engine/render has its own; the renderer will read
// it then. Leaves out textures, shader properties and per-object material copies.
#pragma once

#include "core/character_data.h"

#include "engine/scene/component.h"

#include <glm/glm.hpp>

#include <utility>
#include <vector>

namespace Kavrin::Scripts::Main {

class MeshMaterials : public engine::Component {
 public:
  struct Material {
    Core::MaterialRef name;
    glm::vec4 colour{1.f};
  };

  MeshMaterials() = default;
  explicit MeshMaterials(std::vector<Material> list) : materials(std::move(list)) {}

  std::vector<Material> materials{Material{}};  // never empty: [0] is the shared material

  [[nodiscard]] const Core::MaterialRef& sharedMaterial() const { return materials.front().name; }
  void SetSharedMaterial(Core::MaterialRef name) { materials.front().name = std::move(name); }
};

}  // namespace Kavrin::Scripts::Main
