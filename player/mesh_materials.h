// MeshMaterials: the materials of the mesh renderer on the same object, by name, each with the
// colour it is tinted (its alpha is what a fade moves, e.g. the crack overlay of a shield
// piece). The first one is the renderer's shared material, the one the digit display swaps.
// A changed name or colour goes onto the MeshRenderer of the same object at the next LateUpdate
// (or at once through ApplyTo): the material of that name from engine::SharedMaterials(); a
// colour other than white is that material's "_Color" on this renderer only (its own copy;
// alpha below 1 draws see-through). Changes go through the setters, which note them, so a
// frame without one costs a flag test. Leaves out textures and shader properties (they belong
// to the material).
#pragma once

#include "core/character_data.h"

#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
}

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
  explicit MeshMaterials(std::vector<Material> list);

  // Never empty: [0] is the shared material.
  [[nodiscard]] const std::vector<Material>& materials() const { return materials_; }
  [[nodiscard]] const Core::MaterialRef& sharedMaterial() const { return materials_.front().name; }
  void SetSharedMaterial(Core::MaterialRef name);
  // The colour of entry `index` (the shared material's by default); an index past the list is
  // ignored (reads white).
  [[nodiscard]] glm::vec4 colour(std::size_t index = 0) const;
  void SetColour(glm::vec4 colour, std::size_t index = 0);

  void LateUpdate() override;
  // Puts the list on `renderer` now if it changed since the last time.
  void ApplyTo(engine::MeshRenderer& renderer);

 private:
  std::vector<Material> materials_{Material{}};
  bool changed_ = true;  // not yet on the renderer
};

}  // namespace Kavrin::Scripts::Main
