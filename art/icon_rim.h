// Icon rim: a ring of one colour behind a picture's silhouette, so a light icon reads on a light
// tile and a dark one on a dark tile. The ring follows the outline at a true (Euclidean)
// distance from the covered pixels, soft over its last pixel.
// Left out: inner outlines between parts, drop shadows.
#pragma once

#include "engine/render/texture.h"

#include <glm/vec4.hpp>

namespace art {

// The shop icons' rim: a deep ink, about three pixels on a 128 px icon.
inline constexpr glm::vec4 kIconRimColour{0.09f, 0.1f, 0.2f, 1.f};
inline constexpr float kIconRimWidth = 0.022f;  // of the icon's side

// `pixels` wide around every pixel the picture covers at least half; straight alpha in and out.
void AddIconRim(engine::TextureImage& image, glm::vec4 colour, float pixels);

}  // namespace art
