// The draw list: every visible Image and Label of the scene, back to front, with what a
// renderer needs — the screen rect in pixels, the final colour (the graphic's alpha times
// every CanvasGroup alpha above it), and the order. Canvases go by sortOrder; inside one,
// parents before children and siblings in order. Fully transparent items are left out.
//
//   std::vector<UIDrawItem> items;
//   CollectDrawList(world.scene, items);   // each frame, after the updates
//
// The pointers are valid until the scene next changes (use the list at once).
// Left out: batching, clipping masks, text measurement (the renderer's work).
#pragma once

#include "engine/ui/ui_box.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

class GameObject;
class Image;
class Label;
class Scene;

struct UIDrawItem {
  const GameObject* object = nullptr;
  const Image* image = nullptr;  // exactly one of image and label is set
  const Label* label = nullptr;
  UIBox screen;            // pixels, min = top-left
  glm::vec4 color{1.f};    // with the CanvasGroup alphas applied
  float fontPixels = 0.f;  // labels: font size on screen, scales included
  // The drawing turns by this about pivotPixels: the object's own local z rotation plus its
  // parents' (a needle, a wheel with its segments). A turned parent also carries the item
  // round its own pivot, so `screen` and `pivotPixels` are where the turn puts them.
  // Layout and hits ignore turns.
  float rotationDegrees = 0.f;
  glm::vec2 pivotPixels{0.f};
  int sortOrder = 0;         // of its canvas
  bool pressed = false;      // a Button/Toggle on the object is held down
  bool interactable = true;  // ... and takes input (controls draw dimmed when not)
};

// Clears `out` and fills it back to front.
void CollectDrawList(const Scene& scene, std::vector<UIDrawItem>& out);

}  // namespace engine
