/*
 * Keeps a list of timed calls and runs those whose time has come. A single call is a repeating one
 * with rate 0, and both store an absolute due time counted from now_, which Advance() moves.
 * Cancelling only marks an entry and RunDue() removes it later, so a running call can cancel
 * others or itself.
 */
#include "engine/time/scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::Invoke(Component& owner, std::string name, float delay, std::function<void()> call) {
  InvokeRepeating(owner, std::move(name), delay, 0.f, std::move(call));
}

void Scheduler::InvokeRepeating(Component& owner, std::string name, float delay, float rate,
                                std::function<void()> call) {
  calls_.push_back({Ref<Component>(&owner), &owner, std::move(name), now_ + std::max(0.f, delay), rate, nextOrder_++,
                    std::move(call)});
}

void Scheduler::Cancel(const Component& owner, std::string_view name) {
  for (Call& c : calls_)
    if (c.ownerAddress == &owner && c.name == name) c.cancelled = true;
}

void Scheduler::Cancel(const Component& owner) {
  for (Call& c : calls_)
    if (c.ownerAddress == &owner) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.ownerAddress == &owner && c.name == name && c.owner.get() != nullptr;
  });
}

bool Scheduler::IsInvoking(const Component& owner) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.ownerAddress == &owner && c.owner.get() != nullptr;
  });
}

void Scheduler::RunDue() {  // Run due calls one at a time, earliest first; a call may schedule or cancel others.
  for (;;) {
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || c.owner.get() == nullptr; });
    auto due = calls_.end();
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
      // The small margin lets a due time that rounding put just past now_ still run in this frame.
      if (it->due > now_ + 1e-9) continue;
      if (due == calls_.end() || it->due < due->due || (it->due == due->due && it->order < due->order)) due = it;
    }
    if (due == calls_.end()) return;
    // Copied out, since the call may add entries and reallocate calls_, which would leave `due`
    // dangling.
    std::function<void()> call = due->call;
    if (due->rate > 0.f) {
      // Counted from the old due time, not from now_, so repeats do not drift and a long frame
      // catches up: rate 0.1, first due 0.1 and now_ 0.35 give three runs.
      due->due += due->rate;
      due->order = nextOrder_++;
    } else {
      due->cancelled = true;
    }
    call();
  }
}

}  // namespace engine
