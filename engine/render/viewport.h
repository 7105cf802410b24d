// Where a camera's viewport (mesh.h: Camera::viewport, fractions of the screen) lands in
// pixels, and the component that keeps a viewport on an interface rect, so a showroom
// camera draws its 3D objects in front of its card whatever the screen's shape, safe area or
// letterboxing.
//
//   GameObject& stage = scene.CreateObject("offerStage");      // far from the track
//   Camera& camera = stage.AddComponent<Camera>();
//   camera.overInterface = true;
//   camera.fog = false;
//   camera.farPlane = 10.f;
//   stage.AddComponent<ViewportFromRect>(cardRect);           // a UIRect on a canvas
//
// Portable: the rect's pixels come from the UI's own layout (UIRect::screenBox) over the
// UI's screen size (Canvas::screenSize), so it runs headless and in tests like the rest of
// the UI. Left out: rotated rects (the view stays upright), clipping to a parent's rect.
#pragma once

#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_rect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Pixels, origin bottom-left as GL's viewport and scissor take them.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
  [[nodiscard]] float aspect() const {
    return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.f;
  }
  bool operator==(const PixelRect&) const = default;
};

// The whole viewport on a screen of widthPx × heightPx, edges rounded to the nearest pixel
// (so neighbouring viewports meet without a gap); it may reach past the screen.
[[nodiscard]] PixelRect ViewportPixels(glm::vec4 viewport, int widthPx, int heightPx);
// The part of `rect` on the screen: what is drawn (the scissor).
[[nodiscard]] PixelRect ClampToScreen(const PixelRect& rect, int widthPx, int heightPx);
// A box in screen pixels (y down from the top-left, as the UI gives them) as a viewport.
// An empty screen gives an empty viewport.
[[nodiscard]] glm::vec4 ViewportOfScreenBox(const UIBox& box, glm::vec2 screenPixels);

// Sets its camera's viewport to its rect's screen rectangle in OnEnable and every
// LateUpdate, after the frame's tweens have moved and scaled the card. While the rect is
// dead, hidden (its object inactive) or off a canvas, or its canvas is disabled, the viewport is
// empty and the view draws nothing: the showroom shows only with its card.
class ViewportFromRect : public Component {
 public:
  ViewportFromRect() = default;
  explicit ViewportFromRect(UIRect* card, Camera* view = nullptr) : rect(card), camera(view) {}

  Ref<UIRect> rect;
  Ref<Camera> camera;  // empty: the Camera on this object

  // Does it now, for game code that moves the card after LateUpdate.
  void Apply();
  // The viewport Apply would set.
  [[nodiscard]] glm::vec4 Viewport() const;

  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
};

}  // namespace engine
