// Tweens: values that move from where they are to an end value over time, with easing,
// delay, loops and callbacks. Every tween is bound to a target object; it stops silently
// (no callbacks) once that object, or the component it was bound to, is destroyed.
//
//   tweens.LocalMoveY(coin, 2.f, 0.4f).SetEase(Ease::OutBack).OnComplete([&] { ... });
//   punch_ = tweens.PunchScale(body, glm::vec3(0.3f), 0.2f);      // keep the handle ...
//   punch_.Kill();                                                 // ... to stop it later
//   tweens.Kill(gate);                                             // or stop all on a target
//
// Creators
//   Move / MoveX|Y|Z            world position (one axis leaves the other two to others)
//   LocalMove / LocalMoveX|Y|Z  local position
//   Rotate / LocalRotate        to Euler degrees (see transform.h for the axis order);
//                               RotateMode::Fast takes the shortest way on each axis
//                               (350 -> 10 passes through 0), FastBeyond360 the raw
//                               difference (0 -> 720 spins twice)
//   Scale                       local scale, to a vector or a uniform factor
//   PunchPosition|Scale|Rotation  local offset that swings out along `punch` and back,
//                               decaying; ends exactly where it started. `vibrato` is swings
//                               per second (at least two swings), `elasticity` 0..1 how far
//                               the swings go past the start to the other side.
//   Jump / LocalJump            moves to `end` while y gets `numJumps` arcs `jumpPower` high;
//                               ends exactly at `end`
//   Path                        world position along the current position followed by
//                               `points`, at constant speed by arc length; Linear segments or
//                               a CatmullRom curve (each segment sampled `resolution` times)
//   To<T>                       any float / vec2 / vec3 / vec4 through a getter and a setter
//                               (colour, fade, fill amount, a component's field)
//   Value<T>                    from a fixed value to another, written through a setter
//
// Settings (fluent, on the handle; each returns the handle):
//   SetEase        default Ease::OutQuad (kDefaultEase)
//   SetDelay       seconds before the tween starts; the start value is read when it starts
//   SetLoops       total plays (-1 = for ever); Restart jumps back to the start value for
//                  each play, Yoyo plays back and forth. OnComplete fires once, after the
//                  last play; an endless tween never completes.
//   SetUnscaled    runs on real time (UI while the time scale is 0)
//   SetRelative    the end value is an offset from the start value (set it before the start)
//   SetSpeedBased  the duration argument is a speed in units per second (moves, paths and
//                  values); the duration is worked out from the distance when it starts
//   OnUpdate       after every step that wrote the value
//   OnComplete     after the final value is written
//
// Timing: a frame advances only the tweens that existed when it began, so a tween's clock
// starts at the moment it is created (code between two frames belongs to the coming one).
// Tweens step in creation order, after the sequences (see engine/world/world.h).
// A zero or negative duration jumps to the end at the first step, loops ignored.
//
// Killing: Kill(complete=false) leaves the value where it is and fires nothing;
// Kill(true) writes the final value (the start again after an even number of yoyo plays),
// then fires OnUpdate and OnComplete. Killing, creating tweens and destroying the target
// are all safe inside callbacks; tweens created there first step in the next frame.
// Tweens keep running on inactive objects (only destruction stops them).
//
// Left out: tween chains and groups (use OnComplete or engine/sequence), look-at and path
// orientation, per-tween overshoot knobs, frame-count timing, rewinding.
#pragma once

#include "engine/core/detail/slot_array.h"
#include "engine/scene/scene.h"
#include "engine/tween/detail/tween_driver.h"
#include "engine/tween/easing.h"

#include <glm/glm.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class World;
class Tweens;

inline constexpr Ease kDefaultEase = Ease::OutQuad;

enum class LoopType { Restart, Yoyo };
enum class RotateMode { Fast, FastBeyond360 };
enum class PathType { Linear, CatmullRom };

// What a tween is bound to: an object (for Kill by target), and optionally one of its
// components, so a tween writing a component's field dies with that component.
class TweenTarget {
 public:
  TweenTarget(GameObject& object) : object_(&object) {}  // NOLINT(google-explicit-constructor)
  TweenTarget(GameObject* object) : object_(object) {}   // NOLINT(google-explicit-constructor)
  TweenTarget(ObjectRef object) : object_(object) {}     // NOLINT(google-explicit-constructor)
  TweenTarget(Transform& transform)                      // NOLINT(google-explicit-constructor)
      : object_(&transform.gameObject()) {}
  TweenTarget(Transform* transform)  // NOLINT(google-explicit-constructor)
      : object_(transform != nullptr ? &transform->gameObject() : nullptr) {}
  template <class C>
  requires std::derived_from<C, Component> TweenTarget(C& component)  // NOLINT(google-explicit-constructor)
      : object_(&component.gameObject()), component_(static_cast<Component*>(&component)), bound_(true) {}

