// Trail icons: the shop's pictures of the trails (art/skins.h TrailLook), drawn flat. A trail is
// a ribbon sweeping up to a glossy ball at its head, widening and brightening from tail to
// head in the look's colours, its texture laid along the ribbon as the game lays it along a
// trail; trail 0 (no trail) is a grey ribbon behind a red "no" sign. Shapes are distances with
// one pixel of soft edge, so no supersampling is needed; a dark rim rings each one (AddIconRim).
// Left out: animation, the trail's width curve (the ribbon has its own, drawn for the icon).
#pragma once

#include "engine/render/texture.h"

#include <vector>

namespace art {

// One size × size picture per trail, trail order. A look whose texture is not registered
// (engine::Textures()) is drawn untextured.
[[nodiscard]] std::vector<engine::TextureImage> DrawTrailIcons(int size);
// Trail `index`'s alone (clamped to the trails there are).
[[nodiscard]] engine::TextureImage DrawTrailIcon(int index, int size);

}  // namespace art
