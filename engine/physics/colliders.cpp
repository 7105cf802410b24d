// Collider and Rigidbody components: joining and leaving the world's physics with the
// component lifecycle, the shape setters that tell it of a change, the attached-body lookup
// and the interpolated position for drawing.
#include "engine/physics/detail/physics_state.h"
#include "engine/physics/detail/shapes.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/world/world.h"

namespace engine {

// A disabled, inactive or not yet awake body counts as absent: the search goes on upwards.
Rigidbody* detail::FindBody(const Transform& from) {
  for (const Transform* t = &from; t != nullptr; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (detail::TypeTest<Rigidbody>::Is(*c) && static_cast<Rigidbody*>(c.get())->registered())
        return static_cast<Rigidbody*>(c.get());
  return nullptr;
}

// --- Collider ---

Collider::~Collider() {
  if (physics_ != nullptr) physics_->Unregister(*this);
}

void Collider::OnEnable() {
  if (scene().hasWorld()) world().physics.Register(*this);
}

void Collider::OnDisable() {
  if (physics_ != nullptr) physics_->Unregister(*this);
}

void Collider::ShapeChanged() {
  if (physics_ != nullptr) physics_->Touch(slot_);
}

void Collider::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(glm::vec3 center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(glm::vec3 size) {
  size_ = size;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  // Registered: physics keeps the answer and looks again only after a change of parent or a
  // body coming or going in this collider's chain.
  return physics_ != nullptr ? physics_->AttachedBody(slot_) : detail::FindBody(transform());
}

Bounds Collider::bounds() const {
  const detail::Aabb box = detail::BoundsOf(detail::ShapeOf(*this));
  return {box.min, box.max};
}

// --- Rigidbody ---

Rigidbody::~Rigidbody() {
  if (physics_ != nullptr) physics_->Unregister(*this);
}

void Rigidbody::OnEnable() {
  if (scene().hasWorld()) world().physics.Register(*this);
}

void Rigidbody::OnDisable() {
  if (physics_ != nullptr) physics_->Unregister(*this);
}

glm::vec3 Rigidbody::InterpolatedPosition(float alpha) const {
  return glm::mix(previous_, transform().position(), glm::clamp(alpha, 0.f, 1.f));
}

}  // namespace engine
