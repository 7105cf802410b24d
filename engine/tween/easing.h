// Easing curves: the standard Penner set (linear; in, out and in-out of sine, quad, cubic,
// quart, quint, expo, circ, back, elastic and bounce) as one function of normalised time.
// Every curve maps 0 to exactly 0 and 1 to exactly 1; Back and Elastic overshoot in between.
// Leaves out custom curves (animation-curve assets) and per-tween overshoot or period knobs:
// Back uses the classic 1.70158 overshoot, Elastic a period of 0.3.
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// t is clamped to [0, 1].
[[nodiscard]] float Evaluate(Ease ease, float t);
[[nodiscard]] const char* ToString(Ease ease);

}  // namespace engine
