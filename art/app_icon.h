// The app icon, drawn on the CPU from a few signed-distance shapes: a sky, the track running
// to the horizon and the runner — a green "1" on two legs. Used by the make_icons tool to
// write the web app's icons; nothing in the game draws it.
// Left out: text, textures, any shape the icon does not need.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

enum class IconShape {
  Rounded,   // a rounded square on a transparent background (browser tabs, home screens)
  Maskable,  // full bleed, the runner inside the centre circle the launcher keeps
};

// size × size RGBA pixels, rows top to bottom.
[[nodiscard]] std::vector<std::uint8_t> DrawAppIcon(int size, IconShape shape);

}  // namespace art
