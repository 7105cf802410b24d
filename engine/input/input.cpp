/*
 * Turns the events queued between frames into one frame's view of fingers and keys. The Queue
 * calls only append to queue_; BeginFrame first clears last frame's one-frame marks, then replays
 * the queue in arrival order. The finger and key getters therefore answer from state that holds
 * still until the next BeginFrame.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::QueueFingerDown(int id, glm::vec2 position) { queue_.push_back({Kind::FingerDown, id, position}); }
void Input::QueueFingerMove(int id, glm::vec2 position) { queue_.push_back({Kind::FingerMove, id, position}); }
void Input::QueueFingerUp(int id, glm::vec2 position) { queue_.push_back({Kind::FingerUp, id, position}); }
void Input::QueueKeyDown(int key) { queue_.push_back({Kind::KeyDown, key, {}}); }
void Input::QueueKeyUp(int key) { queue_.push_back({Kind::KeyUp, key, {}}); }

// The pointer leads into fingers_, so don't keep it past the next BeginFrame, which may erase or
// add elements.
const Finger* Input::finger(int id) const {
  for (const Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

bool Input::GetKey(int key) const { return ValidKey(key) && held_[key]; }
bool Input::GetKeyDown(int key) const { return ValidKey(key) && down_[key]; }
bool Input::GetKeyUp(int key) const { return ValidKey(key) && up_[key]; }

void Input::BeginFrame() {
  // Fingers lifted last frame leave; the rest start the frame without movement.
  std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
  for (Finger& f : fingers_) {
    f.began = false;
    f.delta = glm::vec2(0.f);
  }
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);

  for (const Event& e : queue_) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.id; });
    switch (e.kind) {
      case Kind::FingerDown:
        if (it == fingers_.end()) {
          fingers_.push_back({e.id, e.position, glm::vec2(0.f), e.position, true, false});
        } else {  // a missed up: treat as a fresh touch
          *it = {e.id, e.position, glm::vec2(0.f), e.position, true, false};
        }
        break;
      case Kind::FingerMove:
        if (it != fingers_.end() && !it->ended) {
          // Several moves in one frame add up: 10 to 14 to 11 gives 4 - 3 = 1.
          it->delta += e.position - it->position;
          it->position = e.position;
        }
        break;
      case Kind::FingerUp:
        if (it != fingers_.end()) {
          it->delta += e.position - it->position;
          it->position = e.position;
          it->ended = true;
        }
        break;
      case Kind::KeyDown:
        if (ValidKey(e.id)) {
          // A repeated down while held is no new press. Down and up within one frame set both
          // down_ and up_, so a quick tap still shows though held_ ends false.
          if (!held_[e.id]) down_[e.id] = true;
          held_[e.id] = true;
        }
        break;
      case Kind::KeyUp:
        if (ValidKey(e.id)) {
          if (held_[e.id]) up_[e.id] = true;
          held_[e.id] = false;
        }
        break;
    }
  }
  queue_.clear();
}

}  // namespace engine
