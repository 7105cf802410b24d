// ClickByName and its refusal reasons.
#include "engine/ui/script_click.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/detail/ui_layout.h"
#include "engine/ui/selectable.h"

#include <string>

namespace engine {

// The first failing test supplies the reason, so a control that is both inactive and disabled
// reports only "it is inactive". The reasons are string literals, so the caller never frees them.
const char* ClickRefusal(const Selectable& control) {
  if (!control.gameObject().activeInHierarchy()) return "it is inactive";
  if (!control.enabled()) return "its control is disabled";
  if (!control.interactable) return "it is not interactable";
  detail::UINode node;
  // The tests below read the node, its canvas pointer included, so they must stay after this one.
  if (!detail::NodeOf(control.gameObject(), node)) return "it is on no canvas";
  if (!node.canvas->enabled()) return "its canvas is disabled";
  if (!node.interactable) return "a CanvasGroup above it is not interactable";
  if (!node.blocksRaycasts) return "a CanvasGroup above it lets touches through";
  if (node.canvasBox().empty()) return "it has no area on screen (scaled to 0?)";
  return nullptr;
}

bool ClickByName(Scene& scene, std::string_view name) {
  const std::string quoted = "'" + std::string(name) + "'";
  GameObject* object = scene.Find(name);
  if (object == nullptr) {
    // This second lookup only picks the log code and message; both outcomes return false without
    // clicking.
    if (scene.FindIncludingInactive(name) != nullptr) {
      LogWarn("UI_CLICK_REFUSED", "click on " + quoted + " refused: it is inactive");
      return false;
    }
    LogWarn("UI_CLICK_NOT_FOUND", "click on " + quoted + ": no object of that name; nothing clicked");
    return false;
  }
  Selectable* control = object->GetComponentInParent<Selectable>();
  if (control == nullptr) {
    LogWarn("UI_CLICK_NOT_FOUND", "click on " + quoted + ": no button or toggle on it or above it; nothing clicked");
    return false;
  }
  if (const char* reason = ClickRefusal(*control)) {
    LogWarn("UI_CLICK_REFUSED", "click on " + quoted + " refused: " + reason);
    return false;
  }
  // Click repeats the IsInteractable test and its answer becomes the result. Its listeners may
  // destroy the control, so nothing here touches the pointer afterwards.
  return control->Click();
}

}  // namespace engine
