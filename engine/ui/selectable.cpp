// Interactability through the CanvasGroups above a control.
#include "engine/ui/selectable.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const Transform* t = &transform(); t != nullptr; t = t->parent())
    for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>())
      if (group->enabled() && !group->interactable) return false;
  return true;
}

bool Selectable::Click() {
  if (!IsInteractable()) return false;
  OnClicked();  // may destroy this control: nothing after it
  return true;
}

}  // namespace engine
