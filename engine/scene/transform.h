// Transform: local position, rotation (quaternion) and scale of one object, its parent and
// ordered children, and the world values derived from them.
//
// Axes: y up, z forward along the track, x to the right. Euler angles are degrees, applied
// z first, then x, then y (so a yaw of 90 turns forward (0,0,1) into right (1,0,0)).
// World matrices are cached and recomputed lazily after a change anywhere above; worldVersion()
// tells a reader whether the matrix it last read can have changed. The inverse is kept too, on
// the transforms asked for it (the parents of objects placed in world space, the smoothed
// player), until the matrix changes.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& gameObject() const { return *owner_; }

  // Local values, relative to the parent.
  [[nodiscard]] glm::vec3 localPosition() const { return localPosition_; }
  [[nodiscard]] glm::quat localRotation() const { return localRotation_; }
  [[nodiscard]] glm::vec3 localScale() const { return localScale_; }
  [[nodiscard]] glm::vec3 localEulerAngles() const;
  void SetLocalPosition(glm::vec3 p);
  void SetLocalRotation(glm::quat q);
  void SetLocalScale(glm::vec3 s);
  void SetLocalEulerAngles(glm::vec3 degrees);

  // World values.
  [[nodiscard]] glm::vec3 position() const;
  [[nodiscard]] glm::quat rotation() const;
  [[nodiscard]] glm::vec3 eulerAngles() const;
  [[nodiscard]] glm::vec3 lossyScale() const;  // product of scales up the chain (no skew)
  void SetPosition(glm::vec3 p);
  void SetRotation(glm::quat q);
  void SetEulerAngles(glm::vec3 degrees);
  void Translate(glm::vec3 worldDelta) { SetPosition(position() + worldDelta); }

  [[nodiscard]] const glm::mat4& localToWorldMatrix() const;
  // Moves on whenever this object or one above it changes pose or parent. Read it right after
  // localToWorldMatrix(), or for a root (no parent) after reading its local values: while it
  // stays the same, so does that matrix (physics skips unmoved colliders this way).
  [[nodiscard]] std::uint64_t worldVersion() const { return version_; }
  [[nodiscard]] const glm::mat4& worldToLocalMatrix() const;
  [[nodiscard]] glm::vec3 TransformPoint(glm::vec3 local) const;
  [[nodiscard]] glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  [[nodiscard]] glm::vec3 TransformDirection(glm::vec3 local) const { return rotation() * local; }
  [[nodiscard]] glm::vec3 InverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }
  [[nodiscard]] glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  [[nodiscard]] glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  [[nodiscard]] glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  // Hierarchy. SetParent with worldPositionStays keeps the world pose (local values are
  // recomputed); without it the local values are kept and the world pose moves.
  [[nodiscard]] Transform* parent() const { return parent_; }
  [[nodiscard]] Transform& root();
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] Transform* GetChild(int index) const;
  [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  // Finds a descendant by name; "a/b" walks one level per part. Inactive children included.
  [[nodiscard]] Transform* Find(std::string_view path) const;

  // Euler helpers shared with the tweens.
  static glm::quat FromEuler(glm::vec3 degrees);
  static glm::vec3 ToEuler(glm::quat q);  // each angle in [0, 360)

 private:
  friend class Scene;
  void MarkDirty();
  void DetachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  mutable bool dirty_ = true;  // a clean transform always has a clean parent
  // Counts clean-to-dirty changes: a change above a clean transform dirties it, so no change
  // reaches the matrix without moving this on.
  std::uint64_t version_ = 0;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  mutable glm::mat4 world_{1.f};
  struct Inverse {
    std::uint64_t version = 0;  // of the world matrix it inverts
    glm::mat4 matrix{1.f};
  };
  mutable std::unique_ptr<Inverse> inverse_;  // made at the first ask
};

}  // namespace engine
