// GateHandler: opening a gate-stage door.
#include "level_objects/finish/gate_handler.h"

#include "core/CORE.h"
#include "core/services/haptic_manager.h"

#include "engine/physics/physics.h"
#include "engine/world/world.h"

namespace Kavrin::SCRIPTS::MAIN {
namespace {
constexpr float kOpenSeconds = 0.2f;
}

void GateHandler::OpenGate() {
  // With the collider off before the swing starts, the turning door cannot be touched again.
  if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
  world().tweens.LocalRotate(gameObject(), {0.f, targetYRot, 0.f}, kOpenSeconds);
  // Without a haptic manager the door still opens, just without the vibration.
  if (Core::CORE::Haptics != nullptr) Core::CORE::Haptics->Vibrate(engine::HapticPreset::MediumImpact);
}

}  // namespace Kavrin::SCRIPTS::MAIN
