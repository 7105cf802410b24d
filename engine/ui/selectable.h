// Selectable: what Button and Toggle share — the interactable flag, the pressed state the
// event system sets while a finger is down on the control, and Click().
//
// A control takes presses and clicks only while IsInteractable(): the component is enabled,
// its object active in the hierarchy, `interactable` set, and no enabled CanvasGroup on it
// or above it has interactable off. Touches find a control through a raycast target (an
// Image or Label) on its object or on an object below it.
// Left out: keyboard and gamepad navigation, hover, selection state, transitions (the
// renderer reads pressed() and the flags and draws what it likes).
#pragma once

#include "engine/scene/component.h"

namespace engine {

class UIEventSystem;

class Selectable : public Component {
 public:
  bool interactable = true;

  [[nodiscard]] bool IsInteractable() const;
  // A finger that went down on this control is still down and has not dragged away.
  [[nodiscard]] bool pressed() const { return pressCount_ > 0 && isActiveAndEnabled(); }
  // What a finger's tap does (a button calls its listeners, a toggle flips), for scripts and
  // the event system. Returns false and does nothing when not interactable.
  bool Click();

 protected:
  virtual void OnClicked() = 0;

 private:
  friend class UIEventSystem;
  int pressCount_ = 0;  // fingers pressing it
};

}  // namespace engine
