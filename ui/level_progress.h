// LevelProgress: how far along the level the player is, 0 where the run began and 1 at the
// finish line (the first active object tagged "Finish"). The fail panel says it, the in-run
// bar shows it. Leaves out the finish runway beyond the line (the run is done by then) and
// levels without a finish line (no answer).
#pragma once

#include <optional>

namespace engine {
class Scene;
}

namespace Kavrin::Core {

// The player's distance along the track (world z), when there is a player.
[[nodiscard]] std::optional<float> PlayerTrackPosition();
// 0..1 from `startZ` to the finish line; none without a player, a finish line ahead of
// `startZ`, or in a level that has none.
[[nodiscard]] std::optional<float> LevelProgress(const engine::Scene& scene, float startZ);

}  // namespace Kavrin::Core
