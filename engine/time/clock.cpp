/*
 * Sets the positive fixed step that fixedAlpha() divides the accumulator by, clamping the quotient
 * to 0..1 for drawing.
 */
#include "engine/time/clock.h"

#include "engine/core/assert.h"

#include <algorithm>

namespace engine {

void Clock::SetFixedDeltaTime(float step) {
  ENGINE_ASSERT(step > 0.f, "the fixed step must be positive");
  fixedDeltaTime_ = step;
}

float Clock::fixedAlpha() const { return static_cast<float>(std::clamp(accumulator_ / fixedDeltaTime_, 0.0, 1.0)); }

}  // namespace engine
