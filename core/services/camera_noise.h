// CameraNoise: the noise part of the virtual follow camera — how strongly (amplitudeGain)
// and how fast (frequencyGain) the camera wobbles around the pose it follows. The camera
// shake of HapticManager drives amplitudeGain; the camera rig reads both each frame.
// Left out: the noise profile itself (the rig's choice).
#pragma once

#include "engine/scene/component.h"

namespace Kavrin::Core {

class CameraNoise : public engine::Component {
 public:
  float amplitudeGain = 0.f;  // 0 = still
  float frequencyGain = 1.f;
};

}  // namespace Kavrin::Core
