// Gate materials: the built-in materials the gates are coloured with, loaded by their
// resource path ("GateMaterials/Green", "GateMaterials/Red", "GateMaterials/Orange"), and the
// one way a material goes onto a mesh renderer. A gate material is a name and a colour. On a
// renderer with MeshMaterials it becomes their shared material with that colour (which hands
// it to the renderer); on any other renderer the engine material of that name (when art
// registered one in engine::SharedMaterials()) is drawn with the colour as the renderer's tint.
// Either way the colour is this renderer's own: colouring one gate never colours another.
// Leaves out textures and shader properties: those belong to the registered engine material.
#pragma once

#include <glm/vec4.hpp>

#include <string>
#include <string_view>

namespace engine {
class MeshRenderer;
}

namespace Kavrin {

struct Material {
  std::string name;
  glm::vec4 color{1.f};
};

namespace GateMaterials {
inline constexpr std::string_view Green = "GateMaterials/Green";
inline constexpr std::string_view Red = "GateMaterials/Red";
inline constexpr std::string_view Orange = "GateMaterials/Orange";
}  // namespace GateMaterials

// The built-in material at `path`, or nullptr (RESOURCE_MATERIAL_UNKNOWN) for a path the game
// does not ship.
[[nodiscard]] const Material* LoadMaterial(std::string_view path);

// The renderer shows `material` from now on.
void SetMaterial(engine::MeshRenderer& renderer, const Material& material);
// Loads `path` and puts it on the renderer; an unknown path leaves the renderer as it was.
void SetMaterial(engine::MeshRenderer& renderer, std::string_view path);

// Whether the renderer currently shows the material at `path` (tests, debug readouts).
[[nodiscard]] bool HasMaterial(const engine::MeshRenderer& renderer, std::string_view path);

}  // namespace Kavrin
