#include "engine/scene/transform.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Bit for bit, so a zero of the other sign is a change (it can reach a matrix's signs).
template <class V>
bool SameBits(const V& a, const V& b) {
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

float WrapDegrees(float d) {
  float w = std::fmod(d, 360.f);
  if (w < 0.f) w += 360.f;
  if (w >= 360.f) w -= 360.f;
  return w;
}

}  // namespace

glm::quat Transform::FromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(glm::quat q) {
  // R = Ry * Rx * Rz; glm matrices are column-major, so R(row, col) = m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float r12 = m[2][1];
  const float sx = std::clamp(-r12, -1.f, 1.f);
  float x = std::asin(sx);
  float y;
  float z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold z into y
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }

void Transform::SetLocalPosition(glm::vec3 p) {
  if (SameBits(localPosition_, p)) return;  // nothing below moves: no matrices to redo
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(glm::quat q) {
  q = glm::normalize(q);
  if (SameBits(localRotation_, q)) return;
  localRotation_ = q;
  MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 s) {
  if (SameBits(localScale_, s)) return;
  localScale_ = s;
  MarkDirty();
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

const glm::mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    // translate * rotate * scale written out: the same numbers without two full matrix products.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    glm::mat4 local;
    local[0] = glm::vec4(r[0] * localScale_.x, 0.f);
    local[1] = glm::vec4(r[1] * localScale_.y, 0.f);
    local[2] = glm::vec4(r[2] * localScale_.z, 0.f);
    local[3] = glm::vec4(localPosition_, 1.f);
    world_ = parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
  const glm::mat4& world = localToWorldMatrix();  // clean now: a later change moves version_ on
  if (inverse_ == nullptr) {
    inverse_ = std::make_unique<Inverse>();
  } else if (inverse_->version == version_) {
    return inverse_->matrix;
  }
  inverse_->matrix = glm::inverse(world);
  inverse_->version = version_;
  return inverse_->matrix;
}

// A root's world position is its local one (the matrix's last column holds it as it is).
glm::vec3 Transform::position() const {
  return parent_ == nullptr ? localPosition_ : glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const {
  return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }

glm::vec3 Transform::lossyScale() const {
  return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(glm::vec3 p) {
  SetLocalPosition(parent_ != nullptr ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.f)) : p);
}

void Transform::SetRotation(glm::quat q) {
  SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.f));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

void Transform::DetachFromParent() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  ENGINE_ASSERT(newParent == nullptr || !newParent->IsChildOf(*this), "SetParent would make a cycle");
  // The world pose is read only when it is to be kept (a pooled instance moves on every use).
  glm::vec3 worldPos{0.f};
  glm::quat worldRot{1.f, 0.f, 0.f, 0.f};
  glm::vec3 worldScale{1.f};
  if (worldPositionStays) {
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }
  DetachFromParent();
  parent_ = newParent;
  owner_->scene().TellPhysicsSubtree(*this);  // attached bodies below may differ now
  if (newParent != nullptr) newParent->children_.push_back(this);
  if (worldPositionStays) {
    localPosition_ =
        newParent != nullptr ? glm::vec3(newParent->worldToLocalMatrix() * glm::vec4(worldPos, 1.f)) : worldPos;
    localRotation_ = newParent != nullptr ? glm::normalize(glm::inverse(newParent->rotation()) * worldRot) : worldRot;
    const glm::vec3 parentScale = newParent != nullptr ? newParent->lossyScale() : glm::vec3(1.f);
    for (int i = 0; i < 3; ++i) localScale_[i] = parentScale[i] != 0.f ? worldScale[i] / parentScale[i] : 0.f;
  }
  MarkDirty();
  owner_->RefreshActiveInHierarchy();
}

Transform* Transform::GetChild(int index) const {
  ENGINE_ASSERT(index >= 0 && index < childCount(), "child index out of range");
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return child;
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Transform::MarkDirty() {
  if (dirty_) {  // a dirty transform already has dirty descendants
    // A root counts every change: physics reads a moving root's pose from its local values
    // without making its matrix.
    if (parent_ == nullptr) ++version_;
    return;
  }
  dirty_ = true;
  ++version_;
  if (owner_->staticColliders_ != 0) owner_->scene().TellPhysics(*owner_);
  for (Transform* child : children_) child->MarkDirty();
}

}  // namespace engine
