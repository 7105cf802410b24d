// DebugCommands: the game's own commands on the debug console, for people at the overlay and
// for headless scripts ({"console": "win"}):
//   win       the level being played is won (LevelManager FinishGame)
//   lose      the level being played is lost (LevelManager GameOver)
//   money N   the money becomes N and is saved
//   bonus     the bonus level replaces the level, before play (as the bonus offer's advert does)
//   value N [OBJECT]  the player's number (or that of the runner named OBJECT, e.g. the fight
//             level's "FakePlayer") becomes N and is redrawn
//   found skin|trail|pet ID  the level end offers that shop item, as if picked up on the track
//   reload    the scene reloads at the end of the frame
// Beside the Debugger's "get KEY" / "set KEY VALUE" on the settings store. The commands live
// as long as this component: a reload registers them again on the new scene's services.
// Left out: cheats beyond these (levels are chosen with "set LastLevel N" + "reload").
#pragma once

#include "engine/scene/component.h"
#include "engine/services/listeners.h"

#include <vector>

namespace Kavrin::Core {

class DebugCommands : public engine::Component {
 public:
  void Awake() override;

 private:
  std::vector<engine::ListenerConnection> commands_;
};

}  // namespace Kavrin::Core
