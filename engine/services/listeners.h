// Listener lists for the outside-service backends (the advert provider's events): add a
// std::function, keep the returned connection, and the listener is called until the
// connection is destroyed or disconnected. A scene component that holds its connection as a
// member therefore can never be called after it died, even when the service outlives it.
// Emit calls the listeners in the order they were added; a listener may add or remove
// listeners (itself too) while it runs: removed ones are not called any more, added ones
// first hear the next emit. Single-threaded, like everything on the main loop.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Ends one subscription when destroyed; safe to outlive the list.
class ListenerConnection {
 public:
  ListenerConnection() = default;
  explicit ListenerConnection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  ListenerConnection(ListenerConnection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
  ListenerConnection& operator=(ListenerConnection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      disconnect_ = std::exchange(other.disconnect_, {});
    }
    return *this;
  }
  ListenerConnection(const ListenerConnection&) = delete;
  ListenerConnection& operator=(const ListenerConnection&) = delete;
  ~ListenerConnection() { Disconnect(); }

  void Disconnect() {
    if (disconnect_) std::exchange(disconnect_, {})();
  }
  [[nodiscard]] bool connected() const { return static_cast<bool>(disconnect_); }

 private:
  std::function<void()> disconnect_;
};

template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerList() = default;
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;

  [[nodiscard]] ListenerConnection Add(Listener listener) {
    const int id = state_->nextId++;
    state_->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
    std::weak_ptr<State> weak = state_;
    return ListenerConnection([weak, id] {
      if (auto state = weak.lock()) std::erase_if(state->entries, [id](const Entry& e) { return e.id == id; });
    });
  }

  void Emit(Args... args) const {
    // Walk a copy so listeners may change the list; re-check each before calling it.
    const std::shared_ptr<State> state = state_;
    const std::vector<Entry> snapshot = state->entries;
    for (const Entry& e : snapshot) {
      const bool live = std::any_of(state->entries.begin(), state->entries.end(),
                                    [&e](const Entry& current) { return current.id == e.id; });
      if (live) (*e.listener)(args...);
    }
  }

  [[nodiscard]] int size() const { return static_cast<int>(state_->entries.size()); }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Listener> listener;  // shared: a listener that disconnects itself stays alive for its call
  };
  struct State {
    std::vector<Entry> entries;
    int nextId = 1;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
