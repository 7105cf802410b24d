// Trails: the point history behind each TrailRenderer — where its object has been over the
// last `time` seconds — and the ribbon those points make. Points are world positions taken
// once a drawn frame (a new one only after the object moved minVertexDistance; the newest
// point always follows the object), dropped when older than the trail's time. While not
// emitting no points are added and the ribbon shrinks away. Visual only: headless runs never
// step it.
//
//   TrailSimulation trails;
//   trails.Step(scene, deltaSeconds);    // after the frame's updates
//   trails.history(serial).points() ...
//
// Left out: corner smoothing, texture modes other than stretching along the length.
#pragma once

#include "engine/render/presentation.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <unordered_map>

namespace engine {

class Scene;

struct TrailPoint {
  glm::vec3 position{0.f};
  float time = 0.f;  // when it was laid, on the history's own clock
};

class TrailHistory {
 public:
  // Advances the clock by `deltaSeconds`, ages out old points, adds `position` when emitting.
  void Step(const TrailRenderer& trail, glm::vec3 position, bool emitting, float deltaSeconds);
  // Oldest first; the last point is the object's latest position while emitting.
  [[nodiscard]] const std::deque<TrailPoint>& points() const { return points_; }
  [[nodiscard]] float now() const { return now_; }
  [[nodiscard]] float length() const;  // along the points, world units

 private:
  std::deque<TrailPoint> points_;
  float now_ = 0.f;
  bool headIsLoose_ = false;  // the newest point tracks the object until it has moved far enough
};

// Width of the ribbon at `along` (0 at the object, 1 at the tail).
[[nodiscard]] float TrailWidth(const TrailRenderer& trail, float along);

class TrailSimulation {
 public:
  void Step(const Scene& scene, float deltaSeconds);
  [[nodiscard]] const std::unordered_map<std::uint64_t, TrailHistory>& histories() const { return histories_; }

 private:
  std::unordered_map<std::uint64_t, TrailHistory> histories_;  // by component serial
};

}  // namespace engine
