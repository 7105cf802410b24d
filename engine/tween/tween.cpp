// The tween manager: slots with generations behind the handles, creation-order stepping,
// deferred removal so callbacks can kill and create freely. Slots are freed only at the end
// of Update (or by KillAll outside any pass and callback), so a callback's own record and
// its std::function never die under it.
#include "engine/tween/tween.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/tween/detail/transform_drivers.h"
#include "engine/world/world.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A hair of tolerance so frames that add up to the duration (0.1 × 10) never lose one.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

// Everything the manager knows about one tween. A killed or finished record only has live cleared
// and keeps its place in order_ until Compact, so each walk over order_ has to test live first.
struct Tweens::Record {
  bool live = false;
  bool begun = false;
  bool paused = false;
  bool unscaled = false;
  bool relative = false;
  bool speedBased = false;
  TweenTarget target{ObjectRef{}};
  std::unique_ptr<detail::TweenDriver> driver;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  long long born = -1;  // Clock::moment() at creation
  double time = 0.0;    // before Begin: since creation; after: since the start
  // Holds a speed in units per second for a speed-based tween until Begin replaces it with
  // seconds.
  float duration = 0.f;
  float delay = 0.f;
  Ease ease = kDefaultEase;
  int loops = 1;  // total plays; -1 for ever
  LoopType loopType = LoopType::Restart;
};

// Null tells the callers to stop without callbacks. bound_ is needed because component_ is empty
// both for a tween bound to an object alone and for one whose component has gone; only the second
// must stop.
GameObject* TweenTarget::Resolve() const {
  GameObject* object = object_.get();
  if (object == nullptr || object->destroyed()) return nullptr;
  if (bound_ && component_.get() == nullptr) return nullptr;
  return object;
}

// ---- handle ----

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (auto* r = tweens_ != nullptr ? tweens_->Find(*this) : nullptr) r->ease = ease;
  return *this;
}
TweenHandle TweenHandle::SetDelay(float seconds) const {
  // Step reads the delay only while the tween has not begun, so a later change has no effect.
  // Negative delays become 0.
  if (auto* r = tweens_ != nullptr ? tweens_->Find(*this) : nullptr) r->delay = std::max(0.f, seconds);
  return *this;
}
TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
  if (auto* r = tweens_ != nullptr ? tweens_->Find(*this) : nullptr) {
    // Any negative count becomes -1 and 0 becomes 1, so loops is either -1 or at least 1 and the
    // tests in Step need no other case.
    r->loops = count < 0 ? -1 : std::max(1, count);
    r->loopType = type;
  }
  return *this;
}
TweenHandle TweenHandle::SetUnscaled(bool unscaled) const {
  if (auto* r = tweens_ != nullptr ? tweens_->Find(*this) : nullptr) r->unscaled = unscaled;
  return *this;
}
TweenHandle TweenHandle::SetRelative(bool relative) const {
  // Read once, in Begin; setting it on a running tween changes nothing.
  if (auto* r = tweens_ != nullptr ? tweens_->Find(*this) : nullptr) r->relative = relative;
  return *this;
}
TweenHandle TweenHandle::SetSpeedBased(bool speedBased) const {
  if (auto* r = tweens_ != nullptr ? tweens_->Find(*this) : nullptr) r->speedBased = speedBased;
  return *this;
}
TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
  if (auto* r = tweens_ != nullptr ? tweens_->Find(*this) : nullptr) r->onUpdate = std::move(callback);
  return *this;
}
TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  if (auto* r = tweens_ != nullptr ? tweens_->Find(*this) : nullptr) r->onComplete = std::move(callback);
  return *this;
}
void TweenHandle::Kill(bool complete) const {
  if (auto* r = tweens_ != nullptr ? tweens_->Find(*this) : nullptr) tweens_->KillRecord(*r, complete);
}
void TweenHandle::Pause() const {
  // Step returns before adding time while this is set, so a pause freezes the delay as well as the
  // play.
  if (auto* r = tweens_ != nullptr ? tweens_->Find(*this) : nullptr) r->paused = true;
}
void TweenHandle::Play() const {
  if (auto* r = tweens_ != nullptr ? tweens_->Find(*this) : nullptr) r->paused = false;
}
bool TweenHandle::IsActive() const { return tweens_ != nullptr && tweens_->Find(*this) != nullptr; }
bool TweenHandle::IsPlaying() const {
  const auto* r = tweens_ != nullptr ? tweens_->Find(*this) : nullptr;
  return r != nullptr && !r->paused;
}

