// Icon rasteriser: a few meshes drawn on the CPU into a small RGBA picture, for the pictures
// the game makes of its own models at start-up (the shop's tiles). One fixed three-quarter view
// (the model turned a little and seen from a little above), orthographic and framed so the model
// sits in the middle and its larger side spans `fill` of the square; a depth buffer; one light
// from the upper left over an ambient that brightens faces turned up; 2 × 2 samples a pixel.
//
//   IconRasteriser raster;                              // one for a batch: it keeps its buffers
//   engine::TextureImage icon = raster.Draw({{.mesh = glyph.get(), .colour = material.color}}, 128);
//
// Views are "front" = −z, the way the game's camera sees models; a model facing +z (the pets)
// asks for a yaw of 180° more. Pixels are straight alpha, rows top to bottom, clear outside.
// Left out: textures, see-through surfaces (alpha is ignored), perspective, cast shadows.
#pragma once

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

#include <glm/glm.hpp>

#include <vector>

namespace art {

struct IconPart {
  const engine::Mesh* mesh = nullptr;
  glm::mat4 place{1.f};   // the mesh's place in the model
  glm::vec4 colour{1.f};  // times the vertex colours: the material's "_Color"
  bool lit = true;        // false: flat and as bright as its colour (a glowing finish)
  float gloss = 0.f;      // 0..1, a highlight as "_Glossiness" gives
};

struct IconView {
  float yawDegrees = 24.f;    // turns the model about y (positive shows its right flank)
  float pitchDegrees = 14.f;  // then tips its top towards the camera
  float fill = 0.84f;
};

class IconRasteriser {
 public:
  // size × size pixels; no parts (or only empty meshes) give a clear picture.
  [[nodiscard]] engine::TextureImage Draw(const std::vector<IconPart>& parts, int size, const IconView& view = {});

 private:
  struct Surface {  // the nearest surface at a sample so far, shaded once every triangle is in
    glm::vec3 normal;
    glm::vec3 colour;
  };
  std::vector<float> depth_;
  std::vector<int> part_;  // -1 where nothing covers the sample
  std::vector<Surface> surface_;
};

}  // namespace art
