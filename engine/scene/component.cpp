// Component basics: owner access, the enabled flag, and the numbering of component types.
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <atomic>

namespace engine {

namespace detail {
// Numbers follow the order of first use: the first type asked for gets 0, the next 1. The atomic
// keeps two types numbered on different threads from sharing a slot.
int NextComponentTypeSlot() {
  static std::atomic<int> next{0};
  return next.fetch_add(1);
}
}  // namespace detail

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
World& Component::world() const { return owner_->scene().world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake, once destroyed or under an inactive object, only the flag changes and the scene
  // is not told.
  if (!awake_ || destroyed_ || !owner_->activeInHierarchy()) return;
  if (enabled)
    owner_->scene().EnableComponent(*this);
  else
    owner_->scene().DisableComponent(*this);
}

}  // namespace engine
