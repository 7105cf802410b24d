// MeshMaterials: handing the named materials to the renderer that draws them.
#include "player/mesh_materials.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"

namespace Kavrin::Scripts::Main {
namespace {

const glm::vec4 kUntinted{1.f};

bool SameList(const std::vector<MeshMaterials::Material>& a, const std::vector<MeshMaterials::Material>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].colour != b[i].colour) return false;
  return true;
}

// The colour is the material's "_Color" on this renderer: white (or the library's own colour)
// draws the library's material itself, any other colour a copy with it, see-through when faded.
engine::MaterialPtr Drawn(const MeshMaterials::Material& entry) {
  engine::MaterialPtr shared = engine::SharedMaterials().Find(entry.name);
  if (entry.colour == kUntinted || (shared && entry.colour == shared->color)) return shared;
  engine::Material copy = shared ? *shared : engine::Material{.name = entry.name};
  copy.color = entry.colour;
  if (copy.color.a < 1.f) copy.transparent = true;
  return std::make_shared<engine::Material>(std::move(copy));
}

}  // namespace

void MeshMaterials::LateUpdate() {
  if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) ApplyTo(*renderer);
}

void MeshMaterials::ApplyTo(engine::MeshRenderer& renderer) {
  if (hasApplied_ && SameList(materials, applied_)) return;
  renderer.sharedMaterials.resize(std::max(materials.size(), renderer.sharedMaterials.size()));
  for (std::size_t i = 0; i < materials.size(); ++i) renderer.sharedMaterials[i] = Drawn(materials[i]);
  applied_ = materials;
  hasApplied_ = true;
}

}  // namespace Kavrin::Scripts::Main
