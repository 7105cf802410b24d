// TouchInput: the touch-input component on the player's root. Once a frame it hands every
// finger on the screen to its finger-update listeners (movement since the last frame, in
// surface pixels) and every lifted finger to its finger-inactive listeners. Disabling the
// component is how the game suspends steering: a disabled component hears nothing and so
// tells nobody.
// Listeners are kept by token; one removed while the event is being delivered is not called
// again. Left out: gestures (taps, pinches), per-finger filtering, UI hit-testing.
#pragma once

#include <functional>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace Kavrin::Tools::Player {

class TouchInput : public engine::Component {
 public:
  using FingerHandler = std::function<void(const engine::Finger&)>;
  using Token = int;

  Token AddFingerUpdate(FingerHandler handler);
  void RemoveFingerUpdate(Token token);
  Token AddFingerInactive(FingerHandler handler);
  void RemoveFingerInactive(Token token);

  void Update() override;

 private:
  struct Listener {
    Token token;
    FingerHandler handler;
  };
  void Deliver(std::vector<Listener>& listeners, const engine::Finger& finger);
  static void Remove(std::vector<Listener>& listeners, Token token);

  std::vector<Listener> fingerUpdate_;
  std::vector<Listener> fingerInactive_;
  Token nextToken_ = 1;
  std::vector<Token> tokens_;  // the delivery's snapshot, kept so a frame allocates nothing
  bool delivering_ = false;
};

}  // namespace Kavrin::Tools::Player
