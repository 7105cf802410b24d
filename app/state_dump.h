// The game's state for a script's {"dump": label} step:
//   "state"   the game state's name ("PreGame" ... "Fail"), or "none" without a GameData
//   "level"   the level number shown to the player (LastLevel + 1)
//   "money"   the money held now (GameData, which may differ from the saved "Money")
//   "store"   every settings key and value
//   "panels"  the screens shown now, by name (engine/ui/panel.h)
//   "player"  myValue, myBulletValue, fireRate, range, its world "position" and its body's
//             sideways "lane" offset — only while a player exists
//   "opponent" the fight level's opponent: its "myValue", world "position" and its name
//             plate's "plate" {"flag", "name"} — only while one exists
//   "labels"  the text of every shown interface label, by its object's name (what the player
//             reads: "levelText", "moneyText", "lvlText0", …)
//   "upgrades" per upgrade button: "level" and "effect" (the two stored keys), what the button
//             reads ("label" "Lv N", "price" the price or MAX), its "face" ("price" or
//             "advert") and whether it is "grey"
//   "shop"    "skins", "trails", "money", "pets": every item's status; "selected": the item in
//             use of each kind; "shownMoney": the money symbol numbers draw with (a preview
//             counts); "tab": the open shop tab
//   "chestRoom" "open", the keys used this turn ("clicks"), chests "opened", three-more
//             adverts granted ("rewarded"), the "winningClick" and the "best" reward
//             ({"kind": "skin"|"trail"|"gold"|"none", "index" or "amount"})
//   "wheel"   "open", its "angle" (degrees), "resting" (turning not at all), "stopping" (told to
//             stop) and the "paidSegment" (-1 before the payout)
// Left out: other per-object detail (scripts look at the event log for what happened).
#pragma once

#include "engine/core/json.h"

namespace engine {
class Scene;
class SettingsStore;
}  // namespace engine

namespace app {

void FillStateDump(const engine::Scene& scene, const engine::SettingsStore& store, engine::Json& dump);

}  // namespace app
