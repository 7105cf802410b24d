// Clicking controls by object name: the headless scripts' {"tap": "buttonPlay"} and the
// debug console. A script may do only what a finger could, so a click is refused when:
//   the object is inactive, or its Button/Toggle (on it or its nearest parent) is disabled
//   or not interactable; a CanvasGroup above makes it non-interactable or lets touches
//   through it; it is on no enabled canvas; or it has no area on screen (scaled to 0, e.g.
//   a "no thanks" button that has not popped in yet).
// Refusals log UI_CLICK_REFUSED (with the reason), unknown names and objects without a
// control UI_CLICK_NOT_FOUND. Whether another panel covers the control is not checked.
#pragma once

#include <string_view>

namespace engine {

class Scene;
class Selectable;

// True when the control was clicked.
bool ClickByName(Scene& scene, std::string_view name);
// Why a finger could not tap the control now, or null when it could.
[[nodiscard]] const char* ClickRefusal(const Selectable& control);

}  // namespace engine
