// GarbageCollector: a trigger volume (below or behind the track) that destroys every object
// whose collider enters it — projectiles and props that fell off, left-behind level pieces.
// Left out: pooling; pooled objects are despawned by their own timers before they get here.
#pragma once

#include "engine/scene/component.h"

namespace Kavrin::Core {

class GarbageCollector : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Kavrin::Core
