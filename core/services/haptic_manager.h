// HapticManager: the scene's haptics player, reached as CORE::Haptics. Vibrate obeys the
// player's vibration switch (GameData::Vibration); CameraShake shakes the virtual follow
// camera for a while through its CameraNoise.
// Left out: throttling of hit vibrations (callers keep their Vibration_Rate timers).
#pragma once

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"
#include "engine/services/haptics.h"

namespace engine {
class GameObject;
}

namespace Kavrin::Core {

class HapticManager : public engine::Component {
 public:
  using HapticTypes = engine::HapticPreset;

  engine::SequenceHandle cameraShake;  // the running shake, if any

  void Awake() override;
  void OnDestroy() override;

  // Plays the preset on the device when vibration is on.
  void Vibrate(engine::HapticPreset preset);
  // Sets the noise gain of the camera's CameraNoise (on it or below it) to `intensity`, then
  // back to 0 after `duration` seconds of scaled time. A new shake stops the running one first,
  // so the gain drops only at the end of the newest. No CameraNoise: CAMERA_NOISE_MISSING.
  void CameraShake(engine::GameObject& playerCamera, float intensity, float duration);
};

}  // namespace Kavrin::Core
