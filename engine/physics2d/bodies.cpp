// Rigidbody2D and HingeJoint2D as components: the body's pose read once from its Transform,
// forces gathered for the next step, waking, and both joining and leaving the world's 2D
// physics with the component lifecycle.
#include "engine/physics2d/physics2d.h"
#include "engine/scene/game_object.h"
#include "engine/world/world.h"

namespace engine {

// --- Rigidbody2D ---

Rigidbody2D::~Rigidbody2D() {
  if (physics_ != nullptr) physics_->Unregister(*this);
}

void Rigidbody2D::Awake() {
  const Transform& t = transform();
  const glm::vec3 euler = t.localEulerAngles();
  position = glm::vec2(t.localPosition());
  rotation = euler.z;
  tilt_ = glm::vec2(euler.x, euler.y);
  writtenPosition_ = position;
  writtenRotation_ = rotation;
  seenType_ = bodyType;
}

void Rigidbody2D::OnEnable() {
  if (scene().hasWorld()) world().physics2d.Register(*this);
}

void Rigidbody2D::OnDisable() {
  if (physics_ != nullptr) physics_->Unregister(*this);
}

// Woken at once, so IsSleeping answers false before the step that applies the push.
void Rigidbody2D::AddTorque(float torque) {
  torque_ += torque;
  WakeUp();
}

void Rigidbody2D::AddForce(glm::vec2 force) {
  force_ += force;
  WakeUp();
}

void Rigidbody2D::WakeUp() {
  sleeping_ = false;
  sleepTime_ = 0.f;
}

// --- HingeJoint2D ---

HingeJoint2D::~HingeJoint2D() {
  if (physics_ != nullptr) physics_->Unregister(*this);
}

void HingeJoint2D::OnEnable() {
  if (scene().hasWorld()) world().physics2d.Register(*this);
}

void HingeJoint2D::OnDisable() {
  if (physics_ != nullptr) physics_->Unregister(*this);
}

}  // namespace engine
