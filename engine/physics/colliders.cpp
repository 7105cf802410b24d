// Collider and Rigidbody components: joining and leaving the world's physics with the
// component lifecycle, the attached-body lookup (cached, since the step asks for it for every
// collider) and the interpolated position for drawing.
#include "engine/physics/detail/shapes.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/world/world.h"

namespace engine {
namespace {

// A disabled, inactive or not yet awake body counts as absent: the search goes on upwards.
Rigidbody* FindBody(const Transform& from) {
  for (const Transform* t = &from; t != nullptr; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (detail::TypeTest<Rigidbody>::Is(*c) && static_cast<Rigidbody*>(c.get())->registered())
        return static_cast<Rigidbody*>(c.get());
  return nullptr;
}

}  // namespace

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

Rigidbody* Collider::attachedRigidbody() const {
  if (physics_ == nullptr) return FindBody(transform());
  // The answer can change only when the parent chain changes or a body comes or goes on it.
  const std::uint64_t hierarchy = physics_->world_.scene.hierarchyVersion();
  const std::uint64_t bodies = physics_->bodyEpoch_;
  if (seenHierarchy_ == hierarchy && seenBodies_ == bodies) return body_;
  seenHierarchy_ = hierarchy;
  seenBodies_ = bodies;
  if (chainLength_ >= 0) {
    std::uint64_t sum = gameObject().bodyStamp_;
    const Transform* t = transform().parent();
    int i = 0;
    while (t != nullptr && i < chainLength_ && chain_[static_cast<size_t>(i)] == t) {
      sum += t->gameObject().bodyStamp_;
      t = t->parent();
      ++i;
    }
    if (t == nullptr && i == chainLength_ && sum == stampSum_) return body_;
  }
  body_ = FindBody(transform());
  stampSum_ = gameObject().bodyStamp_;
  chainLength_ = 0;
  for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
    if (chainLength_ == kChainCache) {
      chainLength_ = -1;
      break;
    }
    chain_[static_cast<size_t>(chainLength_++)] = t;
    stampSum_ += t->gameObject().bodyStamp_;
  }
  return body_;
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
