// GarbageCollector: the destroy on contact.
#include "core/services/garbage_collector.h"

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

namespace Kavrin::Core {

void GarbageCollector::OnTriggerEnter(engine::Collider& other) { scene().Destroy(other.gameObject()); }

}  // namespace Kavrin::Core
