// The exact 2D shape tests. Every normal points from the first shape towards the second,
// every point sits halfway between the two surfaces, and ties break the same way each time
// (a centre exactly on another's pushes up, a box's own faces win over equal ones of the
// other), so resting contacts keep their normal from step to step.
#include "engine/physics2d/detail/narrow_phase.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// Shapes closer than this are treated as concentric: the normal is then +y.
constexpr float kTinyDistance = 1e-6f;
// The second box's face becomes the reference only when clearly better, so two boxes
// resting face to face do not swap reference faces on rounding.
constexpr float kReferenceTolerance = 1e-4f;

float Sign(float x) { return x < 0.f ? -1.f : 1.f; }
glm::vec2 Axis(const Shape2D& box, int i) { return i == 0 ? box.axisX : box.axisY; }
float Half(const Shape2D& box, int i) { return i == 0 ? box.half.x : box.half.y; }

void AddPoint(Manifold& m, glm::vec2 point, float separation, float margin) {
  if (separation > margin) return;
  m.points[m.count] = point;
  m.separations[m.count] = separation;
  ++m.count;
}

Manifold CircleCircle(const Shape2D& a, const Shape2D& b, float margin) {
  const glm::vec2 d = b.center - a.center;
  const float distance = glm::length(d);
  const glm::vec2 n = distance > kTinyDistance ? d / distance : glm::vec2(0.f, 1.f);
  Manifold m;
  m.normal = n;
  m.separation = distance - a.radius - b.radius;
  AddPoint(m, a.center + n * (a.radius + 0.5f * m.separation), m.separation, margin);
  return m;
}

// Normal from the box towards the circle.
Manifold BoxCircle(const Shape2D& box, const Shape2D& circle, float margin) {
  const glm::vec2 d = circle.center - box.center;
  const glm::vec2 local{glm::dot(d, box.axisX), glm::dot(d, box.axisY)};
  glm::vec2 surface;  // nearest point of the box's outline
  glm::vec2 n;
  float separation;
  if (std::abs(local.x) > box.half.x || std::abs(local.y) > box.half.y) {
    const glm::vec2 clamped = glm::clamp(local, -box.half, box.half);
    surface = box.center + box.axisX * clamped.x + box.axisY * clamped.y;
    const glm::vec2 out = circle.center - surface;
    const float distance = glm::length(out);
    n = distance > kTinyDistance ? out / distance : box.axisY * Sign(local.y);
    separation = distance - circle.radius;
  } else {  // centre inside: out through the nearest face
    const float depthX = box.half.x - std::abs(local.x);
    const float depthY = box.half.y - std::abs(local.y);
    if (depthX < depthY) {
      n = box.axisX * Sign(local.x);
      surface = box.center + n * box.half.x + box.axisY * local.y;
      separation = -depthX - circle.radius;
    } else {
      n = box.axisY * Sign(local.y);
      surface = box.center + n * box.half.y + box.axisX * local.x;
      separation = -depthY - circle.radius;
    }
  }
  Manifold m;
  m.normal = n;
  m.separation = separation;
  AddPoint(m, surface + n * (0.5f * separation), separation, margin);
  return m;
}

struct Face {
  float separation;
  int axis;
  float sign;  // the face's outward normal is sign * axis, towards the other box
};

// The reference box's face that the other box lies furthest beyond.
Face BestFace(const Shape2D& ref, const Shape2D& other) {
  Face best{-INFINITY, 0, 1.f};
  for (int i = 0; i < 2; ++i) {
    const glm::vec2 axis = Axis(ref, i);
    const float distance = glm::dot(other.center - ref.center, axis);
    const float otherReach =
        other.half.x * std::abs(glm::dot(other.axisX, axis)) + other.half.y * std::abs(glm::dot(other.axisY, axis));
    const float separation = std::abs(distance) - Half(ref, i) - otherReach;
    if (separation > best.separation) best = {separation, i, Sign(distance)};
  }
  return best;
}

// Keeps what lies of segment v0-v1 where dot(n, v) <= offset; false when nothing does.
bool Clip(glm::vec2& v0, glm::vec2& v1, glm::vec2 n, float offset) {
  const float d0 = glm::dot(n, v0) - offset;
  const float d1 = glm::dot(n, v1) - offset;
  if (d0 > 0.f && d1 > 0.f) return false;
  if (d0 > 0.f) v0 = v0 + (v1 - v0) * (d0 / (d0 - d1));
  if (d1 > 0.f) v1 = v1 + (v0 - v1) * (d1 / (d1 - d0));
  return true;
}

Manifold BoxBox(const Shape2D& a, const Shape2D& b, float margin) {
  const Face faceA = BestFace(a, b);
  const Face faceB = BestFace(b, a);
  Manifold m;
  m.separation = std::max(faceA.separation, faceB.separation);
  const bool flip = faceB.separation > faceA.separation + kReferenceTolerance;
  const Shape2D& ref = flip ? b : a;
  const Shape2D& inc = flip ? a : b;
  const Face& face = flip ? faceB : faceA;
  const glm::vec2 n = Axis(ref, face.axis) * face.sign;
  m.normal = flip ? -n : n;
  if (m.separation > margin) return m;

  // The incident edge: the face of the other box turned most against n.
  const float alongX = glm::dot(inc.axisX, n);
  const float alongY = glm::dot(inc.axisY, n);
  glm::vec2 faceCenter;
  glm::vec2 edge;  // half the edge, from its centre to one end
  if (std::abs(alongX) > std::abs(alongY)) {
    faceCenter = inc.center - inc.axisX * (Sign(alongX) * inc.half.x);
    edge = inc.axisY * inc.half.y;
  } else {
    faceCenter = inc.center - inc.axisY * (Sign(alongY) * inc.half.y);
    edge = inc.axisX * inc.half.x;
  }
  glm::vec2 v0 = faceCenter + edge;
  glm::vec2 v1 = faceCenter - edge;
  // Cut to the reference face's width.
  const int side = 1 - face.axis;
  const glm::vec2 t = Axis(ref, side);
  const float middle = glm::dot(t, ref.center);
  if (!Clip(v0, v1, t, middle + Half(ref, side)) || !Clip(v0, v1, -t, -middle + Half(ref, side))) return m;
  const float facePlane = glm::dot(n, ref.center) + Half(ref, face.axis);
  for (const glm::vec2 v : {v0, v1}) {
    const float separation = glm::dot(n, v) - facePlane;
    AddPoint(m, v - n * (0.5f * separation), separation, margin);
  }
  return m;
}

}  // namespace

Shape2D CircleShape(glm::vec2 center, float radius) {
  Shape2D s;
  s.center = center;
  s.radius = radius;
  return s;
}

Shape2D BoxShape(glm::vec2 center, glm::vec2 size, float degrees) {
  const float radians = degrees * kDegToRad;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  Shape2D shape;
  shape.box = true;
  shape.center = center;
  shape.half = size * 0.5f;
  shape.axisX = {c, s};
  shape.axisY = {-s, c};
  return shape;
}

Manifold Collide(const Shape2D& a, const Shape2D& b, float margin) {
  if (!a.box && !b.box) return CircleCircle(a, b, margin);
  if (a.box && b.box) return BoxBox(a, b, margin);
  if (a.box) return BoxCircle(a, b, margin);
  Manifold m = BoxCircle(b, a, margin);
  m.normal = -m.normal;
  return m;
}

}  // namespace engine::detail
