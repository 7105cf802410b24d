// Trail point histories.
#include "engine/render/trails.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {

// Records where each trail's object has been and ages those points out. Each frame TrailSimulation
// moves every active trail's history into a new map after stepping it, and a history either moves
// its loose head point or appends a new one. Ageing runs first, since it may remove the point the
// head is measured from.
void TrailHistory::Step(const TrailRenderer& trail, glm::vec3 position, bool emitting, float deltaSeconds) {
  now_ += std::max(deltaSeconds, 0.f);
  const float keep = std::max(trail.time, 0.f);
  while (!points_.empty() && now_ - points_.front().time > keep) points_.pop_front();
  // The loose branch below reads the second-newest point, so it needs at least two.
  if (points_.size() < 2 || !emitting) headIsLoose_ = false;
  if (!emitting) return;
  if (headIsLoose_) {
    // The head follows the object and is pinned once it is far enough from the point before.
    points_.back() = {position, now_};
    headIsLoose_ = glm::distance(points_[points_.size() - 2].position, position) < trail.minVertexDistance;
    return;
  }
  // A jump of minVertexDistance or more is pinned at once; with 0.05, a step of 0.03 stays loose.
  headIsLoose_ = !points_.empty() && glm::distance(points_.back().position, position) < trail.minVertexDistance;
  points_.push_back({position, now_});
}

float TrailHistory::length() const {
  float total = 0.f;
  for (size_t i = 1; i < points_.size(); ++i) total += glm::distance(points_[i - 1].position, points_[i].position);
  return total;
}

float TrailWidth(const TrailRenderer& trail, float along) {
  const float t = std::clamp(along, 0.f, 1.f);
  return trail.startWidth + (trail.endWidth - trail.startWidth) * t;
}

void TrailSimulation::Step(const Scene& scene, float deltaSeconds) {
  // Histories not carried over, of trails disabled or gone from the scene, are dropped with the
  // old map.
  std::unordered_map<std::uint64_t, TrailHistory> next;
  for (const TrailRenderer* trail : scene.FindObjectsOfType<TrailRenderer>()) {
    if (!trail->isActiveAndEnabled()) continue;
    auto it = histories_.find(trail->serial());
    TrailHistory history = it != histories_.end() ? std::move(it->second) : TrailHistory();
    history.Step(*trail, trail->transform().position(), trail->emitting, deltaSeconds);
    next.emplace(trail->serial(), std::move(history));
  }
  histories_ = std::move(next);  // a hidden trail starts afresh when it shows again
}

}  // namespace engine