  // The object, or null once it (or the bound component) is destroyed or being destroyed.
  [[nodiscard]] GameObject* Resolve() const;
  [[nodiscard]] ObjectId id() const { return object_.id(); }

 private:
  ObjectRef object_;
  Ref<Component> component_;
  bool bound_ = false;
};

// A small checked handle: index + generation. Default-constructed or stale handles are
// no-ops (IsActive false). Valid while the World that made it lives.
class TweenHandle {
 public:
  TweenHandle() = default;

  TweenHandle SetEase(Ease ease) const;
  TweenHandle SetDelay(float seconds) const;
  TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
  TweenHandle SetUnscaled(bool unscaled = true) const;
  TweenHandle SetRelative(bool relative = true) const;
  TweenHandle SetSpeedBased(bool speedBased = true) const;
  TweenHandle OnUpdate(std::function<void()> callback) const;
  TweenHandle OnComplete(std::function<void()> callback) const;

  void Kill(bool complete = false) const;
  void Pause() const;
  void Play() const;
  // Alive: not completed, killed, or stopped by its target's death.
  [[nodiscard]] bool IsActive() const;
  // Alive and not paused (true during the delay too).
  [[nodiscard]] bool IsPlaying() const;

  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 private:
  friend class Tweens;
  TweenHandle(Tweens* tweens, std::uint32_t index, std::uint32_t generation)
      : tweens_(tweens), index_(index), generation_(generation) {}

  Tweens* tweens_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

template <class T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;

class Tweens {
 public:
  explicit Tweens(World& world);
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;
  ~Tweens();

  TweenHandle Move(TweenTarget target, glm::vec3 end, float duration);
  TweenHandle MoveX(TweenTarget target, float end, float duration);
  TweenHandle MoveY(TweenTarget target, float end, float duration);
  TweenHandle MoveZ(TweenTarget target, float end, float duration);
  TweenHandle LocalMove(TweenTarget target, glm::vec3 end, float duration);
  TweenHandle LocalMoveX(TweenTarget target, float end, float duration);
  TweenHandle LocalMoveY(TweenTarget target, float end, float duration);
  TweenHandle LocalMoveZ(TweenTarget target, float end, float duration);

  TweenHandle Rotate(TweenTarget target, glm::vec3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);
  TweenHandle LocalRotate(TweenTarget target, glm::vec3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);

  TweenHandle Scale(TweenTarget target, glm::vec3 end, float duration);
  TweenHandle Scale(TweenTarget target, float end, float duration);

  TweenHandle PunchPosition(TweenTarget target, glm::vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.f);
  TweenHandle PunchScale(TweenTarget target, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
  TweenHandle PunchRotation(TweenTarget target, glm::vec3 punchDegrees, float duration, int vibrato = 10,
                            float elasticity = 1.f);

  TweenHandle Jump(TweenTarget target, glm::vec3 end, float jumpPower, int numJumps, float duration);
  TweenHandle LocalJump(TweenTarget target, glm::vec3 end, float jumpPower, int numJumps, float duration);

  TweenHandle Path(TweenTarget target, std::vector<glm::vec3> points, float duration, PathType type = PathType::Linear,
                   int resolution = 10);
  // Length of the path Path would follow from `from`; duration = PathLength(...) / speed.
  [[nodiscard]] static float PathLength(glm::vec3 from, const std::vector<glm::vec3>& points,
                                        PathType type = PathType::Linear, int resolution = 10);

  template <TweenValue T>
  TweenHandle To(TweenTarget target, std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    return Add(target, std::make_unique<detail::ValueDriver<T>>(std::move(getter), std::move(setter), end), duration);
  }
  template <TweenValue T>
  TweenHandle Value(TweenTarget owner, T from, T to, float duration,
                    std::type_identity_t<std::function<void(T)>> setter) {
    return Add(owner, std::make_unique<detail::ValueDriver<T>>(from, std::move(setter), to), duration);
  }

  // Kills every tween bound to `target` (not its children); returns how many.
  int Kill(const GameObject& target, bool complete = false);
  // Kills everything without callbacks.
  void KillAll();
  [[nodiscard]] bool IsTweening(const GameObject& target) const;
  [[nodiscard]] int activeCount() const;

  // Called by World::Frame.
  void Update(float dt, float unscaledDt);

 private:
  friend class TweenHandle;
  struct Record;

  TweenHandle Add(TweenTarget target, std::unique_ptr<detail::TweenDriver> driver, float duration);
  [[nodiscard]] Record* Find(const TweenHandle& handle) const;
  void Step(Record& r, float dt);
  void Begin(Record& r, GameObject& target);
  void KillRecord(Record& r, bool complete);
  void Call(const std::function<void()>& callback);
  void Compact();

  World& world_;
  detail::SlotArray<Record> slots_;   // stable addresses: callbacks may add tweens
  std::vector<std::uint32_t> order_;  // live slots in creation order
  bool updating_ = false;
  int callbackDepth_ = 0;
};

}  // namespace engine