// ---- manager ----

Tweens::Tweens(World& world) : world_(world) {}
Tweens::~Tweens() = default;

// Two checks: the generation turns away a handle whose slot has been reused, and live turns away a
// tween that has ended but still waits for Compact.
Tweens::Record* Tweens::Find(const TweenHandle& handle) const {
  Record* r = slots_.Find(handle.index_, handle.generation_);
  return r != nullptr && r->live ? r : nullptr;
}

// Common end of all the creators. The start value is not read here but in Begin, which leaves the
// caller time to chain settings on the returned handle.
TweenHandle Tweens::Add(TweenTarget target, std::unique_ptr<detail::TweenDriver> driver, float duration) {
  ENGINE_ASSERT(target.id().valid(), "a tween needs a live target object");
  const std::uint32_t index = detail::AcquireRecord(slots_);
  const std::uint32_t generation = slots_.generation(index);
  Record& r = *slots_.at(index);
  r.live = true;
  r.target = target;
  r.driver = std::move(driver);
  r.duration = duration;
  r.born = world_.time.moment();
  order_.push_back(index);
  return TweenHandle(this, index, generation);
}

TweenHandle Tweens::Move(TweenTarget target, glm::vec3 end, float duration) {
  return Add(target, detail::MakeMove(false, -1, end), duration);
}
TweenHandle Tweens::MoveX(TweenTarget target, float end, float duration) {
  // The value goes into the component that the axis index selects; the zeros are placeholders, not
  // a target for y and z.
  return Add(target, detail::MakeMove(false, 0, glm::vec3(end, 0.f, 0.f)), duration);
}
TweenHandle Tweens::MoveY(TweenTarget target, float end, float duration) {
  return Add(target, detail::MakeMove(false, 1, glm::vec3(0.f, end, 0.f)), duration);
}
TweenHandle Tweens::MoveZ(TweenTarget target, float end, float duration) {
  return Add(target, detail::MakeMove(false, 2, glm::vec3(0.f, 0.f, end)), duration);
}
TweenHandle Tweens::LocalMove(TweenTarget target, glm::vec3 end, float duration) {
  return Add(target, detail::MakeMove(true, -1, end), duration);
}
TweenHandle Tweens::LocalMoveX(TweenTarget target, float end, float duration) {
  return Add(target, detail::MakeMove(true, 0, glm::vec3(end, 0.f, 0.f)), duration);
}
TweenHandle Tweens::LocalMoveY(TweenTarget target, float end, float duration) {
  return Add(target, detail::MakeMove(true, 1, glm::vec3(0.f, end, 0.f)), duration);
}
TweenHandle Tweens::LocalMoveZ(TweenTarget target, float end, float duration) {
  return Add(target, detail::MakeMove(true, 2, glm::vec3(0.f, 0.f, end)), duration);
}
TweenHandle Tweens::Rotate(TweenTarget target, glm::vec3 endDegrees, float duration, RotateMode mode) {
  return Add(target, detail::MakeRotate(false, mode, endDegrees), duration);
}
TweenHandle Tweens::LocalRotate(TweenTarget target, glm::vec3 endDegrees, float duration, RotateMode mode) {
  return Add(target, detail::MakeRotate(true, mode, endDegrees), duration);
}
TweenHandle Tweens::Scale(TweenTarget target, glm::vec3 end, float duration) {
  return Add(target, detail::MakeScale(end), duration);
}
TweenHandle Tweens::Scale(TweenTarget target, float end, float duration) {
  return Add(target, detail::MakeScale(glm::vec3(end)), duration);
}
TweenHandle Tweens::PunchPosition(TweenTarget target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  // The duration goes to both sides: the driver needs it to turn swings per second into a number
  // of swings (10 per second over 0.4 s is 4), the record to time the tween.
  return Add(target, detail::MakePunch(detail::PunchKind::Position, punch, duration, vibrato, elasticity), duration);
}
TweenHandle Tweens::PunchScale(TweenTarget target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Add(target, detail::MakePunch(detail::PunchKind::Scale, punch, duration, vibrato, elasticity), duration);
}
TweenHandle Tweens::PunchRotation(TweenTarget target, glm::vec3 punchDegrees, float duration, int vibrato,
                                  float elasticity) {
  return Add(target, detail::MakePunch(detail::PunchKind::Rotation, punchDegrees, duration, vibrato, elasticity),
             duration);
}
TweenHandle Tweens::Jump(TweenTarget target, glm::vec3 end, float jumpPower, int numJumps, float duration) {
  return Add(target, detail::MakeJump(false, end, jumpPower, numJumps), duration);
}
TweenHandle Tweens::LocalJump(TweenTarget target, glm::vec3 end, float jumpPower, int numJumps, float duration) {
  return Add(target, detail::MakeJump(true, end, jumpPower, numJumps), duration);
}
TweenHandle Tweens::Path(TweenTarget target, std::vector<glm::vec3> points, float duration, PathType type,
                         int resolution) {
  return Add(target, detail::MakePath(std::move(points), type, resolution), duration);
}

