// ColorGradient: the colour keys of a gradient, as the finish pieces use them — one key per
// piece, chosen by the piece's block index. Only the keys are kept; the finish never blends.
// A key index past the last key reads the last key (FINISH_GRADIENT_SHORT), no keys read white.
#pragma once

#include <glm/vec4.hpp>

#include <vector>

namespace Kavrin::SCRIPTS::MAIN {

struct ColorGradient {
  std::vector<glm::vec4> colorKeys;

  [[nodiscard]] glm::vec4 Key(int index) const;
};

}  // namespace Kavrin::SCRIPTS::MAIN
