// DigitRig: the digit slots every number object draws its value into — the player, enemy
// numbers, multiplier enemies, small enemies and offer numbers carry these four fields by
// deriving from it, and hand themselves to the digit display (player/digit_mesh_display.h).
//
//   digitsTransform    parent of the row; the display moves it to centre the row
//   DigitTransforms    one transform per character slot, children of digitsTransform; slot j
//                      sits at x = spacing × j (spacing < 0), so slot 0 is the rightmost
//   Digits             the mesh of each slot, on an object inside the slot that the display
//                      shows, hides and raises or lowers
//   DigitRenderers     the materials of that same object, same index
// The lists are parallel; the template gives as many slots as the longest text it will show.
// Leaves out building the slots (art/number_templates.h does that for every template).
#pragma once

#include "player/mesh_materials.h"

#include "engine/render/mesh.h"
#include "engine/scene/transform.h"

#include <vector>

namespace Kavrin::Scripts::Main {

struct DigitRig {
  engine::Transform* digitsTransform = nullptr;
  std::vector<engine::Transform*> DigitTransforms;
  std::vector<engine::MeshRenderer*> Digits;
  std::vector<MeshMaterials*> DigitRenderers;
  // Set once this rig has logged a text longer than its slots or a glyph its digit set lacks,
  // so a short template reports once, not on every redraw.
  bool shortfallReported = false;
};

}  // namespace Kavrin::Scripts::Main
