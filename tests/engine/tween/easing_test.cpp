// Easing curves: exact end points for every curve, and the shapes that tell the families apart.
#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The parameter is a plain index cast to Ease, so the suite reaches all curves as long as the enum
// values run from 0 to kEaseCount - 1 without gaps.
class EveryEase : public ::testing::TestWithParam<int> {};

TEST_P(EveryEase, StartsAtZeroAndEndsAtOneExactly) {
  const auto ease = static_cast<Ease>(GetParam());
  EXPECT_EQ(Evaluate(ease, 0.f), 0.f);
  // Exact equality matters: the plain OutExpo formula 1 - 2^(-10t) gives about 0.99902 at t = 1,
  // so such a curve needs its end point handled separately.
  EXPECT_EQ(Evaluate(ease, 1.f), 1.f);
  // Out-of-range time is clamped, not extrapolated.
  EXPECT_EQ(Evaluate(ease, -0.5f), 0.f);
  EXPECT_EQ(Evaluate(ease, 1.5f), 1.f);
  // Continuous near both ends (a wrong family offset shows as a jump here).
  EXPECT_NEAR(Evaluate(ease, 1e-6f), 0.f, 0.01f);
  // The tolerance leaves room for steep curves. InCirc, 1 - sqrt(1 - t * t), is still only about
  // 0.9986 here.
  EXPECT_NEAR(Evaluate(ease, 1.f - 1e-6f), 1.f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Easing, EveryEase, ::testing::Range(0, kEaseCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // GoogleTest needs unique names made of letters, digits and
                           // underscores, so ToString has to give a distinct identifier for each
                           // curve.
                           return std::string(ToString(static_cast<Ease>(info.param)));
                         });

struct EaseSample {
  Ease ease;
  float t;
  float expected;
};

class KnownValues : public ::testing::TestWithParam<EaseSample> {};

TEST_P(KnownValues, MatchTheTextbookFormula) {
  const EaseSample s = GetParam();
  EXPECT_NEAR(Evaluate(s.ease, s.t), s.expected, 1e-4f) << ToString(s.ease) << " at " << s.t;
}

INSTANTIATE_TEST_SUITE_P(
    Easing, KnownValues,
    ::testing::Values(EaseSample{Ease::Linear, 0.3f, 0.3f}, EaseSample{Ease::InQuad, 0.5f, 0.25f},
                      EaseSample{Ease::OutQuad, 0.5f, 0.75f}, EaseSample{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseSample{Ease::InCubic, 0.5f, 0.125f}, EaseSample{Ease::OutCubic, 0.5f, 0.875f},
                      EaseSample{Ease::InQuart, 0.5f, 0.0625f}, EaseSample{Ease::InQuint, 0.5f, 0.03125f},
                      EaseSample{Ease::InSine, 0.5f, 0.29289f}, EaseSample{Ease::OutSine, 0.5f, 0.70711f},
                      EaseSample{Ease::InOutSine, 0.25f, 0.14645f}, EaseSample{Ease::InExpo, 0.5f, 0.03125f},
                      EaseSample{Ease::OutExpo, 0.5f, 0.96875f}, EaseSample{Ease::InCirc, 0.6f, 0.2f},
                      EaseSample{Ease::OutCirc, 0.4f, 0.8f}, EaseSample{Ease::InBack, 0.5f, -0.08770f},
                      EaseSample{Ease::OutBack, 0.5f, 1.08770f}, EaseSample{Ease::InOutBack, 0.25f, -0.09968f},
                      EaseSample{Ease::OutBounce, 1.f / 2.75f, 1.f}, EaseSample{Ease::OutBounce, 0.5f, 0.765625f},
                      EaseSample{Ease::InBounce, 0.5f, 0.234375f}, EaseSample{Ease::InOutBounce, 0.25f, 0.117188f},
                      EaseSample{Ease::OutElastic, 0.1f, 1.25f}, EaseSample{Ease::InElastic, 0.9f, -0.25f}));

TEST(Easing, InOutCurvesArePointSymmetricAboutTheMiddle) {
  for (int i = 0; i < kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    const std::string name = ToString(ease);
    // rfind with position 0 is a prefix test. Curves are picked by name, so one renamed away from
    // "InOut" would drop out of this check without a failure.
    if (name.rfind("InOut", 0) != 0) continue;
    EXPECT_NEAR(Evaluate(ease, 0.5f), 0.5f, 1e-5f) << name;
    // For InOutQuad, t = 0.2 gives 0.08 and t = 0.8 gives 0.92, which add up to 1.
    for (float t : {0.1f, 0.2f, 0.35f})
      EXPECT_NEAR(Evaluate(ease, t) + Evaluate(ease, 1.f - t), 1.f, 1e-4f) << name << " at " << t;
  }
}

TEST(Easing, OnlyBackAndElasticLeaveTheUnitRange) {
  for (int i = 0; i < kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    const std::string name = ToString(ease);
    const bool overshoots = name.find("Back") != std::string::npos || name.find("Elastic") != std::string::npos;
    // Starting at the limits of the unit range means that lo and hi change only when a curve
    // leaves it.
    float lo = 0.f;
    float hi = 1.f;
    for (int k = 0; k <= 200; ++k) {
      const float v = Evaluate(ease, static_cast<float>(k) / 200.f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    if (overshoots) {
      // Leaving on one side is enough: InBack dips below 0 while OutBack rises above 1.
      EXPECT_TRUE(lo < -0.01f || hi > 1.01f) << name;
    } else {
      EXPECT_GE(lo, -1e-5f) << name;
      EXPECT_LE(hi, 1.f + 1e-5f) << name;
    }
  }
}

}  // namespace
}  // namespace engine
