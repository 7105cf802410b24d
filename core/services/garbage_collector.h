// GarbageCollector: a trigger volume (below or behind the track) that destroys every object
// whose collider enters it — projectiles and props that fell off, left-behind level pieces.
// `removeTags`, when not empty, limits it to colliders with one of those tags: the volume that
// follows the player removes what it has passed (enemies, shots, gates) and leaves the track,
// the finish runway and its floor standing.
// Left out: pooling; pooled objects are despawned by their own timers before they get here.
#pragma once

#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace Kavrin::Core {

class GarbageCollector : public engine::Component {
 public:
  std::vector<std::string> removeTags;  // empty: every collider

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Kavrin::Core
