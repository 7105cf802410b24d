// Templates of the multiplier enemies, small enemies, mortars and in-game blocks the level
// data names. Every number template has the layout its controller expects: a container root
// whose first child carries the controller, its tagged trigger and the digit row.
//
//   "EnemyMux"                 multiplier enemy, x1.5 (p = 50)
//   "EnemyMuxRunning"          runs towards the player once play starts (canMove)
//   "EnemyMuxFinishLine"       /2 (p = −100), removed once shot up to p ≥ 0
//   "SmallEnemyNumber"         small enemy worth 5, picked up into the player's stack
//   "SmallEnemyNumberRunning"  the same, running once play starts
//   "Mortar"                   5 hits to launch 2 small enemies and 1 enemy number; the hits
//                              still needed on its front, a two-part charge display
//   "InGameBlock"              a block of 10 holding an enemy number of −10 (an "EnemyNumber"),
//                              the block's value on the front of its plinth
// The mortar loads "SmallEnemyNumber" and "EnemyNumber": register the number templates too.
// Level data places child 0 with its ChildTransfrom: for the number templates that is the
// controller's object at (0, 0, 0); for "Mortar" the base at (0, 0.3, 0) and for "InGameBlock"
// the cage at (0, 1.2, 0) — level files should carry these poses.
// Values and their reasons: docs/tuning.md ("Multipliers, small enemies, mortars and blocks").
// The mortar wears its model (art/model_meshes.h). Leaves out the numbers' final bodies: boxed
// legs stand in under their digits.
#pragma once

namespace engine {
class Scene;
}

namespace art {

inline constexpr const char* kMuxTemplate = "EnemyMux";
inline constexpr const char* kMuxRunningTemplate = "EnemyMuxRunning";
inline constexpr const char* kMuxFinishLineTemplate = "EnemyMuxFinishLine";
inline constexpr const char* kSmallEnemyTemplate = "SmallEnemyNumber";
inline constexpr const char* kSmallEnemyRunningTemplate = "SmallEnemyNumberRunning";
inline constexpr const char* kMortarTemplate = "Mortar";
inline constexpr const char* kInGameBlockTemplate = "InGameBlock";

// "x1.234567" (7 significant digits) is the longest multiplier text.
inline constexpr int kMuxDigitSlots = 9;
// "-999$": small enemies stay well inside that.
inline constexpr int kSmallEnemyDigitSlots = 5;

void RegisterEnemyExtraTemplates(engine::Scene& scene);

}  // namespace art
