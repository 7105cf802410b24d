// Templates of the two special levels, by the names their level files use.
//
//   "BonusBarrier"  a glowing pane across the track behind the bonus level's last numbers,
//                   a trigger tagged "BonusBarrier": the first shot that reaches it (nothing
//                   left to raise) stops the fire; the runner passes through
//   "BonusFinish"   the bonus level's end, its root on the line: the line (a trigger tagged
//                   "FinishBonus"), the golden stage one unit up where the runner's hop lands
//                   and the value turns into coins, a floor round it for the coins that fall
//                   off (both solid, so the coins land and are paid), and the BONUS sign
//   "FightArena"    the fight level's ground, its root at the start: a road for each runner
//                   (the player's half left of the centre, the opponent's right) with a wall
//                   between, one finish line per half (triggers tagged "FightFinish"), and
//                   past them the plaza with the winner's podium the runners walk up to
// The special finishes carry a RoadEnd (art/track_art.h); the arena's sits behind the start,
// so the plain road is not laid there. Each template's first child stands at its root's origin:
// the level loader places the first child with the record's child placement.
// The arena's layout is fixed, matching the player's fight walk (kFightPodium and the fight
// lane in player/): the level file places the arena at the origin, its rows before the
// finish lines and the opponent ("FakePlayer", art/player_templates.h) at its half's centre.
// Leaves out the runners themselves.
#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Scene;
}

namespace art {

inline constexpr const char* kBonusBarrierTemplateName = "BonusBarrier";
inline constexpr const char* kBonusFinishTemplateName = "BonusFinish";
inline constexpr const char* kFightArenaTemplateName = "FightArena";

// The bonus stage: its top, where the hop lands (world y 1), from this far past the line.
inline constexpr float kBonusStageHeight = 1.f;
inline constexpr float kBonusStageStartZ = 3.f;
inline constexpr float kBonusStageLength = 12.f;
inline constexpr float kBonusStageWidth = 6.f;

// The fight arena, in its own space (the level puts it at the origin).
inline constexpr float kFightHalfCentreX = 1.75f;  // each half's centre: -x the player's, +x the opponent's
inline constexpr float kFightFinishZ = 64.f;       // both finish lines
inline constexpr glm::vec3 kFightPodiumAt{-1.25f, 0.f, 72.5f};  // the winner's block, foot on the plaza
inline constexpr float kFightPodiumHeight = 1.f;                // the winner's hop lands on its top (world y 1)

void RegisterSpecialLevelTemplates(engine::Scene& scene);

}  // namespace art
