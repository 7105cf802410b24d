// The reward wheel screen ("rewardSpinObject" on the reward canvas): a dimmed screen with the
// wheel in the middle — 14 coloured segments ("segment<i>", each a RewardItem with its label
// "segmentLabel<i>", picture "segmentIcon<i>" and sensor "segmentSensor<i>" tagged "Kol"), the
// pegs on its rim ("peg<j>") and the hub — the ticker above it ("ticker"), and the buttons:
// "buttonSpin" (an advert), "rewardSpinNoThanks" and the back button "rewardSpinBack"
// (its caption reads what was won). The wheel and the ticker are 2D bodies in units of
// kWheelUnit canvas units; the UI draws their turns.
#pragma once

class DailyRewardSystem;

namespace engine {
class GameObject;
}

namespace art {
namespace screens {
class ScreenBuilder;
}

inline constexpr float kWheelUnit = 150.f;  // canvas units per unit of the wheel's 2D world

// `entryButton`: the main panel's way in, taken away after a paid spin.
DailyRewardSystem& BuildRewardWheel(screens::ScreenBuilder& b, engine::GameObject& canvas,
                                    engine::GameObject* entryButton);

}  // namespace art
