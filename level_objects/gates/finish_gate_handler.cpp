// FinishGateHandler: building the three money stacks and playing the confetti.
#include "level_objects/gates/finish_gate_handler.h"

#include <array>

namespace Kavrin::Scripts::Main {
namespace {
// With all three containers set, this makes 18 money pieces.
constexpr int kStackLayers = 6;
constexpr float kLayerHeight = 0.12f;
}  // namespace

void FinishGateHandler::Start() {
  // Without a money template no stacks are built, but PlayParticle still works.
  if (moneyPrefab.empty()) return;
  const std::array<engine::GameObject*, 3> containers{myMoneyContainer1.get(), myMoneyContainer2.get(),
                                                      myMoneyContainer3.get()};
  // This is only a starting position for the new piece; the local position set below replaces it.
  const glm::vec3 at = transform().position();
  const glm::quat identity(1.f, 0.f, 0.f, 0.f);
  for (int i = 0; i < kStackLayers; ++i) {
    for (engine::GameObject* container : containers) {
      if (container == nullptr) continue;
      engine::GameObject* money = scene().Instantiate(moneyPrefab, at, identity, &container->transform());
      if (money == nullptr) return;  // unknown template, already logged
      // Layers rise from the container's origin, the sixth lying at 0.6.
      money->transform().SetLocalPosition({0.f, kLayerHeight * static_cast<float>(i), 0.f});
    }
  }
}

void FinishGateHandler::PlayParticle() {
  // Nothing in this class switches the confetti off again, so a second call finds it already
  // active.
  if (engine::GameObject* c = confetti1.get()) c->SetActive(true);
  if (engine::GameObject* c = confetti2.get()) c->SetActive(true);
}

}  // namespace Kavrin::Scripts::Main
