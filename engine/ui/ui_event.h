// UIEvent: the listener list of a control (a button's clicks, a toggle's changes).
// AddListener returns an id for RemoveListener. Invoking calls the listeners present when it
// began, in the order they were added, skipping any removed meanwhile; a listener may add or
// remove listeners, or destroy the control, while it runs.
// Left out: automatic disconnection when the listener's owner dies (scene objects die
// together on reload; a listener that must outlive its owner removes itself).
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener listener) {
    state_->entries.push_back({++state_->lastId, std::move(listener)});
    return state_->lastId;
  }
  bool RemoveListener(int id) {
    return std::erase_if(state_->entries, [id](const Entry& e) { return e.id == id; }) > 0;
  }
  void RemoveAllListeners() { state_->entries.clear(); }
  [[nodiscard]] int listenerCount() const { return static_cast<int>(state_->entries.size()); }

  void Invoke(Args... args) const {
    const std::shared_ptr<State> state = state_;  // survives the control's death in a listener
    std::vector<int> ids;
    ids.reserve(state->entries.size());
    for (const Entry& e : state->entries) ids.push_back(e.id);
    for (int id : ids) {
      auto it = std::find_if(state->entries.begin(), state->entries.end(), [id](const Entry& e) { return e.id == id; });
      if (it == state->entries.end()) continue;
      Listener call = it->call;  // a copy: the list may grow (and move) during the call
      call(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Listener call;
  };
  struct State {
    std::vector<Entry> entries;
    int lastId = 0;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
