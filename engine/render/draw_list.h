// The frame's draw list: every visible MeshRenderer of a scene sorted into batches the GL
// renderer draws with one instanced call each. Portable (no GL), so grouping and ordering are
// tested headless.
//
// Grouping: renderers with the same mesh and the same drawing state (shading, texture with
// its scale and offset, fill rate) form one batch; the colour ("_Color" × tint) travels per
// instance, so per-renderer material copies that differ only in colour still batch.
// Ordering: opaque batches first, near to far (each batch's instances near to far, the batches
// by their nearest instance's distance along the view), so the depth test spares the shading
// of what is hidden; blob shadows; then transparent items far to near by their distance along
// the view; neighbours in that order that share a batch key are merged, so the order on screen
// is kept.
// Left out: frustum culling (the track view is narrow and deep; fog ends where the far plane is).
#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

struct DrawState {
  Material::Shading shading = Material::Shading::Lit;
  std::string texture{};  // empty: none
  glm::vec2 textureScale{1.f};
  glm::vec2 textureOffset{0.f};
  float fillRate = -1.f;  // < 0: no fill bar
  bool transparent = false;

  bool operator==(const DrawState&) const = default;
};

struct DrawInstance {
  glm::mat4 model{1.f};
  glm::vec4 colour{1.f};
};

struct DrawBatch {
  std::shared_ptr<const Mesh> mesh{};
  DrawState state{};
  std::vector<DrawInstance> instances{};
};

struct DrawList {
  std::vector<DrawBatch> opaque;
  std::vector<DrawBatch> transparent;  // far to near
  std::vector<DrawInstance> shadows;   // unit discs (radius 0.5 in x and z), colour alpha = strength
  int renderers = 0;                   // items that made it into a batch
};

// The state `material` (nullptr: default look) draws with under a renderer `tint`.
[[nodiscard]] DrawState DrawStateOf(const Material* material, glm::vec4 tint);
// The world matrix a renderer is drawn with: its own, or moved along with the smoothed pose of
// the nearest InterpolatedPose above it (interpolation.h).
[[nodiscard]] glm::mat4 DrawMatrix(const Transform& transform);

// `eye` and `forward` are the drawing camera's; transparent items sort by depth along forward.
[[nodiscard]] DrawList BuildDrawList(const Scene& scene, glm::vec3 eye, glm::vec3 forward);

}  // namespace engine
