// The main panel's five upgrade buttons and the UpgradeController behind them (on a root
// object of its own, "UpgradeController"), with the effects a purchase plays: the level-up and
// income particles on the player, the player's punch (upgradeFeedback), and the falling
// dollar sign of the start count (template "DollarSign").
//
// Button i is "upgradeButton<i>" inside panelUpgradeContainer: its name and icon, "lvlText<i>",
// the grey overlay "grayFilter<i>", the price face "priceButton<i>" (a coin and "moneyText<i>")
// and the advert face "videoButton<i>" (a video icon and FREE). Buttons 0-2 rest at scale 0.9
// and 3-4 at 1.05 (the scales the purchase punch returns to), so all five look the same size.
#pragma once

namespace engine {
class GameObject;
}
class UpgradeController;

namespace art {
namespace screens {
class ScreenBuilder;
}

UpgradeController& BuildUpgradeButtons(screens::ScreenBuilder& b, engine::GameObject& container);

}  // namespace art
