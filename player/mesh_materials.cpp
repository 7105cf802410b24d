// MeshMaterials: handing the named materials to the renderer that draws them.
#include "player/mesh_materials.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"

namespace Kavrin::Scripts::Main {
namespace {

const glm::vec4 kUntinted{1.f};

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

MeshMaterials::MeshMaterials(std::vector<Material> list) : materials_(std::move(list)) {
  if (materials_.empty()) materials_.emplace_back();
}

void MeshMaterials::SetSharedMaterial(Core::MaterialRef name) {
  if (materials_.front().name == name) return;
  materials_.front().name = std::move(name);
  changed_ = true;
}

glm::vec4 MeshMaterials::colour(std::size_t index) const {
  return index < materials_.size() ? materials_[index].colour : kUntinted;
}

void MeshMaterials::SetColour(glm::vec4 colour, std::size_t index) {
  if (index >= materials_.size() || materials_[index].colour == colour) return;
  materials_[index].colour = colour;
  changed_ = true;
}

void MeshMaterials::LateUpdate() {
  if (!changed_) return;
  if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) ApplyTo(*renderer);
}

void MeshMaterials::ApplyTo(engine::MeshRenderer& renderer) {
  if (!changed_) return;
  renderer.sharedMaterials.resize(std::max(materials_.size(), renderer.sharedMaterials.size()));
  for (std::size_t i = 0; i < materials_.size(); ++i) renderer.sharedMaterials[i] = Drawn(materials_[i]);
  changed_ = false;
}

}  // namespace Kavrin::Scripts::Main
