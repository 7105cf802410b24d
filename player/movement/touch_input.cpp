// TouchInput: delivery of the frame's fingers to the listeners.
#include "player/movement/touch_input.h"

#include <algorithm>

#include "engine/world/world.h"

namespace Kavrin::Tools::Player {

TouchInput::Token TouchInput::AddFingerUpdate(FingerHandler handler) {
  fingerUpdate_.push_back({nextToken_, std::move(handler)});
  return nextToken_++;
}

void TouchInput::RemoveFingerUpdate(Token token) { Remove(fingerUpdate_, token); }

TouchInput::Token TouchInput::AddFingerInactive(FingerHandler handler) {
  fingerInactive_.push_back({nextToken_, std::move(handler)});
  return nextToken_++;
}

void TouchInput::RemoveFingerInactive(Token token) { Remove(fingerInactive_, token); }

void TouchInput::Update() {
  // A handler may switch steering off: the rest of the frame is then not delivered.
  const std::vector<engine::Finger>& fingers = world().input.fingers();
  for (const engine::Finger& finger : fingers) {
    if (!isActiveAndEnabled()) return;
    Deliver(fingerUpdate_, finger);
    if (finger.ended) Deliver(fingerInactive_, finger);
  }
}

void TouchInput::Deliver(std::vector<Listener>& listeners, const engine::Finger& finger) {
  // Tokens first: a handler may add or remove listeners while we walk. A delivery started
  // from inside a handler gets a snapshot of its own.
  std::vector<Token> nested;
  std::vector<Token>& tokens = delivering_ ? nested : tokens_;
  const bool outermost = !delivering_;
  delivering_ = true;
  tokens.clear();
  for (const Listener& l : listeners) tokens.push_back(l.token);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token token = tokens[i];
    auto it = std::find_if(listeners.begin(), listeners.end(), [token](const Listener& l) { return l.token == token; });
    if (it == listeners.end()) continue;  // removed by an earlier handler
    FingerHandler handler = it->handler;  // the handler may remove itself
    handler(finger);
  }
  if (outermost) delivering_ = false;
}

void TouchInput::Remove(std::vector<Listener>& listeners, Token token) {
  std::erase_if(listeners, [token](const Listener& l) { return l.token == token; });
}

}  // namespace Kavrin::Tools::Player
