// Label: a line of text on a UI object, placed inside the object's rect by its alignment.
// Plain data; the renderer measures and draws it.
// Left out: rich text, wrapping rules, auto-sizing, font choice (the game has one font).
#pragma once

#include "engine/scene/component.h"

#include <glm/vec4.hpp>

#include <string>
#include <utility>

namespace engine {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Label final : public Component {
 public:
  Label() = default;
  explicit Label(std::string initialText, float size = 48.f) : text(std::move(initialText)), fontSize(size) {}

  std::string text;
  float fontSize = 48.f;  // canvas units
  glm::vec4 color{1.f};
  TextAlign align = TextAlign::Center;
  // Text rarely takes touches: a caption on a button lets them through to the button.
  bool raycastTarget = false;
};

}  // namespace engine
