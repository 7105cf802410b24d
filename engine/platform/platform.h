// The platform seam. A backend owns the loop and hands frames and input to an App; the App
// (the game) never knows which backend runs it. One backend is chosen at start-up:
//   native    GLFW window with an OpenGL ES 3.0 context; mouse = finger 0; keyboard   (native/)
//   headless  no window, no graphics; frames as fast as the machine allows           (headless/)
//   web       Emscripten: WebGL 2 canvas, touch and mouse, requestAnimationFrame     (web/)
//
// What a backend must provide:
//   - call App::Init once (with a current GLES 3 context when hasGraphics), then per frame:
//     queue input into App::input(), call App::Frame(realSeconds), then App::Render(w, h)
//     when it has graphics, until Frame returns false (or the window closes); then Shutdown;
//   - keep App::input()'s screen size equal to the drawing surface in pixels;
//   - pause frames while the page or window is hidden, and reset the frame time after it.
#pragma once

#include "engine/input/input.h"

#include <string>

namespace engine::platform {

class App {
 public:
  virtual ~App() = default;
  virtual void Init(bool hasGraphics) = 0;
  // One displayed frame; false ends the run.
  virtual bool Frame(double realSeconds) = 0;
  // Draws into the current framebuffer of widthPx × heightPx.
  virtual void Render(int widthPx, int heightPx) = 0;
  virtual void Shutdown() = 0;
  virtual Input& input() = 0;
};

struct NativeDesc {
  std::string title = "digitrunner";
  int width = 540;   // portrait phone proportions
  int height = 960;
};
// Returns the process exit code; 1 when no window can be made (no display).
int RunNative(App& app, const NativeDesc& desc);

struct HeadlessDesc {
  double frameSeconds = 1.0 / 60.0;  // simulated time per frame
  double maxSeconds = 600.0;         // stop after this much simulated time
};
int RunHeadless(App& app, const HeadlessDesc& desc);

struct WebDesc {
  std::string canvasSelector = "#canvas";
};
// Starts the browser's frame loop and returns at once; the page keeps running.
int RunWeb(App& app, const WebDesc& desc);

}  // namespace engine::platform
