// Scheduler: calls scheduled by name on a component, after a delay in scaled seconds, once
// or repeating, cancellable by name. A call whose owner has died is dropped silently.
// Due calls run in due-time order, ties in the order they were scheduled. The clock moves at
// the start of a frame, so a call scheduled during frame N with delay d fires in the first
// frame that ends at least d after frame N — the same rule the tweens and sequences follow.
#pragma once

#include "engine/scene/scene.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scheduler {
 public:
  void Invoke(Component& owner, std::string name, float delay, std::function<void()> call);
  // First call after `delay`, then every `rate` seconds (rate <= 0 acts as once).
  void InvokeRepeating(Component& owner, std::string name, float delay, float rate, std::function<void()> call);
  void Cancel(const Component& owner, std::string_view name);
  void Cancel(const Component& owner);
  [[nodiscard]] bool IsInvoking(const Component& owner, std::string_view name) const;
  [[nodiscard]] bool IsInvoking(const Component& owner) const;

  void Advance(float dt) { now_ += dt; }  // start of a frame
  void RunDue();                          // after the update pass
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    Ref<Component> owner;
    const Component* ownerAddress;
    std::string name;
    double due;
    float rate;  // <= 0: once
    std::uint64_t order;
    std::function<void()> call;
    bool cancelled = false;
  };

  std::vector<Call> calls_;
  double now_ = 0.0;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
