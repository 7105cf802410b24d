// The web backend: a WebGL 2 context on the page's canvas, the browser's animation-frame
// loop, touch and mouse as fingers, keys, pausing while the page is hidden, and WebGL context
// loss. The canvas backing store is kept at CSS size × the drawing ratio: devicePixelRatio,
// capped by App::MaxPixelRatio() (the quality preset) or the page's ?scale= (measuring), so a
// 3× phone draws a third fewer pixels a side and the browser scales the picture up.
// Deliberately absent: GLFW's emulation (it reports touches at (0,0) and has no HiDPI),
// pointer lock, fullscreen requests, a blocking loop (no ASYNCIFY).
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/web/js_imports.h"

#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace engine::platform {
namespace {

struct WebState {
  App* app = nullptr;
  std::string canvas;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  double lastTime = -1.0;  // ms; negative: the next frame gets no time
  bool paused = false;     // no frames: pageHidden or rotatePrompt
  bool pageHidden = false;
  bool rotatePrompt = false;  // the page asks a sideways phone to turn upright
  bool contextLost = false;
  bool shownFirstFrame = false;
  double scaleOverride = 0.0;  // the page's ?scale=, 0 when none
  bool mouseDown = false;
  glm::vec2 mousePosition{0.f};
  int width = 0;
  int height = 0;
  // Touch identifiers are arbitrary numbers; the game sees small finger ids, the first
  // finger down being 0 like the mouse.
  static constexpr int kSlots = 10;
  std::array<long, kSlots> touchOfSlot{};
  std::array<bool, kSlots> slotUsed{};
};

WebState& State() {
  static WebState state;
  return state;
}

// Drawing-surface pixels per CSS pixel; input and the safe area are scaled by the same.
double PixelRatio() {
  const double device = emscripten_get_device_pixel_ratio();
  double r = device > 0.0 ? device : 1.0;
  const WebState& s = State();
  const double cap =
      s.scaleOverride > 0.0 ? s.scaleOverride : (s.app != nullptr ? static_cast<double>(s.app->MaxPixelRatio()) : 0.0);
  if (cap > 0.0) r = std::min(r, cap);
  return r;
}

void FitCanvas(WebState& s) {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(s.canvas.c_str(), &cssW, &cssH);
  const double ratio = PixelRatio();
  const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  if (w != s.width || h != s.height) {
    s.width = w;
    s.height = h;
    emscripten_set_canvas_element_size(s.canvas.c_str(), w, h);
  }
  s.app->input().SetScreenSize(w, h);
  float safe[4] = {0.f, 0.f, 0.f, 0.f};
  digitrunner_page_safe_area(safe);
  const auto px = static_cast<float>(ratio);
  s.app->input().SetSafeAreaInsets({safe[0] * px, safe[1] * px, safe[2] * px, safe[3] * px});
}

glm::vec2 ToPixels(long cssX, long cssY) {
  const double r = PixelRatio();
  return {static_cast<float>(cssX * r), static_cast<float>(cssY * r)};
}

int SlotOf(WebState& s, long identifier) {
  for (int i = 0; i < WebState::kSlots; ++i)
    if (s.slotUsed[i] && s.touchOfSlot[i] == identifier) return i;
  return -1;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* /*user*/) {
  WebState& s = State();
  Input& input = s.app->input();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const glm::vec2 p = ToPixels(t.targetX, t.targetY);
    int slot = SlotOf(s, t.identifier);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (slot < 0)
        for (int k = 0; k < WebState::kSlots && slot < 0; ++k)
          if (!s.slotUsed[k]) slot = k;
      if (slot < 0) continue;  // more fingers than we track
      s.slotUsed[slot] = true;
      s.touchOfSlot[slot] = t.identifier;
      input.QueueFingerDown(slot, p);
    } else if (slot >= 0 && type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      input.QueueFingerMove(slot, p);
    } else if (slot >= 0) {  // end or cancel
      input.QueueFingerUp(slot, p);
      s.slotUsed[slot] = false;
    }
  }
  return EM_TRUE;  // no page scroll, no synthetic mouse events
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* /*user*/) {
  WebState& s = State();
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  Input& input = s.app->input();
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      s.mouseDown = true;
      s.mousePosition = ToPixels(e->targetX, e->targetY);
      input.QueueFingerDown(0, s.mousePosition);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      if (!s.mouseDown) return EM_FALSE;
      s.mousePosition = ToPixels(e->targetX, e->targetY);
      input.QueueFingerMove(0, s.mousePosition);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      // On the window, so a release outside the canvas still ends the drag; its position is
      // window-relative, so the last position on the canvas stands.
      if (!s.mouseDown) return EM_FALSE;
      s.mouseDown = false;
      input.QueueFingerUp(0, s.mousePosition);
      return EM_FALSE;
    default: return EM_FALSE;
  }
}

