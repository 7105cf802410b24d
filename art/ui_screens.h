// The gameplay scene's interface: the UI manager's object with every screen below it, laid
// out on a portrait 1080 x 1920 reference canvas the way a phone runner places things —
// level caption top centre, money top right, chest keys under the caption, settings
// switches top left, the play button low in the centre with the upgrades above it, the
// meta-game entries at the sides, dialogs as cards in the middle, the loading screen on top
// of everything.
//
// Every object a UI manager field refers to is named exactly like the field (the manager
// binds them by name), so scripts tap "buttonPlay" and dumps list "panelRevive". Screens carry
// an engine::Panel marker. Controls are bound to the manager's operations here, as scene
// set-up does; the upgrade buttons come from art/upgrade_buttons.h and the shop screens (with
// the main panel's SHOP and PETS) from art/shop_screens.h; the reward wheel is
// art/reward_wheel_screen.h (the main panel's SPIN opens it); the offer cards and their show
// rooms art/offer_screens.h (BONUS opens the bonus level for an advert). The fail
// panel's "buttonRetry" retries
// (ResetGame); the fight end's "fightWonContinue" and "fightLostContinue" reload. The chest
// room is art/chest_room_screen.h. The claim panel's needle carries its swing (DynamicBarNeedle); "levelEndEnc"
// is a number whose value a NumberReadout writes into "levelEndEncText" (its digit row is kept,
// undrawn, below an inactive holder). The level-end popup's "popupAmount" shows the earnings.
// Canvases: "mainCanvas" (order 0, everything the reward wheel hides), "rewardCanvas"
// (order 5, the wheel), "confettiCanvas" (order 50, the "confettiObject" the win and the
// wheel's payout show, art/ui_confetti.h) and "loadingCanvas" (order 100).
// Leaves out looks beyond shapes and colours (the renderer draws the named shapes).
#pragma once

namespace engine {
class Scene;
}
namespace Kavrin::Core {
class UIManager;
}

namespace art {

Kavrin::Core::UIManager& BuildUIScreens(engine::Scene& scene);

}  // namespace art
