// The system font the text tests load (package fonts-dejavu-core, as the game's own build uses).
#pragma once

namespace engine {

inline constexpr const char* kTestFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace engine
