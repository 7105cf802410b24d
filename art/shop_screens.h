// The shop and the pet shop: the ShopController (on a root object of its own,
// "ShopController") with every screen and object it refers to.
//
//   shopPanel      the main shop: "backButton", the tab strip "allTopButtons" ("shopTab0"
//                  skins, "shopTab1" trails, "shopTab2" money symbols, each with its
//                  TabButtonAnimation; a TabController brings the tapped one to the front), the
//                  item panels "allPanels" ("skinPanel", "trailPanel", "moneyPanel") and
//                  "freeButton"
//   petShopPanel   "petShopBackButton", the pet tiles and "petPanelFreeButton"
//   tiles          "skinPanelItem<i>", "trailPanelItem<i>", "moneyPanelItem<i>",
//                  "petPanelItem<i>" (a ShopItem and a Button each; children "<tile>Border",
//                  "<tile>Unlock", "<tile>Icon", the advert badge "<tile>Lock" and
//                  the cover "<tile>Locked")
//   shopCamera     a virtual camera close behind the player's number: while the shop is open
//                  the number stands large above the tiles
//   petScene       a little stage away from the track with one preview pet per pet
//                  (PetShopSystem) and its own camera, cut to while the pet shop is open
// Tiles show icons the art code renders (art/shop_icons.h). The shop and pet-shop buttons of
// the main panel are bound here too.
#pragma once

class ShopController;

namespace engine {
class GameObject;
}

namespace art {
namespace screens {
class ScreenBuilder;
}

// `mainPanel` is the screen the shop returns to; `canvas` takes the two shop screens.
ShopController& BuildShopScreens(screens::ScreenBuilder& b, engine::GameObject& canvas, engine::GameObject& mainPanel);

}  // namespace art
