// HapticManager: registration, the switch-guarded vibration and the camera-shake sequence.
#include "core/services/haptic_manager.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/services/camera_noise.h"
#include "core/services/player_switches.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/world/world.h"

namespace Kavrin::Core {

void HapticManager::Awake() { CORE::Haptics = this; }

void HapticManager::OnDestroy() { CORE::Unregister(CORE::Haptics, this); }

void HapticManager::Vibrate(engine::HapticPreset preset) {
  if (!VibrationOn()) return;
  if (engine::HapticsDevice* device = Context().haptics) device->Play(preset);
}

void HapticManager::CameraShake(engine::GameObject& playerCamera, float intensity, float duration) {
  // A running shake stops where it is; the new one takes over the gain.
  world().sequences.Stop(cameraShake);
  CameraNoise* found = playerCamera.GetComponentInChildren<CameraNoise>(/*includeInactive=*/true);
  if (found == nullptr) {
    engine::LogWarn("CAMERA_NOISE_MISSING", "camera '" + playerCamera.name() + "' has no CameraNoise; no shake");
    return;
  }
  // Gain up, wait, gain down. The camera may die with the scene before the wait ends.
  const engine::Ref<CameraNoise> noise = found;
  cameraShake = world().sequences.Start(*this, engine::Steps()
                                                   .Do([noise, intensity] {
                                                     if (CameraNoise* n = noise.get()) n->amplitudeGain = intensity;
                                                   })
                                                   .Wait(duration)
                                                   .Do([noise] {
                                                     if (CameraNoise* n = noise.get()) n->amplitudeGain = 0.f;
                                                   }));
}

}  // namespace Kavrin::Core
