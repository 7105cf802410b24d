// The platform seam. A backend owns the loop and hands frames and input to an App; the App
// (the game) never knows which backend runs it. One backend is chosen at start-up:
//   native    GLFW window with an OpenGL ES 3.0 context; mouse = finger 0; keyboard   (native/)
//   headless  no window, no graphics; frames as fast as the machine allows           (headless/)
//   web       Emscripten: WebGL 2 canvas, touch and mouse, requestAnimationFrame     (web/)
// Every build links all three entry points; the ones a build cannot run log and return 1
// (IsWebBuild tells which build this is), so app code needs no preprocessor checks.
//
// What a backend must provide:
//   - call App::Init once (with a current GLES 3 context when hasGraphics), then per frame:
//     queue input into App::input(), call App::Frame(realSeconds), then App::Render(w, h)
//     when it has graphics, until Frame returns false (or the window closes); then Shutdown;
//   - keep App::input()'s screen size equal to the drawing surface in pixels (the web one
//     at min(devicePixelRatio, App::MaxPixelRatio()) per CSS pixel);
//   - pause frames while the page or window is hidden, and reset the frame time after it;
//     tell the App with VisibilityChanged (a hidden page may never come back: save then);
//   - when the graphics context is lost (web), call GraphicsLost, and GraphicsRestored once a
//     new context is current; GPU objects must then be rebuilt from CPU data.
// Deliberately absent: threads, multiple windows, gamepads, text input.
#pragma once

#include "engine/input/input.h"

#include <string>
#include <string_view>

namespace engine::platform {

class App {
 public:
  virtual ~App() = default;
  virtual void Init(bool hasGraphics) = 0;
  // One displayed frame; false ends the run.
  virtual bool Frame(double realSeconds) = 0;
  // Draws into the current framebuffer of widthPx × heightPx.
  virtual void Render(int widthPx, int heightPx) = 0;
  // Every GPU object is gone: forget the handles (do not delete them).
  virtual void GraphicsLost() {}
  // A fresh context is current: rebuild what GraphicsLost forgot.
  virtual void GraphicsRestored() {}
  // The page or window was hidden (true) or shown again (false). Hidden may be the last thing
  // a page hears: a phone browser can drop it without a quit.
  virtual void VisibilityChanged(bool /*hidden*/) {}
  // The most drawing-surface pixels per CSS pixel the app wants (the web backend draws at
  // min(devicePixelRatio, this) and the browser scales the picture up); 0: no limit. Asked
  // every frame, so it may change with a quality choice.
  [[nodiscard]] virtual float MaxPixelRatio() const { return 0.f; }
  virtual void Shutdown() = 0;
  virtual Input& input() = 0;
};

struct NativeDesc {
  std::string title = "digitrunner";
  int width = 540;  // portrait phone proportions
  int height = 960;
  double maxSeconds = 0.0;  // real seconds; 0 = until the window closes
  // When set: draw for screenshotAfterSeconds, write the frame as a PNG, then end the run
  // (exit code 0, or 1 if the file could not be written). Focus and iconify are ignored.
  std::string screenshotPath;
  double screenshotAfterSeconds = 1.0;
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
// Starts the browser's frame loop and returns at once; the page keeps running, so `app` must
// live for the rest of the page (allocate it for good).
int RunWeb(App& app, const WebDesc& desc);

[[nodiscard]] bool IsWebBuild();

// Reads the current framebuffer (GLES 3 context current) and writes it as an RGB PNG.
// Native only; elsewhere false.
bool SaveScreenshotPng(const std::string& path, int widthPx, int heightPx);

// Web: a line on the browser console. Elsewhere nothing (stdout belongs to the app).
void ConsoleLine(std::string_view line);
// Web: sets globalThis.digitrunnerDebug to the parsed JSON object, for tests and people
// poking at the page. Elsewhere nothing.
void PublishDebugJson(std::string_view json);
// Web: the next line the page handed to globalThis.digitrunnerConsole(line) for the debug
// console (tests and people at the browser's developer tools), oldest first; false when none
// is waiting. Elsewhere always false.
bool TakePageCommand(std::string& line);

}  // namespace engine::platform
