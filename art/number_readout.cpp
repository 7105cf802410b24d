// NumberReadout: a count that chases the number's value at a fixed speed, in unscaled time
// (the interface moves at its own pace whatever the game's time scale).
#include "art/number_readout.h"

#include "engine/world/world.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace art {

void NumberReadout::OnEnable() {
  exact_ = 0.0;
  shown_ = 0;
  Write();
}

void NumberReadout::Update() {
  const Kavrin::Scripts::Main::EnemyNumberController* number = source.get();
  if (number == nullptr) return;
  const double target = number->myValue();
  // Fast enough to cover the whole value in kCountUpSeconds.
  const double speed = std::max(std::abs(target), 1.0) / kCountUpSeconds;
  const double step = speed * static_cast<double>(world().time.unscaledDeltaTime());
  const double gap = target - exact_;
  exact_ = std::abs(gap) <= step ? target : exact_ + std::copysign(step, gap);
  const auto rounded = static_cast<long long>(std::llround(exact_));
  if (rounded == shown_) return;
  shown_ = rounded;
  Write();
}

void NumberReadout::Write() {
  if (engine::Label* text = label.get()) text->text = std::to_string(shown_);
}

}  // namespace art
