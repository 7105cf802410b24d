// UIEventSystem: turns fingers into presses and clicks. One per scene, on an object named
// "EventSystem" (Ensure creates it when the scene has none; a second one disables itself
// with UI_EVENT_SYSTEM_DUPLICATE).
//
// Each frame (its Update) it reads world().input:
//   finger down   raycast at the point (raycast.h); the Button/Toggle on the target or its
//                 nearest parent is pressed if it is interactable. The touch is marked as
//                 "on UI" whenever any raycast target was hit, control or not.
//   finger moves  more than dragThreshold pixels from where it went down: the press is
//                 cancelled (the finger is steering or scrolling, not tapping). The press is
//                 also dropped when the control stops being interactable.
//   finger up     raycast again; if the same control is still under the finger and still
//                 pressed by it, it is clicked. Clicks run after the frame's touches are
//                 read, in finger order.
// A finger that went down before the event system existed is ignored until it lifts.
//
// Game code that steers by dragging asks IsFingerOverUI(finger.id) and leaves those
// fingers alone. It answers the same whether the asking component updates before or after
// the event system in a frame.
// Left out: hover, drag events, scrolling, keyboard/gamepad navigation, multi-touch gestures.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class UIEventSystem : public Component {
 public:
  static constexpr float kDefaultDragThreshold = 10.f;  // pixels
  static constexpr const char* kObjectName = "EventSystem";

  float dragThreshold = kDefaultDragThreshold;

  // The scene's event system (inactive ones included), or a new one on "EventSystem".
  static UIEventSystem& Ensure(Scene& scene);
  [[nodiscard]] static UIEventSystem* Find(const Scene& scene);

  // The finger's current touch went down on a raycast target.
  [[nodiscard]] bool IsFingerOverUI(int fingerId) const;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Touch {
    int finger = 0;
    glm::vec2 start{0.f};
    Ref<Selectable> control;  // pressed by this touch, until cancelled or lifted
    bool overUI = false;
    bool finished = false;  // lifted; kept until the finger leaves the input
  };
  void Unpress(Touch& touch);
  [[nodiscard]] const Touch* TouchOf(int fingerId) const;

  std::vector<Touch> touches_;
};

}  // namespace engine
