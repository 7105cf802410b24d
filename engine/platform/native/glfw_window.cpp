// The native backend: a GLFW window with an OpenGL ES 3.0 context (the same GLES path as the
// web build), vsync, mouse as finger 0 and the keyboard. Iconify or focus loss pauses the
// game; the first frame after it gets no time, so nothing jumps.
// Deliberately absent: multi-touch, gamepads, fullscreen toggles, HiDPI cursor tricks beyond
// scaling cursor positions to framebuffer pixels.
#include "engine/core/log.h"
#include "engine/platform/platform.h"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::platform {
namespace {

struct WindowState {
  App* app = nullptr;
  bool paused = false;
  bool resumed = false;  // reset the frame time on the next frame
  bool mouseDown = false;
  bool ignorePause = false;
};

WindowState& StateOf(GLFWwindow* window) { return *static_cast<WindowState*>(glfwGetWindowUserPointer(window)); }

// Cursor positions come in window coordinates; the game works in framebuffer pixels.
glm::vec2 CursorPixels(GLFWwindow* window, double x, double y) {
  int ww = 0, wh = 0, fw = 0, fh = 0;
  glfwGetWindowSize(window, &ww, &wh);
  glfwGetFramebufferSize(window, &fw, &fh);
  const double sx = ww > 0 ? static_cast<double>(fw) / ww : 1.0;
  const double sy = wh > 0 ? static_cast<double>(fh) / wh : 1.0;
  return {static_cast<float>(x * sx), static_cast<float>(y * sy)};
}

glm::vec2 CursorPixels(GLFWwindow* window) {
  double x = 0, y = 0;
  glfwGetCursorPos(window, &x, &y);
  return CursorPixels(window, x, y);
}

int MapKey(int key) {
  if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return 'A' + (key - GLFW_KEY_A);
  if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) return '0' + (key - GLFW_KEY_0);
  switch (key) {
    case GLFW_KEY_SPACE: return kKeySpace;
    case GLFW_KEY_ESCAPE: return kKeyEscape;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER: return kKeyEnter;
    case GLFW_KEY_LEFT: return kKeyLeft;
    case GLFW_KEY_RIGHT: return kKeyRight;
    case GLFW_KEY_UP: return kKeyUp;
    case GLFW_KEY_DOWN: return kKeyDown;
    case GLFW_KEY_GRAVE_ACCENT: return kKeyBackquote;
    default: return -1;
  }
}

void OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  WindowState& s = StateOf(window);
  if (action == GLFW_PRESS) {
    s.mouseDown = true;
    s.app->input().QueueFingerDown(0, CursorPixels(window));
  } else if (action == GLFW_RELEASE && s.mouseDown) {
    s.mouseDown = false;
    s.app->input().QueueFingerUp(0, CursorPixels(window));
  }
}

void OnCursor(GLFWwindow* window, double x, double y) {
  WindowState& s = StateOf(window);
  if (s.mouseDown) s.app->input().QueueFingerMove(0, CursorPixels(window, x, y));
}

void OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
  const int k = MapKey(key);
  if (k < 0 || action == GLFW_REPEAT) return;
  if (action == GLFW_PRESS)
    StateOf(window).app->input().QueueKeyDown(k);
  else
    StateOf(window).app->input().QueueKeyUp(k);
}

void SetPaused(GLFWwindow* window, bool paused) {
  WindowState& s = StateOf(window);
  if (s.ignorePause) return;
  if (s.paused && !paused) s.resumed = true;
  const bool changed = s.paused != paused;
  s.paused = paused;
  if (changed) s.app->VisibilityChanged(paused);
  // A finger held while the window went away would never see its release.
  if (paused && s.mouseDown) {
    s.mouseDown = false;
    s.app->input().QueueFingerUp(0, CursorPixels(window));
  }
}

void OnIconify(GLFWwindow* window, int iconified) { SetPaused(window, iconified == GLFW_TRUE); }
void OnFocus(GLFWwindow* window, int focused) { SetPaused(window, focused != GLFW_TRUE); }

void OnGlfwError(int code, const char* description) {
  LogInfo("GLFW_ERROR", std::to_string(code) + ": " + (description != nullptr ? description : "?"));
}

}  // namespace

int RunNative(App& app, const NativeDesc& desc) {
  glfwSetErrorCallback(OnGlfwError);
  if (glfwInit() != GLFW_TRUE) {
    const bool hasDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    std::fprintf(stderr, "digitrunner: %s. Run with --headless, or under a display (e.g. xvfb-run -a).\n",
                 hasDisplay ? "the window system could not be started" : "no display found (DISPLAY is not set)");
    return 1;
  }
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  GLFWwindow* window = glfwCreateWindow(desc.width, desc.height, desc.title.c_str(), nullptr, nullptr);
  if (window == nullptr) {
    // Some drivers offer GLES through GLX only.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
    window = glfwCreateWindow(desc.width, desc.height, desc.title.c_str(), nullptr, nullptr);
  }
  if (window == nullptr) {
    std::fprintf(stderr, "digitrunner: no OpenGL ES 3.0 window could be made. Try --headless.\n");
    glfwTerminate();
    return 1;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);

  WindowState state;
  state.app = &app;
  state.ignorePause = !desc.screenshotPath.empty();
  glfwSetWindowUserPointer(window, &state);
  glfwSetMouseButtonCallback(window, OnMouseButton);
  glfwSetCursorPosCallback(window, OnCursor);
  glfwSetKeyCallback(window, OnKey);
  glfwSetWindowIconifyCallback(window, OnIconify);
  glfwSetWindowFocusCallback(window, OnFocus);

  int width = 0, height = 0;
  glfwGetFramebufferSize(window, &width, &height);
  app.input().SetScreenSize(width, height);
  app.Init(true);

  int exitCode = 0;
  double last = glfwGetTime();
  const double start = last;
  while (glfwWindowShouldClose(window) == GLFW_FALSE) {
    if (state.paused) {
      // Sleep until something happens, but wake now and then so a time limit still ends the run.
      glfwWaitEventsTimeout(0.25);
      if (desc.maxSeconds > 0.0 && glfwGetTime() - start >= desc.maxSeconds) break;
      continue;
    }
    glfwPollEvents();
    const double now = glfwGetTime();
    double dt = now - last;
    last = now;
    if (state.resumed) {
      state.resumed = false;
      dt = 0.0;
    }
    glfwGetFramebufferSize(window, &width, &height);
    app.input().SetScreenSize(width, height);
    if (!app.Frame(dt)) break;
    app.Render(width, height);
    const double elapsed = now - start;
    if (!desc.screenshotPath.empty() && elapsed >= desc.screenshotAfterSeconds) {
      exitCode = SaveScreenshotPng(desc.screenshotPath, width, height) ? 0 : 1;
      break;
    }
    glfwSwapBuffers(window);
    if (desc.maxSeconds > 0.0 && elapsed >= desc.maxSeconds) break;
  }
  app.Shutdown();
  glfwDestroyWindow(window);
  glfwTerminate();
  return exitCode;
}

}  // namespace engine::platform
