// Clock: the engine's notion of time. Frame time is scaled by the time scale; unscaled time
// is what really passed. Inside a fixed step deltaTime() answers the fixed step, so the same
// code reads the right step in FixedUpdate and Update.
#pragma once

namespace engine {

class Clock {
 public:
  static constexpr float kDefaultFixedStep = 0.02f;
  static constexpr float kMaxFrameSeconds = 0.25f;  // long frames are clamped (no spiral)

  [[nodiscard]] float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  [[nodiscard]] float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  // The frame's real length before the clamp (0 for a frame given no time): what a frame
  // counter shows, since a slow device's frames can be far longer than kMaxFrameSeconds.
  [[nodiscard]] float realDeltaTime() const { return realDeltaTime_; }
  [[nodiscard]] double time() const { return inFixedStep_ ? fixedTime_ : time_; }  // scaled
  [[nodiscard]] double unscaledTime() const { return unscaledTime_; }
  [[nodiscard]] double fixedTime() const { return fixedTime_; }
  [[nodiscard]] float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
  [[nodiscard]] float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step);
  [[nodiscard]] long long frameCount() const { return frameCount_; }
  // Moves on when a frame begins and again when it ends, so two readings are equal only when
  // both fall inside the same frame (or between the same two frames). Tweens and waits begun
  // inside a frame first advance in the next one; begun between frames, in the coming one.
  [[nodiscard]] long long moment() const { return moment_; }
  [[nodiscard]] bool inFixedStep() const { return inFixedStep_; }
  // How far the scaled time stands between the last fixed step and the next, 0..1; for
  // drawing bodies between steps.
  [[nodiscard]] float fixedAlpha() const;

 private:
  friend class World;

  float deltaTime_ = 0.f;
  float unscaledDeltaTime_ = 0.f;
  float realDeltaTime_ = 0.f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  double accumulator_ = 0.0;
  float timeScale_ = 1.f;
  float fixedDeltaTime_ = kDefaultFixedStep;
  long long frameCount_ = 0;
  long long moment_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
