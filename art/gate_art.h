// Gate art: the see-through panels' engine materials ("GateMaterials/Green", "/Red",
// "/Orange", transparent, with a soft glow from the bottom up baked into the panel mesh),
// the white frame round a panel, and the shield pieces of armoured enemies.
// Left out: gate labels (TextMesh, drawn by the text renderer) and the gate icons' pictures.
#pragma once

#include "art/template_parts.h"

namespace art {

// Registers the gate materials in engine::SharedMaterials() (once per run is enough; again
// replaces them).
void RegisterGateMaterials();

// A unit panel (1 × 1, flat on z) whose vertex alpha fades from 1 at the foot to 0.7 at the top.
[[nodiscard]] const MeshPtr& GatePanelMesh();
// The frame of a gate `width` wide, in the gate object's space (the road at y −0.5).
[[nodiscard]] MeshPtr GateFrameMesh(float width);
// One shield piece: a pale blue tile with a lighter face.
[[nodiscard]] const MeshPtr& ShieldPieceMesh(float size);

}  // namespace art
