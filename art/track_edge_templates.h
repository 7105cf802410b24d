// Templates of the track's edges the player rides and leans on, by the names level data uses.
//
//   "Rail"  a rail ride: the root stands on the track's centre line and carries the solid deck
//           the riding body rests on (the whole track wide, so a body steered off the rails
//           still lands on it); its first child, placed in a lane by the level data, holds the
//           two rails and sleepers and, on a child of its own, the trigger tagged "RailTrigger"
//           (the ride lasts while the player is inside it; the ride's end removes that object,
//           not the rails)
//   "Wall"  a low divider down the track's centre line: two halves, child 0 "Left" and child 1
//           "Right", each a trigger tagged "Wall" with its own mesh; leaning on one holds the
//           player in that half's lane and hides the other half
// The player's contacts (player_controller_moves.cpp) do the rest: what the rail ride and
// the wall hold do is theirs. Lengths along the track are the template's (kRailLength,
// kWallLength); level data places the root at the start of the piece.
// Leaves out curved or sloped rails (bodies never turn here) and walls along the outer edges.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

namespace art {

inline constexpr const char* kRailTemplateName = "Rail";
inline constexpr const char* kWallTemplateName = "Wall";

inline constexpr float kRailLength = 8.f;   // about 2.7 s of riding at the run's 3 units a second
inline constexpr float kRailGauge = 0.7f;   // between the two rails' centres, inside a lane
inline constexpr float kWallLength = 10.f;  // the held stretch
// Each half of the divider reaches this far from the centre line: a player held in a lane
// (body at ±0.75, hit box 0.4 either side) still overlaps it, so the hold lasts to the end.
inline constexpr float kWallHalfReach = 0.4f;

void RegisterTrackEdgeTemplates(engine::Scene& scene);

}  // namespace art
