// GateLevelEndHandler: the root of one gate-stage finish piece — a coloured ground area with a
// door on one side (left for even block indices, right for odd ones) that opens for a value of
// at least the piece's value, and three money stacks.
// Template layout: both door pivots start hidden; each holds a GateHandler.
// Leaves out the pass trigger's work (FinishMultiplierTrigger, when the template has one).
#pragma once

#include "level_objects/finish/color_gradient.h"

#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/scene/scene.h"

#include <string>

namespace Kavrin::SCRIPTS::MAIN {

class GateLevelEndHandler : public engine::Component {
 public:
  ColorGradient groundColorGradient;  // key (block index mod 8) colours the piece
  std::string moneyPrefab;
  engine::Ref<engine::MeshRenderer> myAreaSprite;  // the ground area
  engine::Ref<engine::TextMesh> myMultiplierText;
  engine::ObjectRef gatePivotRight;
  engine::ObjectRef gatePivotLeft;
  engine::Ref<engine::MeshRenderer> gateSide;
  engine::Ref<engine::MeshRenderer> gateRenderer;
  engine::Ref<engine::MeshRenderer> gateSide2;
  engine::Ref<engine::MeshRenderer> gateRenderer2;
  engine::Ref<engine::TextMesh> gateText;
  engine::Ref<engine::TextMesh> gateText2;
  engine::ObjectRef myMoneyContainer1;
  engine::ObjectRef myMoneyContainer2;
  engine::ObjectRef myMoneyContainer3;

  void SetBlockProperties(int blockIndex, int blockValue);
};

}  // namespace Kavrin::SCRIPTS::MAIN
