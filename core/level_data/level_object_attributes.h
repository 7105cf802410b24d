// LevelObjectAttributes: hints an authoring tool reads from a level object template (whether
// it can be picked, its footprint in track tiles, its height). Nothing reads it during play.
#pragma once

#include "engine/scene/component.h"

#include <glm/vec2.hpp>

namespace Kavrin::Tools::LevelEditor::Independent {

class LevelObjectAttributes : public engine::Component {
 public:
  bool selectable = true;
  glm::vec2 Tile{1.f, 1.f};
  float Height = 1.f;
};

}  // namespace Kavrin::Tools::LevelEditor::Independent
