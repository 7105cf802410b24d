// BlockHandler: one value block of the finish runway. So far only the block index the level
// end reads; values, money stacks, shaking and the high-score marker come with the finish.
#pragma once

#include "engine/scene/component.h"

namespace Kavrin::SCRIPTS::MAIN {

class BlockHandler : public engine::Component {
 public:
  int blockIndex = 0;  // position of its piece along the runway, from 0
};

}  // namespace Kavrin::SCRIPTS::MAIN
