// FinishMultiplierTrigger: the pass, the punch and the pulse.
#include "level_objects/finish/finish_multiplier_trigger.h"

#include "level_objects/finish/finish_system_controller.h"
#include "player/player_controller.h"

#include "engine/physics/physics.h"
#include "engine/world/world.h"

namespace Kavrin::SCRIPTS::MAIN {
namespace {
// The pulse uses this share too: at scale 3 it punches by 0.45.
constexpr float kPunchShare = 0.15f;  // of the current scale
constexpr float kPassPunchSeconds = 0.5f;
constexpr int kPassPunchVibrato = 8;
constexpr float kPulseScale = 3.f;
constexpr float kPulseDelay = 1.f;
constexpr float kPulseSeconds = 1.f;
constexpr int kPulseVibrato = 1;
constexpr float kElasticity = 1.f;
constexpr int kPiecesAddedPerPass = 1;
}  // namespace

void FinishMultiplierTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // The collider goes off first, so one pass cannot add a second piece.
  if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
  world()
      .tweens
      .PunchScale(gameObject(), transform().localScale() * kPunchShare, kPassPunchSeconds, kPassPunchVibrato,
                  kElasticity)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { Pulse(); });

  // One new piece for each piece passed keeps the length of runway ahead of the player steady.
  if (FinishSystemController::Instance != nullptr) FinishSystemController::Instance->CreateBlocks(kPiecesAddedPerPass);

  auto* player = other.gameObject().GetComponentInParent<Scripts::Main::PlayerController>();
  if (player == nullptr) player = Scripts::Main::PlayerController::Instance;
  // Each later pass overwrites this, so at the end of the run it holds the last piece reached.
  // FinishScore climbs from this object to its piece.
  if (player != nullptr) player->lastMultiplier = &gameObject();
}

void FinishMultiplierTrigger::Pulse() {
  // Setting the scale before each punch makes every pulse start from the same size, whatever the
  // last tween left.
  transform().SetLocalScale(glm::vec3(kPulseScale));
  // Each pulse starts the next when it completes, so a cycle lasts about two seconds: one of delay
  // and one of punch.
  world()
      .tweens.PunchScale(gameObject(), glm::vec3(kPulseScale * kPunchShare), kPulseSeconds, kPulseVibrato, kElasticity)
      .SetDelay(kPulseDelay)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { Pulse(); });
}

}  // namespace Kavrin::SCRIPTS::MAIN
