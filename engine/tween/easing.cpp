// The Penner curves, written from their textbook formulas. In-out variants are built from the
// in curve mirrored at t = 0.5, out curves as 1 - in(1 - t), so each shape is written once.
#include "engine/tween/easing.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
// The classic in-out forms stretch both knobs so each half keeps the feel of the whole.
constexpr float kInOutStretch = 1.525f;
constexpr float kInOutElasticPeriod = 0.45f;

float OutBounceOf(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InBounceOf(float t) { return 1.f - OutBounceOf(1.f - t); }

// The "in" half of each family; out and in-out are derived below.
float In(Ease family, float t, bool inOut) {
  switch (family) {
    case Ease::InSine: return 1.f - std::cos(t * kPi * 0.5f);
    case Ease::InQuad: return t * t;
    case Ease::InCubic: return t * t * t;
    case Ease::InQuart: return t * t * t * t;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::InExpo: return std::exp2(10.f * (t - 1.f));
    case Ease::InCirc: return 1.f - std::sqrt(std::fmax(0.f, 1.f - t * t));
    case Ease::InBack: {
      const float s = inOut ? kBackOvershoot * kInOutStretch : kBackOvershoot;
      return t * t * ((s + 1.f) * t - s);
    }
    case Ease::InElastic: {
      const float period = inOut ? kInOutElasticPeriod : kElasticPeriod;
      const float u = t - 1.f;
      return -std::exp2(10.f * u) * std::sin((u - period / 4.f) * (2.f * kPi) / period);
    }
    case Ease::InBounce: return InBounceOf(t);
    default: return t;
  }
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Exact end points for every curve (Expo and Elastic only approach them).
  if (!(t > 0.f)) return 0.f;
  if (t >= 1.f) return 1.f;
  if (ease == Ease::Linear) return t;
  const int index = static_cast<int>(ease) - 1;  // families of three after Linear
  const auto family = static_cast<Ease>(1 + (index / 3) * 3);
  switch (index % 3) {
    case 0: return In(family, t, false);
    case 1: return 1.f - In(family, 1.f - t, false);
    default: return t < 0.5f ? 0.5f * In(family, 2.f * t, true) : 1.f - 0.5f * In(family, 2.f - 2.f * t, true);
  }
}

const char* ToString(Ease ease) {
  static const char* const kNames[kEaseCount] = {
      "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
      "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
      "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
      "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};
  const int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "?";
}

}  // namespace engine
