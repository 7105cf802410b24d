// ComboBlockHandler: setting up one combo piece as a block row or a club gate.
#include "level_objects/finish/combo_block_handler.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/level_rules.h"
#include "core/settings_keys.h"
#include "level_objects/gates/multiplier_gate_controller.h"

#include "engine/store/store.h"
#include "engine/world/world.h"

#include <array>

namespace Kavrin::SCRIPTS::MAIN {
namespace {

constexpr int kGradientKeys = 8;
constexpr float kEdgeGrowSeconds = 0.1f;
constexpr int kClubGateChild = 3;
constexpr int kBlockChildren = 3;

}  // namespace

bool ComboBlockHandler::IsClubGate(int blockIndex) {
  const Core::GameData* data = Core::CORE::Data;
  if (data == nullptr) return false;
  // The rate is matched against the piece number counted from 1, the same number the "X" label
  // shows, so block index 4 is tested as 5.
  return data->LevelEndBlock_Gate_Status() && Core::MatchesLevelRate(data->LevelEnd_Gate_Rate(), blockIndex + 1);
}

void ComboBlockHandler::SetBlockProperties(int blockIndex, int blockValue, int gateValueIndex) {
  namespace Keys = Core::Keys;
  const int best = Core::Context().store->GetInt(Keys::HighScoreTableBlock, Keys::HighScoreTableBlockDefault);
  // The marker is only switched on here, and before the gate test below, so a club gate at the
  // best index gets it too.
  if (blockIndex == best)
    if (engine::GameObject* marker = highScoreTable.get()) marker->SetActive(true);

  if (engine::TextMesh* text = myMultiplierText.get()) text->text = "X" + std::to_string(blockIndex + 1);

  // The keys repeat every eight pieces: block index 11 reads key 3, as index 3 does.
  const glm::vec4 edgeColour = edgeColorGradient.Key(blockIndex % kGradientKeys);
  const Core::GameData* data = Core::CORE::Data;
  // FinishSystemController takes the spacing of the pieces from the same rate with the same
  // fallback, so edge length and spacing change together.
  const float edgeLength =
      data != nullptr ? data->LevelEndBlock_Rate() : Core::Remote::Read(Core::Remote::LevelEndBlock_Rate);
  for (engine::MeshRenderer* edge : {leftEdgeMR.get(), rightEdgeMR.get()}) {
    if (edge == nullptr) continue;
    edge->tint = edgeColour;
    const glm::vec3 s = edge->transform().localScale();
    world().tweens.Scale(edge->gameObject(), glm::vec3(s.x, s.y, edgeLength), kEdgeGrowSeconds);
  }

  if (IsClubGate(blockIndex)) {
    engine::Transform& t = transform();
    // Children 0 to 2 go off and child 3 goes on. Children from 4 up, such as the edges and the
    // label, are left alone.
    for (int i = 0; i < t.childCount(); ++i)
      if (i < kBlockChildren || i == kClubGateChild) t.GetChild(i)->gameObject().SetActive(i == kClubGateChild);
    if (Scripts::Main::MultiplierGateController* gate = multiplierGateController.get()) {
      // On a club gate, `blockValue` carries the gate value. It has to be stored before
      // SetValueText, which builds the label and picks the panel colour from it: 500 gives ">
      // 500$".
      gate->finishGateValue() = static_cast<float>(blockValue);
      gate->checkPointIndex = blockIndex;
      gate->gateValueIndex = gateValueIndex;
      gate->SetValueText();
    }
    return;
  }

  for (BlockHandler* block : {leftBlock.get(), middleBlock.get(), rightBlock.get()}) {
    if (block == nullptr) continue;
    // FinishScore later reads this index from the block on the piece's first child.
    block->blockIndex = blockIndex;
    block->myValue = blockValue;
    block->SetProps();
  }
}

}  // namespace Kavrin::SCRIPTS::MAIN
