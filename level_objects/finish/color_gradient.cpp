// ColorGradient: reading a key with a safe fallback for short templates.
#include "level_objects/finish/color_gradient.h"

#include "engine/core/log.h"

#include <string>

namespace Kavrin::SCRIPTS::MAIN {

glm::vec4 ColorGradient::Key(int index) const {
  if (colorKeys.empty()) return glm::vec4(1.f);
  if (index >= 0 && index < static_cast<int>(colorKeys.size())) return colorKeys[static_cast<std::size_t>(index)];
  engine::LogWarn("FINISH_GRADIENT_SHORT", "colour key " + std::to_string(index) + " of a gradient with " +
                                               std::to_string(colorKeys.size()) + " keys; the last key is used");
  return colorKeys.back();
}

}  // namespace Kavrin::SCRIPTS::MAIN
