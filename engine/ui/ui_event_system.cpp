// Finger presses, drag cancel and clicks.
#include "engine/ui/ui_event_system.h"

#include "engine/core/log.h"
#include "engine/ui/raycast.h"
#include "engine/world/world.h"

#include <algorithm>

namespace engine {

// An existing system is returned as it stands, even if disabled or inactive; a new one is created
// only when the search finds none.
UIEventSystem& UIEventSystem::Ensure(Scene& scene) {
  for (UIEventSystem* existing : scene.FindObjectsOfType<UIEventSystem>(/*includeInactive=*/true)) return *existing;
  return scene.CreateObject(kObjectName).AddComponent<UIEventSystem>();
}

UIEventSystem* UIEventSystem::Find(const Scene& scene) {
  for (UIEventSystem* system : scene.FindObjectsOfType<UIEventSystem>())
    if (system->enabled()) return system;
  return nullptr;
}

// Only systems listed before this one are examined, and a disabled one is passed over, so this one
// stays enabled when all the earlier ones are disabled.
void UIEventSystem::Awake() {
  for (UIEventSystem* other : scene().FindObjectsOfType<UIEventSystem>()) {
    if (other == this) break;  // creation order: the first one keeps the job
    if (other->enabled()) {
      LogWarn("UI_EVENT_SYSTEM_DUPLICATE", "'" + gameObject().name() + "' is a second event system; it was disabled");
      SetEnabled(false);
      return;
    }
  }
}

// The pointer leads into touches_, so it is good only until that vector next changes. Finished
// touches are found too.
const UIEventSystem::Touch* UIEventSystem::TouchOf(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.finger == fingerId) return &t;
  return nullptr;
}

bool UIEventSystem::IsFingerOverUI(int fingerId) const {
  const Finger* finger = world().input.finger(fingerId);
  if (finger == nullptr) return false;
  const Touch* touch = TouchOf(fingerId);
  // A touch begun this frame that Update has not read yet (the asker updates first): the
  // raycast Update is about to make gives the same answer.
  const bool recorded = touch != nullptr && touch->start == finger->startPosition &&
                        !(finger->began && touch->finished && !finger->ended);
  // A finished touch can share its id and start point with a new tap. When the finger has just
  // begun and not ended, that record belongs to the previous tap, so the raycast is made afresh,
  // from the start point as Update does.
  return recorded ? touch->overUI : IsPointerOverUI(scene(), finger->startPosition);
}

// Clearing the reference makes a second call harmless: a press cancelled by dragging is not
// counted down again at the lift.
void UIEventSystem::Unpress(Touch& touch) {
  if (Selectable* control = touch.control.get()) --control->pressCount_;
  touch.control = {};
}

void UIEventSystem::Update() {
  const Input& input = world().input;
  // A finger that left the input without a lift being read gives back its press here, and no click
  // follows.
  std::erase_if(touches_, [&](Touch& t) {
    if (input.finger(t.finger) != nullptr) return false;
    Unpress(t);
    return true;
  });

  std::vector<Ref<Selectable>> clicks;
  for (const Finger& finger : input.fingers()) {
    if (finger.began) {
      auto old = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.finger == finger.id; });
      if (old != touches_.end()) {  // a missed lift: the old touch is over
        Unpress(*old);
        touches_.erase(old);
      }
      const UIHit hit = RaycastUI(scene(), finger.startPosition);
      Touch touch{finger.id, finger.startPosition, {}, static_cast<bool>(hit), false};
      // A touch on a control that is not interactable is still recorded as over UI, but it holds
      // no control and gains none later if the control becomes interactable.
      if (hit.control != nullptr && hit.control->IsInteractable()) {
        touch.control = hit.control;
        ++hit.control->pressCount_;
      }
      touches_.push_back(touch);
    }
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.finger == finger.id; });
    if (it == touches_.end() || it->finished) continue;
    Touch& touch = *it;

    if (Selectable* control = touch.control.get()) {
      // With the threshold at 10, a distance of exactly 10 keeps the press and 10.5 drops it.
      // Dragging back does not restore it, because Unpress cleared the reference.
      if (glm::length(finger.position - touch.start) > dragThreshold || !control->IsInteractable()) Unpress(touch);
    }
    if (finger.ended) {
      // The reference must be copied into clicks before Unpress empties it.
      if (Selectable* control = touch.control.get())
        if (RaycastUI(scene(), finger.position).control == control) clicks.push_back(touch.control);
      Unpress(touch);
      touch.finished = true;
    }
  }
  // Listeners may destroy anything, this system included: only locals from here on.
  for (const Ref<Selectable>& ref : clicks)
    if (Selectable* control = ref.get()) control->Click();
}

// Without this the controls would keep press counts that no remaining touch could lower. Fingers
// still down have no record afterwards, so Update skips them until they begin again.
void UIEventSystem::OnDisable() {
  for (Touch& touch : touches_) Unpress(touch);
  touches_.clear();
}

}  // namespace engine
