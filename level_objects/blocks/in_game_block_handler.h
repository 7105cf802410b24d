// InGameBlockHandler: a caged block on the track that projectiles count down. So far only the
// hit projectiles call; its value, cage and release come with the in-game blocks.
#pragma once

#include "engine/scene/component.h"

namespace Kavrin {

class InGameBlockHandler : public engine::Component {
 public:
  // One projectile hit worth `value`; the block's rules come with the in-game blocks.
  void SetValue(int /*value*/) {}
};

}  // namespace Kavrin
