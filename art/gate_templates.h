// Gate templates: one template per gate kind, each a MultiplierGateController with its power
// type preset (level data may still set any record field), the pooled stair step, and the
// money piece that finish gates and finish pieces stack.
//
//   "FireRateGate" "RangeGate"   a lane-wide panel; shooting it raises its amount
//   "FinishGate"                 with money stacks and confetti (FinishGateHandler)
//   "JumperGate"                 with side posts and the trampoline "Trambolin" behind it
//   "StairGate"                  with the eraser across the track and the stairway ground
//   "RollGate"                   with the roll finisher (placed 22 ahead when taken)
//   "MergeGate"
//   "MultiplierGate"             the fire-rate layout, for level data that names the type itself
//   "StairStep"                  pooled: one 0.15 × 0.15 step
//   "MoneyPiece"                 one bill, a trigger tagged "Money"
//
// Layout of every gate: root (the level's placement, track centre) → "gateHolder" (the lane,
// placed by the level's child placement) → "gate" (the controller, 0.5 up) → "gatePanel" first.
// The eraser and the stairway ground are the holder's further children, the roll finisher and
// lowerTarget the root's. Gates sit on layer kGateLayer ("Gate"), the layer their neighbour
// search looks at. Values and their reasons: docs/tuning.md ("Gates and finish").
// Leaves out the trampoline's jump itself (the jumper platform of the level props) and the
// final looks.
#pragma once

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine
namespace Kavrin::Scripts::Main {
class MultiplierGateController;
}

namespace art {

inline constexpr int kGateLayer = 9;
inline constexpr const char* kGateLayerName = "Gate";

inline constexpr float kLaneWidth = 1.5f;  // a gate covers one of the two lanes
inline constexpr float kTrackWidth = 3.f;

inline constexpr const char* kStairStepTemplate = "StairStep";
inline constexpr const char* kMoneyPieceTemplate = "MoneyPiece";
inline constexpr const char* kFloatingTextTemplate = "FloatingText";  // the player's art registers it

void RegisterGateTemplates(engine::Scene& scene);

// A finish gate under `parent`: the holder (FinishGateHandler with money stacks and confetti)
// and its gate, `width` wide. Returns the holder; the gate is its first child. The club gates
// of the combo finish are built with it too.
engine::GameObject& BuildFinishGateHolder(engine::Scene& scene, engine::Transform& parent, float width);

}  // namespace art
