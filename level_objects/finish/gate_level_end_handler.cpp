// GateLevelEndHandler: setting up one gate stage — door, colours, labels and money.
#include "level_objects/finish/gate_level_end_handler.h"

#include "level_objects/finish/block_handler.h"
#include "level_objects/finish/gate_handler.h"

#include "engine/world/world.h"

#include <array>

namespace Kavrin::SCRIPTS::MAIN {
namespace {
constexpr int kGradientKeys = 8;
constexpr float kAreaAlpha = 0.4f;  // the ground area lets the track show through
constexpr float kMoneyLayerHeight = 0.15f;
constexpr float kMoneyTurnDegrees = 10.f;
constexpr float kMoneyTurnSeconds = 0.1f;
}  // namespace

void GateLevelEndHandler::SetBlockProperties(int blockIndex, int blockValue) {
  if (engine::TextMesh* text = myMultiplierText.get()) text->text.clear();

  // Index 3 shows the right door and index 4 the left. The other pivot is not touched and stays
  // hidden as the template has it.
  engine::GameObject* door = (blockIndex % 2 == 1 ? gatePivotRight : gatePivotLeft).get();
  if (door != nullptr) {
    door->SetActive(true);
    // The door gets the same number that is written on the gate labels below, so what the player
    // reads is what the door asks for.
    if (auto* handler = door->GetComponentInChildren<GateHandler>(true)) handler->myValue = blockValue;
  }

  const glm::vec4 c = groundColorGradient.Key(blockIndex % kGradientKeys);
  // The area takes only the key's red, green and blue; the gate parts below keep the key's own
  // alpha as well.
  if (engine::MeshRenderer* area = myAreaSprite.get()) area->tint = glm::vec4(c.r, c.g, c.b, kAreaAlpha);
  for (engine::MeshRenderer* r : {gateSide.get(), gateSide2.get(), gateRenderer.get(), gateRenderer2.get()})
    if (r != nullptr) r->tint = c;

  for (engine::TextMesh* text : {gateText.get(), gateText2.get()})
    if (text != nullptr) text->text = std::to_string(blockValue);

  // Money comes last because this return, and the one in the loop, would otherwise skip the door,
  // colours or labels.
  if (moneyPrefab.empty()) return;
  const std::array<engine::GameObject*, 3> containers{myMoneyContainer1.get(), myMoneyContainer2.get(),
                                                      myMoneyContainer3.get()};
  // This count is per container: a result of 4 gives four layers, or 12 money objects when all
  // three containers are set.
  const int pieces = BlockHandler::MoneyPiecesFor(blockIndex);
  for (int i = 0; i < pieces; ++i) {
    for (engine::GameObject* container : containers) {
      if (container == nullptr) continue;
      engine::GameObject* money = scene().Instantiate(moneyPrefab, &container->transform());
      if (money == nullptr) return;  // unknown template, already logged
      // Heights are local to the container, so layer 0 lies at its origin and layer 3 at 0.45.
      money->transform().SetLocalPosition({0.f, kMoneyLayerHeight * static_cast<float>(i), 0.f});
      // Every other layer is turned a little, so the stack looks piled by hand.
      if (i % 2 == 0) world().tweens.LocalRotate(*money, {0.f, kMoneyTurnDegrees, 0.f}, kMoneyTurnSeconds);
    }
  }
}

}  // namespace Kavrin::SCRIPTS::MAIN
