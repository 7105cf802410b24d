// GroundControl: the tiling.
#include "level_objects/props/ground_control.h"

#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"

namespace Kavrin {

// The scale is read once, at start: a length of 27 gives 27 / 9 = 3 repeats, and later rescaling
// is not followed.
void GroundControl::Start() {
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) return;
  renderer->material().SetTextureScale("_MainTex", {0.f, transform().localScale().z / kUnitsPerTile});
}

}  // namespace Kavrin
