// Finish templates: the finish section the level data places at the end of the track, and the
// two kinds of runway piece it builds.
//
//   "Finish"      FinishSystemController: the finish line (a trigger tagged "Finish"), the
//                 runway parent "blockParent" starting at the line, and the club badge display
//                 "clubParentObject" (hidden unless the player is a club member)
//   "BlockCombo"  ComboBlockHandler: children 0–2 the value blocks (left, middle, right; each a
//                 "FinishBlock" trigger with its body, its label and its money stack), 3 the club
//                 gate (hidden), then the two edges, the high-score marker and the pass trigger
//                 with the "X{n}" label
//   "GateStage"   GateLevelEndHandler: the coloured ground, a door on each side (both hidden; the
//                 stage shows one), the three money stacks behind the door, and a pass trigger
//                 so the runway keeps growing
// The money pieces are the gates' "MoneyPiece" (art/gate_templates.h), so register both.
// Sizes follow the track: kTrackWidth wide, pieces one "LevelEndBlock_Rate" long.
// Leaves out the club badge images and particle looks beyond names and colours.
#pragma once

namespace engine {
class Scene;
}

namespace art {

inline constexpr const char* kFinishTemplate = "Finish";
inline constexpr const char* kBlockComboTemplate = "BlockCombo";
inline constexpr const char* kGateStageTemplate = "GateStage";

void RegisterFinishTemplates(engine::Scene& scene);

}  // namespace art
