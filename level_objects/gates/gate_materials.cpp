// Gate materials: the table of built-in gate colours. The panels are see-through so the track
// shows behind a gate.
#include "level_objects/gates/gate_materials.h"

#include "player/mesh_materials.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"

#include <array>

namespace Kavrin {
namespace {

// Deep enough that the white labels read on them over the pale road.
constexpr float kPanelAlpha = 0.75f;

const std::array<Material, 3>& BuiltInMaterials() {
  static const std::array<Material, 3> materials{{
      {std::string(GateMaterials::Green), {0.1f, 0.68f, 0.3f, kPanelAlpha}},
      {std::string(GateMaterials::Red), {0.9f, 0.16f, 0.2f, kPanelAlpha}},
      {std::string(GateMaterials::Orange), {1.f, 0.5f, 0.08f, kPanelAlpha}},
  }};
  return materials;
}

}  // namespace

const Material* LoadMaterial(std::string_view path) {
  for (const Material& material : BuiltInMaterials())
    if (material.name == path) return &material;
  engine::LogWarn("RESOURCE_MATERIAL_UNKNOWN",
                  "no built-in material '" + std::string(path) + "'; the renderer keeps its colour");
  return nullptr;
}

void SetMaterial(engine::MeshRenderer& renderer, const Material& material) {
  // A renderer that lists its materials by name shows the new one as its shared material.
  if (auto* materials = renderer.gameObject().GetComponent<Scripts::Main::MeshMaterials>()) {
    materials->SetSharedMaterial(material.name);
    materials->SetColour(material.color);
    materials->ApplyTo(renderer);
    return;
  }
  renderer.tint = material.color;
  if (renderer.sharedMaterials.empty()) renderer.sharedMaterials.emplace_back();
  renderer.sharedMaterials.front() = engine::SharedMaterials().Find(material.name);
}

void SetMaterial(engine::MeshRenderer& renderer, std::string_view path) {
  if (const Material* material = LoadMaterial(path)) SetMaterial(renderer, *material);
}

bool HasMaterial(const engine::MeshRenderer& renderer, std::string_view path) {
  if (const auto* materials = renderer.gameObject().GetComponent<Scripts::Main::MeshMaterials>())
    return materials->sharedMaterial() == path;
  for (const Material& material : BuiltInMaterials())
    if (material.name == path) return renderer.tint == material.color;
  return false;
}

}  // namespace Kavrin
