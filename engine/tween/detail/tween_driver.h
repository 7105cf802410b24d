// Insides of the tween module: what one kind of tween does with its target once it starts
// and at every step. No guarantees for code outside engine/tween/.
#pragma once

#include <glm/glm.hpp>

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {
class GameObject;
}

namespace engine::detail {

// a at t = 0 and b at t = 1 exactly (a + (b - a) * t can miss b by one rounding).
template <class T>
T Mix(const T& a, const T& b, float t) {
  return a * (1.f - t) + b * t;
}

class TweenDriver {
 public:
  TweenDriver() = default;
  TweenDriver(const TweenDriver&) = delete;
  TweenDriver& operator=(const TweenDriver&) = delete;
  virtual ~TweenDriver() = default;

  // Reads the start value when the tween starts (after its delay); `relative` makes the
  // end an offset from that start.
  virtual void Begin(GameObject& target, bool relative) = 0;
  // Writes the value at eased progress `e` (0 = start, 1 = end; Back and Elastic overshoot).
  virtual void Apply(GameObject& target, float e) = 0;
  // Start-to-end distance for speed-based tweens, known after Begin; < 0 when there is none.
  [[nodiscard]] virtual float Distance() const { return -1.f; }
};

template <class T>
float DistanceOf(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, float>) {
    return std::abs(b - a);
  } else {
    return glm::distance(a, b);
  }
}

// A plain value read through a getter (or fixed at `from`) and written through a setter.
template <class T>
class ValueDriver final : public TweenDriver {
 public:
  ValueDriver(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
  ValueDriver(T from, std::function<void(T)> setter, T end)
      : setter_(std::move(setter)), start_(from), end_(end), fixedStart_(true) {}

  void Begin(GameObject& /*target*/, bool relative) override {
    if (!fixedStart_ && getter_) start_ = getter_();
    if (relative) end_ = start_ + end_;
  }
  void Apply(GameObject& /*target*/, float e) override {
    if (setter_) setter_(Mix(start_, end_, e));
  }
  [[nodiscard]] float Distance() const override { return DistanceOf(start_, end_); }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
  bool fixedStart_ = false;
};

}  // namespace engine::detail