int MapKey(unsigned long keyCode) {
  if (keyCode >= 'A' && keyCode <= 'Z') return static_cast<int>(keyCode);
  if (keyCode >= '0' && keyCode <= '9') return static_cast<int>(keyCode);
  switch (keyCode) {
    case 32: return kKeySpace;
    case 27: return kKeyEscape;
    case 13: return kKeyEnter;
    case 37: return kKeyLeft;
    case 38: return kKeyUp;
    case 39: return kKeyRight;
    case 40: return kKeyDown;
    case 192: return kKeyBackquote;
    default: return -1;
  }
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* /*user*/) {
  const int key = MapKey(e->keyCode);
  if (key < 0 || e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;  // leave browser shortcuts alone
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
    if (!e->repeat) State().app->input().QueueKeyDown(key);
  } else {
    State().app->input().QueueKeyUp(key);
  }
  return EM_TRUE;
}

void ReleaseAllFingers(WebState& s) {
  Input& input = s.app->input();
  for (int i = 0; i < WebState::kSlots; ++i)
    if (s.slotUsed[i]) {
      input.QueueFingerUp(i, glm::vec2(0.f));
      s.slotUsed[i] = false;
    }
  if (s.mouseDown) {
    s.mouseDown = false;
    input.QueueFingerUp(0, s.mousePosition);
  }
}

// The game rests while the page is hidden or asks to be turned upright.
void SetHidden(WebState& s, bool hidden) {
  s.pageHidden = hidden;
  const bool paused = s.pageHidden || s.rotatePrompt;
  const bool changed = s.paused != paused;
  s.paused = paused;
  s.lastTime = -1.0;
  if (paused) ReleaseAllFingers(s);
  if (changed) s.app->VisibilityChanged(paused);
}

EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* e, void* /*user*/) {
  SetHidden(State(), e->hidden != 0);
  return EM_FALSE;
}

// The page goes away (closed, navigated off, put in the back-forward cache).
void OnPageHide() { SetHidden(State(), true); }

EM_BOOL OnContextLost(int /*type*/, const void* /*reserved*/, void* /*user*/) {
  WebState& s = State();
  LogWarn("WEBGL_CONTEXT_LOST", "the browser dropped the WebGL context; drawing stops until it is restored");
  s.contextLost = true;
  s.app->GraphicsLost();
  return EM_TRUE;  // preventDefault: tells the browser we want the context back
}

EM_BOOL OnContextRestored(int /*type*/, const void* /*reserved*/, void* /*user*/) {
  WebState& s = State();
  emscripten_webgl_make_context_current(s.context);
  s.contextLost = false;
  s.app->GraphicsRestored();
  LogInfo("WEBGL_CONTEXT_RESTORED", "the WebGL context is back; GPU resources were rebuilt");
  return EM_TRUE;
}

EM_BOOL OnAnimationFrame(double timeMs, void* /*user*/) {
  WebState& s = State();
  // Turned sideways or back: the same rest as a hidden page, and the same wake.
  const bool prompt = digitrunner_page_rotate_prompt() != 0;
  if (prompt != s.rotatePrompt) {
    s.rotatePrompt = prompt;
    SetHidden(s, s.pageHidden);
  }
  if (s.paused) return EM_TRUE;
  const double dt = s.lastTime < 0.0 ? 0.0 : (timeMs - s.lastTime) / 1000.0;
  s.lastTime = timeMs;
  // Every frame, not only on resize events: a rotation or an address bar sliding away can
  // change the CSS size without one.
  FitCanvas(s);
  if (!s.app->Frame(dt)) {
    s.app->Shutdown();
    return EM_FALSE;
  }
  if (!s.contextLost) s.app->Render(s.width, s.height);
  if (!s.shownFirstFrame) {
    s.shownFirstFrame = true;
    digitrunner_page_first_frame();
  }
  return EM_TRUE;
}

}  // namespace

int RunWeb(App& app, const WebDesc& desc) {
  WebState& s = State();
  s.app = &app;
  s.canvas = desc.canvasSelector;
  s.scaleOverride = digitrunner_page_scale_override();
  const char* canvas = s.canvas.c_str();

  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  // Multisampling only on screens of under 2 device pixels per CSS pixel, where jagged edges
  // show: a phone's dense screen hides them, and a phone drawing in software spent more on the
  // samples than on the whole scene's shading.
  attributes.antialias = emscripten_get_device_pixel_ratio() < 2.0 ? EM_TRUE : EM_FALSE;
  s.context = emscripten_webgl_create_context(canvas, &attributes);
  if (s.context <= 0) {
    LogError("WEBGL2_UNAVAILABLE", "this browser could not make a WebGL 2 context; the game cannot draw");
    const std::string message = "digitrunner needs WebGL 2, which this browser does not offer.";
    digitrunner_page_message(message.c_str(), static_cast<int>(message.size()));
    return 1;
  }
  emscripten_webgl_make_context_current(s.context);

  emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  digitrunner_page_on_hide(OnPageHide);
  emscripten_set_webglcontextlost_callback(canvas, nullptr, EM_FALSE, OnContextLost);
  emscripten_set_webglcontextrestored_callback(canvas, nullptr, EM_FALSE, OnContextRestored);

  EmscriptenVisibilityChangeEvent visibility;
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
    s.paused = s.pageHidden = visibility.hidden != 0;

  FitCanvas(s);
  app.Init(true);
  emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
  return 0;
}

}  // namespace engine::platform
