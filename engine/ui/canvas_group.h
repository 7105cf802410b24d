// CanvasGroup: settings for a whole subtree of the UI (its own object included):
// alpha multiplies the drawn alpha of everything below (fades of whole panels);
// interactable false makes every Button and Toggle below refuse presses and clicks;
// blocksRaycasts false lets touches pass through the subtree to what lies beneath.
// Groups nest by multiplying alpha and AND-ing the flags. A disabled group does nothing.
// Left out: "ignore parent groups".
#pragma once

#include "engine/scene/component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
