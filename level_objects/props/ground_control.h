// GroundControl: a stretch of ground whose texture repeats once every 9 units of its length
// (its local z scale), so long and short grounds show the same pattern size. It gives its
// renderer a private material copy when the scene starts; other grounds keep theirs.
// Leaves out the texture's width: the tiling across is 0, as the ground textures are stripes
// along the track.
#pragma once

#include "engine/scene/component.h"

namespace Kavrin {

class GroundControl : public engine::Component {
 public:
  static constexpr float kUnitsPerTile = 9.f;

  void Start() override;
};

}  // namespace Kavrin
