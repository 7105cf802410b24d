// ComboBlockHandler: the root of one combo finish piece — a row of three value blocks under a
// multiplier label "X{n}", or, every few pieces when club gates are on, a club gate instead.
// Template layout: children 0, 1 and 2 are the blocks (child 0 carries the BlockHandler that
// the level end reads), child 3 holds the club gate and starts hidden; the edges, the label,
// the high-score marker and the pass trigger (FinishMultiplierTrigger) come after them.
// Leaves out choosing values: FinishSystemController hands each piece its index and value.
#pragma once

#include "level_objects/finish/block_handler.h"
#include "level_objects/finish/color_gradient.h"

#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/scene/scene.h"

namespace Kavrin::Scripts::Main {
class MultiplierGateController;
}

namespace Kavrin::SCRIPTS::MAIN {

class ComboBlockHandler : public engine::Component {
 public:
  ColorGradient edgeColorGradient;  // key (block index mod 8) colours the edges
  engine::Ref<BlockHandler> leftBlock;
  engine::Ref<BlockHandler> middleBlock;
  engine::Ref<BlockHandler> rightBlock;
  engine::Ref<Scripts::Main::MultiplierGateController> multiplierGateController;  // the club gate
  engine::Ref<engine::MeshRenderer> leftEdgeMR;
  engine::Ref<engine::MeshRenderer> rightEdgeMR;
  engine::ObjectRef highScoreTable;  // marker of the best piece reached, tagged "HighScoreTable"
  engine::Ref<engine::TextMesh> myMultiplierText;

  void SetBlockProperties(int blockIndex, int blockValue, int gateValueIndex);

  // Whether the piece at `blockIndex` is a club gate under the current remote settings.
  [[nodiscard]] static bool IsClubGate(int blockIndex);
};

}  // namespace Kavrin::SCRIPTS::MAIN
