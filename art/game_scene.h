// The gameplay scene: what one level load consists of, built again at every reload.
// Creation order is start order, and the game relies on it:
//   1. the run-long AdsController and ControllerAnalytics (on later loads their copies
//      remove themselves in Awake, so the first ones live on);
//   2. the services: GameData, SFXManager, HapticManager, SDK, Debugger (with the game's
//      console commands), DeviceQualitySetter;
//   3. the main camera (tagged "MainCamera");
//   4. the level manager with its loader and the level root "levelObjects" — its Start picks
//      and builds the level before anyone else starts;
//   5. the player (the "Player" template when one is registered, else a bare player);
//   6. the UI manager with every screen (art/ui_screens.h), whose Start may swap the level
//      for the fight level.
// Templates are registered on the first build only (the scene keeps them across reloads).
// Leaves out the track and level art (the level data and templates bring them).
#pragma once

#include "engine/audio/audio.h"

#include <vector>

namespace engine {
class Scene;
}

namespace art {

struct GameSceneAssets {
  // The clips of art/sounds.h loaded into Context().audio once per run, in SFXManager order;
  // empty: every sound is missing (logged when played).
  std::vector<engine::Audio::ClipId> sounds;
};

void BuildGameScene(engine::Scene& scene, const GameSceneAssets& assets = {});

}  // namespace art
