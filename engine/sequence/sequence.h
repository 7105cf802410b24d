// Timed sequences: a script of steps separated by waits, run by the frame loop — the fire
// loop (shoot, wait fireRate, repeat), the win screen (wait 1 s, show panel, wait 2 s, ...).
// Step lists, not C++20 coroutines: under our Emscripten coroutines need wasm tail calls,
// which older phone browsers cannot load.
//
//   fire_ = world().sequences.Start(*this, Steps()
//               .Do([this] { Shoot(); })
//               .Wait([this] { return fireRate; })   // read each time the step is reached
//               .Loop());
//   world().sequences.Stop(fire_);
//
// Steps
//   Do(fn)             runs fn
//   Wait(seconds)      scaled time; Wait(fn) reads the seconds when the step is reached
//   WaitRealtime(s)    unscaled time (runs while the time scale is 0)
//   WaitUntil(pred)    goes on at once if pred() holds, else checks it once a frame
//   WaitFrames(n)      n frames (n <= 0: no wait)
//   Repeat(n)          back to the first step until the steps so far ran n times in all
//   Loop()             back to the first step for ever; a loop that reached no wait since
//                      its last turn waits one frame, so it can never spin. Steps after
//                      Loop are never reached.
//
// Running. Start runs the steps at once up to the first wait (like starting a routine);
// later steps run in Sequences::Update, after the scheduled calls and before the tweens.
// A wait never ends in the frame it began: a frame counts only for waits that existed when
// it began (code between two frames belongs to the coming one). Wait(s) resumes in the first
// frame whose time since the wait began reaches s, with no carry-over into the next wait
// (Wait(0) resumes next frame). Sequences resume in the order they were started.
//
// Stopping. Stop(handle) stops it at once, even mid-wait or from inside one of its own Do
// steps: no further step runs; it also empties the handle. A sequence also stops when its
// owner component is destroyed or its owner's object becomes inactive, as routines on an
// inactive object do (disabling only the component does not stop it). That is checked after
// each Do step and before each resume, so an object switched off and on again between two
// frames keeps its sequences. Start on an inactive owner logs SEQUENCE_OWNER_INACTIVE and
// starts nothing. A stopped sequence never resumes.
//
// Left out: nesting one sequence inside another (start it from a Do step), return values,
// pausing, waiting for tweens (use WaitUntil with handle.IsActive()).
#pragma once

#include "engine/core/detail/slot_array.h"
#include "engine/scene/scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class World;

// The builder: a list of steps, copied into the sequence that Start makes of it.
class Steps {
 public:
  Steps& Do(std::function<void()> action);
  Steps& Wait(float seconds);
  Steps& Wait(std::function<float()> seconds);
  Steps& WaitRealtime(float seconds);
  Steps& WaitUntil(std::function<bool()> condition);
  Steps& WaitFrames(int frames);
  Steps& Repeat(int times);
  Steps& Loop();

  [[nodiscard]] bool empty() const { return steps_.empty(); }
  [[nodiscard]] int size() const { return static_cast<int>(steps_.size()); }

 private:
  friend class Sequences;
  enum class Kind { Do, Wait, WaitRealtime, WaitUntil, WaitFrames, Repeat, Loop };
  struct Step {
    Kind kind = Kind::Do;
    std::function<void()> action{};
    std::function<float()> seconds{};  // Wait(fn)
    std::function<bool()> condition{};
    float value = 0.f;  // seconds for waits
    int count = 0;      // frames, or Repeat's total runs
  };
  std::vector<Step> steps_;
};

// Index + generation; default-constructed = no sequence. Stale handles are no-ops.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  [[nodiscard]] bool empty() const { return generation_ == 0; }
  friend bool operator==(const SequenceHandle&, const SequenceHandle&) = default;

 private:
  friend class Sequences;
  SequenceHandle(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

class Sequences {
 public:
  explicit Sequences(World& world);
  Sequences(const Sequences&) = delete;
  Sequences& operator=(const Sequences&) = delete;
  ~Sequences();

  SequenceHandle Start(Component& owner, Steps steps);
  // Stops the sequence and empties the handle.
  void Stop(SequenceHandle& handle);
  void StopAll(const Component& owner);
  void StopAll();
  // Started, not finished, not stopped, and its owner alive and active.
  [[nodiscard]] bool IsRunning(const SequenceHandle& handle) const;
  [[nodiscard]] int runningCount() const;

  // Called by World::Frame.
  void Update(float dt, float unscaledDt);

 private:
  struct Record;

  [[nodiscard]] Record* Find(const SequenceHandle& handle) const;
  [[nodiscard]] static bool OwnerActive(const Record& r);
  void Run(Record& r);
  void Suspend(Record& r, Steps::Kind kind, float seconds, int frames);
  void Compact();

  World& world_;
  detail::SlotArray<Record> slots_;   // stable addresses: Do steps may start more
  std::vector<std::uint32_t> order_;  // running slots in start order
  int runDepth_ = 0;                  // > 0 while steps run: no slot may be freed
  bool updating_ = false;
};

}  // namespace engine
