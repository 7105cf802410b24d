// Panel: a marker on the root object of a screen (main menu, win, fail, revive ...), so the
// game's state dump can say which screens are shown. Shown = active in the hierarchy and
// the marker enabled; scale and alpha do not matter (a panel popping in is shown).
#pragma once

#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace engine {

class Scene;

class Panel : public Component {};

// Names of the shown panels, in creation order.
[[nodiscard]] std::vector<std::string> ShownPanels(const Scene& scene);

}  // namespace engine
