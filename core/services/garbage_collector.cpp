// GarbageCollector: the destroy on contact.
#include "core/services/garbage_collector.h"

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace Kavrin::Core {

// Destroys the whole object that owns the entering collider; when removeTags has entries, one
// matching tag is enough, and an object matching none is left alone.
void GarbageCollector::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (!removeTags.empty() && std::none_of(removeTags.begin(), removeTags.end(),
                                          [&](const std::string& tag) { return object.CompareTag(tag); }))
    return;
  scene().Destroy(object);
}

}  // namespace Kavrin::Core
