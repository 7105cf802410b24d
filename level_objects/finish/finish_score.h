// The Score a won level reports: 1 + the block index of the finish piece the number reached last.
// The piece is the ComboBlockHandler on `lastMultiplier` (the last finish trigger passed) or its
// nearest parent, its block the BlockHandler on the piece's first child. No trigger passed, or a
// gate stage's (whose pieces carry no block), scores 0; a combo trigger outside such a piece
// scores 0 too and logs FINISH_SCORE_NO_BLOCK, a mistake in the finish's template.
#pragma once

#include "engine/scene/scene.h"

namespace Kavrin::SCRIPTS::MAIN {

[[nodiscard]] int FinishScore(const engine::GameObject* lastMultiplier);

}  // namespace Kavrin::SCRIPTS::MAIN
