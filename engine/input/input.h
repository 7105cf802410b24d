// Input: fingers and keys as the game sees them during one frame. Backends (mouse, touch,
// scripts) queue raw events between frames; World::Frame turns them into this frame's state.
// A mouse is finger 0. Positions are in pixels of the drawing surface, origin top-left.
#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

// Keys: letters and digits are their upper-case ASCII codes ('F', '1'); others named here.
enum Key : int {
  kKeySpace = ' ',
  kKeyEscape = 256,
  kKeyEnter,
  kKeyLeft,
  kKeyRight,
  kKeyUp,
  kKeyDown,
  kKeyBackquote,
  kKeyCount
};

struct Finger {
  int id = 0;
  glm::vec2 position{0.f};
  glm::vec2 delta{0.f};  // movement since the previous frame
  glm::vec2 startPosition{0.f};
  bool began = false;  // went down this frame
  bool ended = false;  // lifted this frame (still listed for this one frame)
};

class Input {
 public:
  // --- backend side: queue events between frames ---
  void QueueFingerDown(int id, glm::vec2 position);
  void QueueFingerMove(int id, glm::vec2 position);
  void QueueFingerUp(int id, glm::vec2 position);
  void QueueKeyDown(int key);
  void QueueKeyUp(int key);
  void SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }
  // Pixels at the screen's edges that controls must keep clear of (a notch, rounded corners,
  // a home bar): left, top, right, bottom. The web backend reads the page's safe area.
  void SetSafeAreaInsets(glm::vec4 insets) { safeAreaInsets_ = glm::max(insets, glm::vec4(0.f)); }

  // Called by World at the start of each frame.
  void BeginFrame();

  // --- game side ---
  [[nodiscard]] const std::vector<Finger>& fingers() const { return fingers_; }
  [[nodiscard]] const Finger* finger(int id) const;
  [[nodiscard]] bool GetKey(int key) const;      // held
  [[nodiscard]] bool GetKeyDown(int key) const;  // went down this frame
  [[nodiscard]] bool GetKeyUp(int key) const;    // went up this frame
  [[nodiscard]] int screenWidth() const { return screenWidth_; }
  [[nodiscard]] int screenHeight() const { return screenHeight_; }
  [[nodiscard]] glm::vec4 safeAreaInsets() const { return safeAreaInsets_; }

 private:
  enum class Kind { FingerDown, FingerMove, FingerUp, KeyDown, KeyUp };
  struct Event {
    Kind kind;
    int id;
    glm::vec2 position;
  };
  static bool ValidKey(int key) { return key >= 0 && key < kKeyCount; }

  std::vector<Event> queue_;
  std::vector<Finger> fingers_;
  bool held_[kKeyCount]{};
  bool down_[kKeyCount]{};
  bool up_[kKeyCount]{};
  int screenWidth_ = 540;
  int screenHeight_ = 960;
  glm::vec4 safeAreaInsets_{0.f};
};

}  // namespace engine