// Adds up the straight pieces between samples, so a curve's length depends on resolution; pass the
// same one as to Path. From the origin through (3, 4, 0), Linear gives 5. Fewer than two samples
// give 0.
float Tweens::PathLength(glm::vec3 from, const std::vector<glm::vec3>& points, PathType type, int resolution) {
  const std::vector<glm::vec3> samples = detail::SamplePath(from, points, type, resolution);
  float length = 0.f;
  for (std::size_t i = 1; i < samples.size(); ++i) length += glm::distance(samples[i - 1], samples[i]);
  return length;
}

int Tweens::Kill(const GameObject& target, bool complete) {
  int killed = 0;
  // Only the tweens that exist now: completion callbacks may start new ones on the target.
  const std::size_t count = order_.size();
  // Walks by index because a completion callback can add tweens and make order_ reallocate.
  // Entries below count stay put, since KillAll does not compact while a callback runs.
  for (std::size_t i = 0; i < count; ++i) {
    Record& r = *slots_.at(order_[i]);
    // live is tested afresh on each turn, so a tween already killed by an earlier one's callback
    // is neither completed again nor counted.
    if (r.live && r.target.id() == target.id()) {
      KillRecord(r, complete);
      ++killed;
    }
  }
  return killed;
}

void Tweens::KillAll() {
  for (std::uint32_t index : order_) slots_.at(index)->live = false;
  // During a pass or a callback the dead records stay where they are, and the Compact at the end
  // of an Update removes them.
  if (!updating_ && callbackDepth_ == 0) Compact();
}

// Paused tweens and those still in their delay count too.
bool Tweens::IsTweening(const GameObject& target) const {
  for (std::uint32_t index : order_) {
    const Record& r = *slots_.at(index);
    if (r.live && r.target.id() == target.id()) return true;
  }
  return false;
}

int Tweens::activeCount() const {
  int n = 0;
  for (std::uint32_t index : order_) n += slots_.at(index)->live ? 1 : 0;
  return n;
}

void Tweens::Begin(Record& r, GameObject& target) {
  r.begun = true;
  // Must come before Distance, which needs the start value and the end already made absolute.
  r.driver->Begin(target, r.relative);
  if (r.speedBased) {
    const float distance = r.driver->Distance();
    if (distance < 0.f) {
      LogWarn("TWEEN_SPEED_BASED_UNSUPPORTED", "this tween has no distance; its speed is used as seconds");
    } else {
      // Turns speed into seconds: 10 units at 4 units per second take 2.5 s. A zero or negative
      // speed gives 0, which Step treats as a jump to the end.
      r.duration = r.duration > 0.f ? distance / r.duration : 0.f;
    }
  }
}

namespace {

// Progress of the last play: the start again after an even number of yoyo plays.
float FinalProgress(int loops, LoopType type) {
  // Two yoyo plays end at 0, three at 1; Restart and endless tweens give 1.
  return loops > 0 && type == LoopType::Yoyo && loops % 2 == 0 ? 0.f : 1.f;
}

}  // namespace

