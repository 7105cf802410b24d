// LevelProgress: the player's z between the run's start and the finish line's.
#include "ui/level_progress.h"

#include "player/player_controller.h"

#include "engine/scene/scene.h"

#include <algorithm>
#include <vector>

namespace Kavrin::Core {
namespace {

constexpr const char* kFinishTag = "Finish";
// A finish line closer than this to the start is no level to measure.
constexpr float kShortestLevel = 1.f;

}  // namespace

std::optional<float> PlayerTrackPosition() {
  const Scripts::Main::PlayerController* player = Scripts::Main::PlayerController::Instance;
  if (player == nullptr) return std::nullopt;
  return player->transform().position().z;
}

std::optional<float> LevelProgress(const engine::Scene& scene, float startZ) {
  const std::optional<float> at = PlayerTrackPosition();
  if (!at) return std::nullopt;
  // Asked every frame by the bar: the list is kept so the ask allocates nothing.
  static std::vector<engine::GameObject*> finishes;
  scene.FindGameObjectsWithTag(kFinishTag, finishes);
  for (const engine::GameObject* finish : finishes) {
    if (!finish->activeInHierarchy()) continue;
    const float length = finish->transform().position().z - startZ;
    if (length < kShortestLevel) continue;
    return std::clamp((*at - startZ) / length, 0.f, 1.f);
  }
  return std::nullopt;
}

}  // namespace Kavrin::Core
