// Collider2D as a component: joining and leaving the world's 2D physics with the component
// lifecycle, and the body it belongs to.
#include "engine/physics2d/physics2d.h"
#include "engine/scene/game_object.h"
#include "engine/world/world.h"

namespace engine {

Collider2D::~Collider2D() {
  if (physics_ != nullptr) physics_->Unregister(*this);
}

void Collider2D::OnEnable() {
  if (scene().hasWorld()) world().physics2d.Register(*this);
}

void Collider2D::OnDisable() {
  if (physics_ != nullptr) physics_->Unregister(*this);
}

// A body that is disabled, inactive, not yet awake or being destroyed counts as absent: the
// search goes on upwards.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (const Transform* t = &transform(); t != nullptr; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (detail::TypeTest<Rigidbody2D>::Is(*c)) {
        auto* body = static_cast<Rigidbody2D*>(c.get());
        if (body->registered() && body->isActiveAndEnabled() && !body->gameObject().destroyed()) return body;
      }
  return nullptr;
}

}  // namespace engine
