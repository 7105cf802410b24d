// The sequence runner: one program counter per sequence over its own copy of the steps, a
// wait state, and slots with generations behind the handles. Slots are freed only when no
// step is running and no pass is iterating, so a Do step may start and stop sequences freely.
#include "engine/sequence/sequence.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/world/world.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// A hair of tolerance so frames that add up to the wait (0.1 × 10) never lose one.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

// ---- builder ----

Steps& Steps::Do(std::function<void()> action) {
  steps_.push_back({.kind = Kind::Do, .action = std::move(action)});
  return *this;
}
Steps& Steps::Wait(float seconds) {
  steps_.push_back({.kind = Kind::Wait, .value = seconds});
  return *this;
}
Steps& Steps::Wait(std::function<float()> seconds) {
  steps_.push_back({.kind = Kind::Wait, .seconds = std::move(seconds)});
  return *this;
}
Steps& Steps::WaitRealtime(float seconds) {
  steps_.push_back({.kind = Kind::WaitRealtime, .value = seconds});
  return *this;
}
Steps& Steps::WaitUntil(std::function<bool()> condition) {
  steps_.push_back({.kind = Kind::WaitUntil, .condition = std::move(condition)});
  return *this;
}
Steps& Steps::WaitFrames(int frames) {
  steps_.push_back({.kind = Kind::WaitFrames, .count = frames});
  return *this;
}
Steps& Steps::Repeat(int times) {
  steps_.push_back({.kind = Kind::Repeat, .count = times});
  return *this;
}
Steps& Steps::Loop() {
  steps_.push_back({.kind = Kind::Loop});
  return *this;
}

// ---- runner ----

struct Sequences::Record {
  bool live = false;
  Ref<Component> owner;
  const Component* ownerAddress = nullptr;  // StopAll(owner) matches by it, dead or alive
  std::vector<Steps::Step> steps;
  std::vector<int> repeatsLeft;  // per step; -1 = that Repeat is not counting
  std::size_t next = 0;          // index of the next step to run
  bool suspendedSinceLoop = false;
  // The current wait.
  Steps::Kind waitKind = Steps::Kind::Do;  // Do = not waiting
  std::size_t waitStep = 0;
  double waited = 0.0;
  float waitSeconds = 0.f;
  int framesLeft = 0;
  long long waitBegan = -1;  // Clock::moment() when the wait began
};

Sequences::Sequences(World& world) : world_(world) {}
Sequences::~Sequences() = default;

Sequences::Record* Sequences::Find(const SequenceHandle& handle) const {
  Record* r = slots_.Find(handle.index_, handle.generation_);
  return r != nullptr && r->live ? r : nullptr;
}

bool Sequences::OwnerActive(const Record& r) {
  const Component* owner = r.owner.get();
  if (owner == nullptr) return false;
  const GameObject& object = owner->gameObject();
  return !object.destroyed() && object.activeInHierarchy();
}

SequenceHandle Sequences::Start(Component& owner, Steps steps) {
  const GameObject& object = owner.gameObject();
  if (object.destroyed() || !object.activeInHierarchy()) {
    LogWarn("SEQUENCE_OWNER_INACTIVE",
            "a sequence was started on an inactive or destroyed object '" + object.name() + "'; not started");
    return {};
  }
  const std::uint32_t index = detail::AcquireRecord(slots_);
  const std::uint32_t generation = slots_.generation(index);
  Record& r = *slots_.at(index);
  r.live = true;
  r.owner = Ref<Component>(&owner);
  r.ownerAddress = &owner;
  r.steps = std::move(steps.steps_);
  r.repeatsLeft.assign(r.steps.size(), -1);
  order_.push_back(index);
  Run(r);
  return SequenceHandle(index, generation);
}

void Sequences::Stop(SequenceHandle& handle) {
  if (Record* r = Find(handle)) r->live = false;
  handle = SequenceHandle{};
}

void Sequences::StopAll(const Component& owner) {
  for (std::uint32_t index : order_) {
    Record& r = *slots_.at(index);
    if (r.ownerAddress == &owner) r.live = false;
  }
}

void Sequences::StopAll() {
  for (std::uint32_t index : order_) slots_.at(index)->live = false;
  if (!updating_ && runDepth_ == 0) Compact();
}

