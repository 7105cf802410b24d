// Shapes in the 2D world and the exact tests between them: circle / circle, box / circle
// (closest point, or the shallowest face when the centre is inside) and box / box
// (separating axes, then the incident edge clipped against the reference face, up to two
// points). Shared by the contact solver, the trigger pass and the narrow-phase tests.
#pragma once

#include <glm/glm.hpp>

namespace engine::detail {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.295779513082323f;

inline float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
inline glm::vec2 Cross(float w, glm::vec2 r) { return {-w * r.y, w * r.x}; }  // ω × r
inline glm::vec2 Rotate(glm::vec2 v, float cosine, float sine) {
  return {cosine * v.x - sine * v.y, sine * v.x + cosine * v.y};
}

struct Shape2D {
  bool box = false;
  glm::vec2 center{0.f};
  float radius = 0.f;   // circle
  glm::vec2 half{0.f};  // box half sides, along axisX and axisY
  glm::vec2 axisX{1.f, 0.f};
  glm::vec2 axisY{0.f, 1.f};

  [[nodiscard]] float reach() const { return box ? glm::length(half) : radius; }  // bounding circle
};

// Circle at `center` of `radius`; box of full `size` turned by `degrees`.
Shape2D CircleShape(glm::vec2 center, float radius);
Shape2D BoxShape(glm::vec2 center, glm::vec2 size, float degrees);

struct Manifold {
  glm::vec2 normal{0.f, 1.f};  // unit, from a towards b
  float separation = 0.f;      // < 0: overlapping by that much
  int count = 0;               // points within the margin
  glm::vec2 points[2];         // halfway between the two surfaces
  float separations[2] = {0.f, 0.f};
};

// `separation` is always filled (exact for circles; for boxes the separating-axis distance,
// exact whenever they overlap); points come only when they lie within `margin`.
Manifold Collide(const Shape2D& a, const Shape2D& b, float margin);

}  // namespace engine::detail
