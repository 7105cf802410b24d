// Button: calls its onClick listeners when tapped (finger down and up on it without
// dragging away) or clicked by a script.
//
//   auto& play = scene.CreateObject("buttonPlay", &panel).AddComponent<Button>();
//   play.onClick.AddListener([this] { StartGame(); });
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
 public:
  UIEvent<> onClick;

 protected:
  void OnClicked() override { onClick.Invoke(); }
};

}  // namespace engine
