// Image: a coloured shape or picture on a UI object, drawn over the object's rect. The shape is
// named (`sprite`): the renderer draws procedural shapes by name ("rounded", "circle",
// "icon_coin"); an empty name is a plain rectangle; "tex:<name>" is the texture registered
// under <name> in engine::Textures(), stretched over the rect and tinted by `color`
// (TextureSprite builds the name). The full list and the looks are engine/render/ui_batch.h.
// Fill cuts the shape for bars and timers. Plain data: layout comes from the object's UIRect,
// drawing from the renderer.
// Left out: slicing, aspect preservation, vertical and 90/180 degree fills.
#pragma once

#include "engine/scene/component.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <utility>

namespace engine {

inline constexpr std::string_view kTextureSpritePrefix = "tex:";

// The sprite that shows the texture registered as `textureName`.
[[nodiscard]] inline std::string TextureSprite(std::string_view textureName) {
  return std::string(kTextureSpritePrefix) + std::string(textureName);
}

enum class ImageFill {
  None,        // the whole shape
  Horizontal,  // from the left edge, fillAmount of the width
  Radial,      // clockwise from 12 o'clock, fillAmount of the full turn
};

class Image final : public Component {
 public:
  Image() = default;
  explicit Image(std::string spriteName, glm::vec4 colour = glm::vec4(1.f))
      : sprite(std::move(spriteName)), color(colour) {}

  std::string sprite;
  glm::vec4 color{1.f};
  ImageFill fillMethod = ImageFill::None;
  float fillAmount = 1.f;  // 0..1, used unless fillMethod is None
  // Whether a finger can hit it; a hit on it stops touches reaching what lies beneath.
  bool raycastTarget = true;
};

}  // namespace engine
