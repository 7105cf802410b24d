// Extrusion of flat outlines into solid meshes: the glyphs' front face (facing −z, where the
// camera and the player look from), back face, side walls with smooth normals across gentle
// corners and sharp ones across hard corners, and a small bevel round the front face.
// Vertex colours carry a soft top-to-bottom gradient; materials tint it.
// Left out: back bevels, UVs, level of detail.
#pragma once

#include "art/triangulate.h"

#include "engine/render/mesh.h"

#include <glm/vec4.hpp>

#include <vector>

namespace art {

struct ExtrudeStyle {
  float depth = 0.14f;
  float bevel = 0.009f;                             // inset and depth of the front bevel; 0 = none
  float smoothAngleDegrees = 40.f;                  // corners gentler than this share one normal
  glm::vec4 topColour{1.f};                         // vertex colour at the outline's top …
  glm::vec4 bottomColour{0.86f, 0.86f, 0.9f, 1.f};  // … and at its foot
  float sideShade = 0.82f;                          // side walls a little darker, so edges read under flat light
};

// Contours in mesh units (x right, y up), any orientation, holes found by nesting.
[[nodiscard]] engine::Mesh Extrude(const std::vector<Contour>& contours, const ExtrudeStyle& style = {});

}  // namespace art