bool Sequences::IsRunning(const SequenceHandle& handle) const {
  const Record* r = Find(handle);
  return r != nullptr && OwnerActive(*r);
}

int Sequences::runningCount() const {
  int n = 0;
  for (std::uint32_t index : order_) {
    const Record& r = *slots_.at(index);
    n += r.live && OwnerActive(r) ? 1 : 0;
  }
  return n;
}

void Sequences::Suspend(Record& r, Steps::Kind kind, float seconds, int frames) {
  r.waitKind = kind;
  r.waited = 0.0;
  r.waitSeconds = std::max(0.f, seconds);
  r.framesLeft = frames;
  r.waitBegan = world_.time.moment();
  r.suspendedSinceLoop = true;
}

// Runs steps from r.next until a wait suspends the sequence, it ends, or it is stopped.
void Sequences::Run(Record& r) {
  ++runDepth_;
  while (r.live) {
    if (r.next >= r.steps.size()) {
      r.live = false;  // finished
      break;
    }
    const std::size_t at = r.next;
    Steps::Step& step = r.steps[at];
    ++r.next;
    bool suspended = false;
    switch (step.kind) {
      case Steps::Kind::Do:
        if (step.action) step.action();
        // Stopped from inside, or its owner deactivated or destroyed itself: no further step.
        if (r.live && !OwnerActive(r)) r.live = false;
        break;
      case Steps::Kind::Wait: {
        const float seconds = step.seconds ? step.seconds() : step.value;
        Suspend(r, Steps::Kind::Wait, seconds, 0);
        suspended = true;
        break;
      }
      case Steps::Kind::WaitRealtime:
        Suspend(r, Steps::Kind::WaitRealtime, step.value, 0);
        suspended = true;
        break;
      case Steps::Kind::WaitUntil:
        if (step.condition && !step.condition()) {
          Suspend(r, Steps::Kind::WaitUntil, 0.f, 0);
          r.waitStep = at;
          suspended = true;
        }
        break;
      case Steps::Kind::WaitFrames:
        if (step.count > 0) {
          Suspend(r, Steps::Kind::WaitFrames, 0.f, step.count);
          suspended = true;
        }
        break;
      case Steps::Kind::Repeat: {
        int& left = r.repeatsLeft[at];
        if (left < 0) left = step.count - 1;
        if (left > 0) {
          --left;
          r.next = 0;
        } else {
          left = -1;  // passed: counts afresh if an outer Loop comes back to it
        }
        break;
      }
      case Steps::Kind::Loop:
        r.next = 0;
        if (!r.suspendedSinceLoop) {
          Suspend(r, Steps::Kind::WaitFrames, 0.f, 1);
          suspended = true;
        }
        // Only waits after this turn count for the next one (not the frame just taken).
        r.suspendedSinceLoop = false;
        break;
    }
    if (suspended) break;
  }
  --runDepth_;
}

void Sequences::Update(float dt, float unscaledDt) {
  ENGINE_ASSERT(!updating_, "Sequences::Update is not re-entrant");
  updating_ = true;
  const Clock& clock = world_.time;
  // order_ may grow inside Do steps: index it afresh; new sequences' waits began this frame.
  for (std::size_t i = 0; i < order_.size(); ++i) {
    Record& r = *slots_.at(order_[i]);
    if (!r.live) continue;
    if (!OwnerActive(r)) {
      r.live = false;
      continue;
    }
    if (r.waitBegan == clock.moment()) continue;
    bool done = false;
    switch (r.waitKind) {
      case Steps::Kind::Wait:
        r.waited += dt;
        done = r.waited + kTimeTolerance >= r.waitSeconds;
        break;
      case Steps::Kind::WaitRealtime:
        r.waited += unscaledDt;
        done = r.waited + kTimeTolerance >= r.waitSeconds;
        break;
      case Steps::Kind::WaitFrames: done = --r.framesLeft <= 0; break;
      case Steps::Kind::WaitUntil: {
        ++runDepth_;
        const auto& condition = r.steps[r.waitStep].condition;
        done = !condition || condition();
        --runDepth_;
        break;
      }
      default: done = true; break;
    }
    if (done && r.live) {
      r.waitKind = Steps::Kind::Do;
      Run(r);
    }
  }
  updating_ = false;
  Compact();
}

void Sequences::Compact() { detail::CompactSlotOrder(order_, slots_); }

}  // namespace engine
