// The level's object templates and the level flow's scene objects. Level data names templates
// by these names: "CollectableItem" (a CollectableShopItem with one inactive display per kind,
// skinObject / trailObject / petObject), "ChestKey" and "LevelMarker" (a plain post that the
// placeholder levels place along the track until the level generator places real objects).
// BuildLevelManager makes the level manager, set up as the game plays (levels from the files
// "levels/Level {k}.json" in Level_Sort order, the special levels beside them), with its level
// loader and the level root "levelObjects". Create it before the UI manager: its Start must
// run first.
// Leaves out the looks of the finished props (the props bring their own art later).
#pragma once

namespace engine {
class Scene;
}
namespace Kavrin::Core {
class LevelManager;
}

namespace art {

inline constexpr const char* kLevelFolder = "levels";

void RegisterLevelTemplates(engine::Scene& scene);
Kavrin::Core::LevelManager& BuildLevelManager(engine::Scene& scene);

}  // namespace art
