/*
 * Finds a score by climbing from the last trigger passed to its piece, then stepping down to the
 * block that holds the index. A step that finds nothing ends the search with 0.
 */
#include "level_objects/finish/finish_score.h"

#include "level_objects/finish/block_handler.h"
#include "level_objects/finish/combo_block_handler.h"
#include "level_objects/finish/gate_level_end_handler.h"

#include "engine/core/log.h"

namespace Kavrin::SCRIPTS::MAIN {
namespace {

constexpr int kScoreWithoutBlock = 0;

}  // namespace

int FinishScore(const engine::GameObject* lastMultiplier) {
  if (lastMultiplier == nullptr) return kScoreWithoutBlock;
  // Gate stages are ruled out first, so their lack of a block is not logged as a template mistake.
  if (lastMultiplier->GetComponentInParent<GateLevelEndHandler>() != nullptr) return kScoreWithoutBlock;
  const auto* piece = lastMultiplier->GetComponentInParent<ComboBlockHandler>();
  const engine::Transform* first = piece != nullptr ? piece->transform().GetChild(0) : nullptr;
  const auto* block = first != nullptr ? first->gameObject().GetComponent<BlockHandler>() : nullptr;
  if (block == nullptr) {
    engine::LogWarn("FINISH_SCORE_NO_BLOCK", "the last finish multiplier '" + lastMultiplier->name() +
                                                 "' is not inside a combo piece with a block; Score is 0");
    return kScoreWithoutBlock;
  }
  // Block index 0 scores 1, which keeps 0 for runs with no block.
  return 1 + block->blockIndex;
}

}  // namespace Kavrin::SCRIPTS::MAIN
