// The looks of a shop item on a display of its own (the track's collectable, the level-end
// offer's show room): a trail's texture and a skin's material, both from the game data's lists
// by the item's 1-based id (id 0 is the shop's default item). An id outside a list, or a
// material the library lacks, logs `code` and leaves the display as it is.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class GameObject;
class TrailRenderer;
}  // namespace engine

namespace Kavrin {

// Gives `trail` trail `itemID`'s texture.
void WearTrailTexture(engine::TrailRenderer& trail, std::int32_t itemID, std::string_view code);
// Gives every mesh renderer of `display` (itself included) skin `itemID`'s material.
void WearSkinMaterial(engine::GameObject& display, std::int32_t itemID, std::string_view code);

}  // namespace Kavrin
