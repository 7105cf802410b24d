// Finish and money art: the checkered finish line, the runway floor, the value blocks of the
// runway pieces, and money — banknotes (the "MoneyPiece" stacks of gates, blocks and gate
// stages) and coins (the bonus pay-out). The runway's gradient colours are the pieces' own
// (edges and stage grounds are tinted by the finish rules from their colour keys); these
// meshes stay neutral where the rules tint them.
// Left out: club badge pictures (UI images) and particle looks.
#pragma once

#include "art/template_parts.h"

namespace art {

[[nodiscard]] MeshPtr FinishLineMesh(glm::vec3 size);   // black and white squares, on y 0
[[nodiscard]] MeshPtr RunwayFloorMesh(glm::vec3 size);  // centred, like the box it replaces
[[nodiscard]] MeshPtr FinishBlockMesh(glm::vec3 size);  // centred; a soft top-lit block with a cap
[[nodiscard]] MeshPtr BanknoteMesh(glm::vec3 size);     // centred
[[nodiscard]] MeshPtr MakeCoinMesh(glm::vec3 size);     // centred; x and z the diameter, y the thickness

}  // namespace art