void Tweens::KillRecord(Record& r, bool complete) {
  if (!r.live) return;
  // Cleared before any game code runs, so a callback that kills this tween again finds nothing to
  // do and cannot recurse.
  r.live = false;
  if (!complete) return;
  GameObject* target = r.target.Resolve();
  if (target == nullptr) return;
  // Getters and setters are game code too: keep the record alive through all of them.
  ++callbackDepth_;
  // A tween completed during its delay has not read its start value yet, and a relative end or an
  // even yoyo count needs it.
  if (!r.begun) Begin(r, *target);
  // No easing needed: the progress is exactly 0 or 1, and Evaluate returns both unchanged.
  r.driver->Apply(*target, FinalProgress(r.loops, r.loopType));
  Call(r.onUpdate);
  // OnUpdate may have destroyed the target, so it is looked up again before OnComplete.
  if (r.target.Resolve() != nullptr) Call(r.onComplete);
  --callbackDepth_;
}

// Runs game code with callbackDepth_ raised, which keeps KillAll from freeing records meanwhile.
// It is a counter, not a flag, because callbacks nest when one completes another tween.
void Tweens::Call(const std::function<void()>& callback) {
  if (!callback) return;
  ++callbackDepth_;
  callback();
  --callbackDepth_;
}

void Tweens::Step(Record& r, float dt) {
  // Checked before the pause, so a paused tween whose target has died is retired too.
  GameObject* target = r.target.Resolve();
  if (target == nullptr) {
    r.live = false;  // the target died: stop without callbacks
    return;
  }
  if (r.paused) return;
  r.time += dt;
  if (!r.begun) {
    if (r.time + kTimeTolerance < r.delay) return;
    // Time past the delay counts towards the first play: a delay of 0.5 reached at 0.6 starts 0.1
    // in. The max covers a start that the tolerance let through slightly early.
    r.time = std::max(0.0, r.time - r.delay);
    Begin(r, *target);
  }

  bool finished = false;
  float progress = 1.f;
  // Read only after Begin, which may have changed the duration.
  const double d = r.duration;
  // Also keeps the divisions below away from zero.
  if (d <= 0.0) {
    finished = true;
    progress = FinalProgress(r.loops, r.loopType);
  } else if (r.loops > 0 && r.time + kTimeTolerance >= d * r.loops) {
    finished = true;
    // Set directly, because at exactly two plays the formula below would see the start of a third.
    progress = FinalProgress(r.loops, r.loopType);
  } else {
    // Wraps by a pair of plays: with d = 1, time 3.25 becomes 1.25, still a backward yoyo play.
    if (r.loops < 0) r.time = std::fmod(r.time, 2.0 * d);  // keeps precision, keeps yoyo parity
    const double play = std::floor(r.time / d);
    // Fraction of the current play: time 1.25 with d = 0.5 is play 2, tau 0.5. The clamp absorbs
    // rounding.
    const float tau = static_cast<float>(std::clamp((r.time - play * d) / d, 0.0, 1.0));
    const bool forward = r.loopType == LoopType::Restart || std::fmod(play, 2.0) == 0.0;
    // Reversed before easing, so the way back retraces the same curve: OutQuad a quarter into a
    // backward play evaluates 0.75 and gives 0.9375.
    progress = forward ? tau : 1.f - tau;
  }

  r.driver->Apply(*target, Evaluate(r.ease, progress));
  if (r.onUpdate) {
    Call(r.onUpdate);
    // A Kill(true) in the callback has already fired OnComplete; going on would fire it twice.
    if (!r.live) return;  // killed (or completed) from inside its own callback
    if (r.target.Resolve() == nullptr) {
      r.live = false;
      return;
    }
  }
  if (finished) {
    // Cleared first, so inside OnComplete the handle is already inactive and killing it does
    // nothing.
    r.live = false;
    Call(r.onComplete);
  }
}

void Tweens::Update(float dt, float unscaledDt) {
  ENGINE_ASSERT(!updating_, "Tweens::Update is not re-entrant");
  updating_ = true;
  const Clock& clock = world_.time;
  // order_ may grow inside callbacks: index it afresh; the new tweens are stamped this frame.
  for (std::size_t i = 0; i < order_.size(); ++i) {
    Record& r = *slots_.at(order_[i]);
    // A tween stamped with the current moment waits for a later frame, whether it was made in a
    // callback of this pass or just before it.
    if (!r.live || r.born == clock.moment()) continue;
    Step(r, r.unscaled ? unscaledDt : dt);
  }
  updating_ = false;
  Compact();
}

// Must not run while a loop over order_ or a callback is under way, as it drops entries and the
// records behind them.
void Tweens::Compact() { detail::CompactSlotOrder(order_, slots_); }

}  // namespace engine
