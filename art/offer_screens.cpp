// The offer cards, their item columns and the rects their show rooms draw into.
#include "art/offer_screens.h"

#include "art/chest_room_screen.h"
#include "art/offer_showroom.h"

#include "economy/offer_item.h"
#include "economy/offer_system.h"
#include "level_objects/props/fake_player_name_handler.h"

#include <array>
#include <string>
#include <utility>

namespace art::screens {
namespace {

using Kavrin::Core::ItemPacks;
using Kavrin::Core::ItemTypes;

// The stage behind a show room: a soft sky the 3D numbers stand in front of.
const glm::vec4 kStageSky{0.78f, 0.9f, 1.f, 1.f};
constexpr float kAmountSize = 46.f;

// A no thanks that the UI manager reveals grown to `revealScale`: built that much smaller, so
// every no thanks ends up the same size on screen.
GameObject& NoThanks(ScreenBuilder& b, std::string name, GameObject& card, float y, void (UIManager::*operation)(),
                     float revealScale, std::string captionName = {}) {
  // The helper places by height only, with x fixed at 0. `name` and `captionName` are passed as
  // copies, not moved, because both are read again below to find the caption.
  GameObject& button = b.NoThanks(name, card, {0.f, y}, operation, captionName);
  auto* rect = button.GetComponent<engine::UIRect>();
  // With `revealScale` 2 the rect is built at half its size, and growing it to 2 brings it back to
  // the size the builder gave it. The divisor must match the scale the UI manager reveals this
  // button at.
  rect->sizeDelta /= revealScale;
  // An empty `captionName` falls back to `name` + "Caption", so this must stay the same rule the
  // builder uses to name the caption. The font is divided too, since a smaller `sizeDelta` doesn't
  // shrink the text.
  auto* caption = button.transform().Find(captionName.empty() ? name + "Caption" : captionName);
  caption->gameObject().GetComponent<engine::Label>()->fontSize /= revealScale;
  return button;
}

// Returns the picture's rect, not the picture: the show-room camera takes its viewport from it.
// The image takes no raycasts, so it doesn't catch clicks itself.
engine::UIRect& Stage(ScreenBuilder& b, std::string name, GameObject& card, const Place& place) {
  engine::Image& image = b.Picture(std::move(name), card, place, "rounded", kStageSky);
  image.raycastTarget = false;
  return *image.gameObject().GetComponent<engine::UIRect>();
}

// One takeable item: what it is, its level, its amount, the advert button and the tick that
// replaces it once taken.
OfferItem& ItemColumn(ScreenBuilder& b, std::string name, GameObject& parent, float x, ItemTypes type, ItemPacks pack,
                      const char* icon, glm::vec4 iconColour) {
  // Everything below is placed from the column's centre, which is 200 under the parent's. The GET
  // button at -110 therefore lies at -310 in the parent.
  GameObject& column = b.Node(name, parent, Centre({440.f, 430.f}, {x, -200.f}));
  auto& item = column.AddComponent<OfferItem>();
  item.itemType = type;
  item.itemPack = pack;
  item.itemObjects.emplace_back(
      &b.Picture(name + "Icon", column, Centre({96.f, 96.f}, {0.f, 160.f}), icon, iconColour).gameObject());
  // The level and amount are kept on the item, so a caller can replace their text after this
  // returns, as the multishot offer does.
  item.lvlText = &b.Text(name + "Level", column, Centre({420.f, 60.f}, {0.f, 85.f}), "Level 1", kSmallSize, kQuiet);
  item.amountText = &b.Text(name + "Amount", column, Centre({430.f, 80.f}, {0.f, 20.f}), "", kAmountSize, kInk);
  GameObject& get = b.AdvertButton(name + "Get", column, Centre({340.f, 140.f}, {0.f, -110.f}), kGreen, "GET");
  // The click goes to this column's own item, so two columns on one card are taken separately.
  BindClick(get, item, &OfferItem::GetItem);
  item.getButton = &get;
  // Same centre as the GET button, so the tick appears in its place; it starts hidden.
  engine::Image& tick = b.Picture(name + "Tick", column, Centre({130.f, 130.f}, {0.f, -110.f}), "icon_check", kGreen);
  tick.gameObject().SetActive(false);
  item.tickIcon = &tick.gameObject();
  return item;
}

// Builds one card for both pack variants, which share its stage and its no thanks. The items and
// panels go out through the reference parameters for the offer system; the returned rect is the
// stage for the pack camera.
engine::UIRect& BuildPackOffer(ScreenBuilder& b, GameObject& canvas, OfferItem*& start, OfferItem*& bullets,
                               OfferItem*& single, GameObject*& mega, GameObject*& singlePanel) {
  GameObject& pack = b.Dialog("startPackPanel", canvas, {960.f, 1400.f}, "MEGA PACK OFFER", "packOfferTitleText");
  GameObject& card = b.Card(pack);
  engine::UIRect& stage = Stage(b, "packStage", card, Centre({880.f, 520.f}, {0.f, 280.f}));
  mega = &b.Stretched("megaOfferPanel", card);
  // Columns are 440 wide, so centres at -225 and 225 span -445 to -5 and 5 to 445, leaving a gap
  // of 10. A wider column or a smaller offset makes them overlap.
  start = &ItemColumn(b, "megaOfferStartCountItem", *mega, -225.f, ItemTypes::StartCount, ItemPacks::MegaPack,
                      "icon_start", kGreen);
  bullets = &ItemColumn(b, "megaOfferBulletCountItem", *mega, 225.f, ItemTypes::BulletCount, ItemPacks::MegaPack,
                        "icon_bullet", kBlue);
  // Both variant panels start hidden, as they lie over the same card; whatever opens the offer has
  // to activate the one it wants.
  mega->SetActive(false);
  singlePanel = &b.Stretched("singleOfferPanel", card);
  // Start count or bullet count, drawn each time: the icon stays neutral.
  single = &ItemColumn(b, "singleOfferItem", *singlePanel, 0.f, ItemTypes::BulletCount, ItemPacks::SinglePack,
                       "icon_star", kGold);
  singlePanel->SetActive(false);
  // The caption has its own name here, and it must be passed on so that the helper finds it when
  // it divides the font size.
  NoThanks(b, "megaPackNoThanksButton", card, -610.f, &UIManager::ClosePackOffer, 2.f, "offerPanelCloseText");
  return stage;
}

// Uses the same item column as the packs, but directly on the card, as there is just one variant.
// Its no thanks closes through the same `ClosePackOffer`.
engine::UIRect& BuildMultiShotOffer(ScreenBuilder& b, GameObject& canvas) {
  GameObject& panel = b.Dialog("multiShotOfferPanel", canvas, {960.f, 1300.f}, "MULTI SHOT");
  GameObject& card = b.Card(panel);
  engine::UIRect& stage = Stage(b, "multiShotStage", card, Centre({880.f, 520.f}, {0.f, 230.f}));
  OfferItem& item = ItemColumn(b, "multiShotOfferItem", card, 0.f, ItemTypes::MultiShot, ItemPacks::MultiShotPack,
                               "icon_fire_rate", kOrange);
  // Fixed words replace the level and amount that `ItemColumn` set up, so this has to come after
  // it.
  item.lvlText.get()->text = "THIS LEVEL";
  item.amountText.get()->text = "SHOOT IN A FAN";
  NoThanks(b, "multiShotNoThanksButton", card, -560.f, &UIManager::ClosePackOffer, 2.f);
  return stage;
}

void BuildBonusOffer(ScreenBuilder& b, GameObject& canvas) {
  GameObject& bonus = b.Dialog("panelBonusOffer", canvas, {900.f, 1000.f}, "BONUS LEVEL");
  GameObject& card = b.Card(bonus);
  b.Picture("bonusOfferCoin", card, Centre({220.f, 220.f}, {0.f, 150.f}), "icon_coin", kGold);
  b.Text("bonusOfferText", card, Centre({800.f, 120.f}, {0.f, -30.f}), "Turn your number into coins!", kSmallSize,
         kInk);
  // `OpenBonusLevel` takes an argument, so the click is wired through a lambda. It holds a `Ref`
  // and tests it on each click, so a manager that no longer resolves makes the click do nothing.
  OnClick(b.AdvertButton("buttonBonusGet", card, Centre({660.f, 170.f}, {0.f, -200.f}), kGreen, "PLAY BONUS"),
          [ui = engine::Ref<UIManager>(&b.manager())] {
            if (UIManager* m = ui.get()) m->OpenBonusLevel("BonusOffer");
          });
  NoThanks(b, "panelBonusNoThanks", card, -390.f, &UIManager::CloseBonusOffer, 2.f);
}

void BuildStartOffer(ScreenBuilder& b, GameObject& canvas) {
  GameObject& start = b.Dialog("startOfferPanel", canvas, {900.f, 1100.f}, "FREE UPGRADE", "startOfferTitleText");
  GameObject& card = b.Card(start);
  b.Text("startOfferNameText", card, Centre({760.f, 100.f}, {0.f, 250.f}), "Fire Rate", kCaptionSize, kInk);
  GameObject& icons = b.Node("startOfferIcons", card, Centre({200.f, 200.f}, {0.f, 80.f}));
  // The order sets the object names: 0 is fire rate, 1 bullet, 2 income. Reordering the entries
  // changes which picture "startOfferIcon0" shows.
  const std::array<std::pair<const char*, glm::vec4>, 3> iconLooks{
      {{"icon_fire_rate", kOrange}, {"icon_bullet", kBlue}, {"icon_income", kGold}}};
  // The icons are stacked in one spot and all start hidden, so the holder is empty until one is
  // activated.
  for (std::size_t i = 0; i < iconLooks.size(); ++i)
    b.Picture("startOfferIcon" + std::to_string(i), icons, Centre({200.f, 200.f}), iconLooks[i].first,
              iconLooks[i].second)
        .gameObject()
        .SetActive(false);
  // Old level, arrow and new level share one row: the texts span -330 to -70 and 70 to 330, the
  // arrow -45 to 45, leaving 25 on each side of it.
  b.Text("startOfferOldLevelText", card, Centre({260.f, 90.f}, {-200.f, -80.f}), "Lv 1", kCaptionSize, kQuiet);
  b.Picture("startOfferArrow", card, Centre({90.f, 90.f}, {0.f, -80.f}), "icon_arrow", kGreen);
  b.Text("startOfferNewLevelText", card, Centre({260.f, 90.f}, {200.f, -80.f}), "Lv 2", kCaptionSize, kGreen);
  b.AdvertButton("buttonStartOfferGet", card, Centre({560.f, 170.f}, {0.f, -250.f}), kGreen, "GET",
                 &UIManager::GetStartOffer);
  // Revealed at 1.26, not 2 as on the pack cards, so it is divided by that much less.
  NoThanks(b, "startOfferNoThanksButton", card, -440.f, &UIManager::CloseStartOffer, 1.26f);
}

// The returned stage serves the shop show room's camera, which is separate from the pack and
// multishot ones.
engine::UIRect& BuildShopOffer(ScreenBuilder& b, GameObject& canvas) {
  GameObject& shopOffer = b.Dialog("panelShopOffer", canvas, {900.f, 1200.f}, "GET SKIN", "shopOfferTitleText");
  GameObject& card = b.Card(shopOffer);
  engine::UIRect& stage = Stage(b, "shopOfferStage", card, Centre({760.f, 520.f}, {0.f, 150.f}));
  b.AdvertButton("buttonShopOfferGet", card, Centre({560.f, 170.f}, {0.f, -250.f}), kGreen, "FREE",
                 &UIManager::GetShopOffer, "shopOfferGetButtonText");
  // Calls the builder directly, not the helper above, so the button and caption keep their full
  // size.
  b.NoThanks("shopOfferNoThanksButton", card, {0.f, -450.f}, &UIManager::CloseShopOfferPanel);
  return stage;
}

// Needs no stage: the opponent is shown by a flag, a name and an invitation, which the handler on
// the plate is given as game objects.
void BuildFightOffer(ScreenBuilder& b, GameObject& canvas) {
  GameObject& fight = b.Dialog("fightPanel", canvas, {900.f, 1000.f}, "BOSS FIGHT");
  GameObject& card = b.Card(fight);
  GameObject& plate = b.Node("fightUIEnc", card, Centre({700.f, 160.f}, {0.f, 180.f}));
  auto& opponent = plate.AddComponent<Kavrin::FakePlayerNameHandler>();
  opponent.isOffer = true;
  // Anchored to the plate's left edge: 150 wide and centred 90 in, it covers 15 to 165. The name
  // starts 200 in, so the two stay 35 apart.
  opponent.myFlagDisplay =
      &b.Picture("fightFlag", plate, {{0.f, 0.5f}, {150.f, 100.f}, {90.f, 0.f}}, "flag_tr", kWhite).gameObject();
  opponent.myNameDisplay =
      &b.Text("fightName", plate, Centre({480.f, 100.f}, {90.f, 0.f}), "", kCaptionSize, kInk).gameObject();
  // Placed on the card below the plate, though the handler on the plate holds it.
  opponent.myOfferTextDisplay =
      &b.Text("fightInvite", card, Centre({800.f, 80.f}, {0.f, 40.f}), "", kSmallSize, kInk).gameObject();
  b.AdvertButton("buttonFightGet", card, Centre({560.f, 170.f}, {0.f, -200.f}), kRed, "FIGHT",
                 &UIManager::OpenFightLevel);
  b.NoThanks("fightNoThanks", card, {0.f, -390.f}, &UIManager::CloseFightPanel);
}

// A bare screen with a banner, not a dialog with a card. The banner is anchored at 0.7 of the
// screen's height, so it keeps its relative place on taller screens. Its text starts empty.
void BuildClubBanner(ScreenBuilder& b, GameObject& canvas) {
  GameObject& club = b.Screen("clubPanel", canvas, false);
  GameObject& banner = b.Node("clubBanner", club, {{0.5f, 0.7f}, {900.f, 160.f}});
  banner.AddComponent<engine::Image>("rounded", kPurple);
  b.Text("clubText", banner, Centre({860.f, 140.f}), "", kCaptionSize);
}

}  // namespace

// Cards come first, because the show-room cameras need their stage rects. The systems are made
// after that and then given the panels and items.
void BuildOfferScreens(ScreenBuilder& b, GameObject& canvas) {
  OfferItem* start = nullptr;
  OfferItem* bullets = nullptr;
  OfferItem* single = nullptr;
  GameObject* mega = nullptr;
  GameObject* singlePanel = nullptr;
  ShowroomRects rects;
  // This call also fills the five pointers above, which stay null until then.
  rects.pack = &BuildPackOffer(b, canvas, start, bullets, single, mega, singlePanel);
  rects.multiShot = &BuildMultiShotOffer(b, canvas);
  BuildBonusOffer(b, canvas);
  BuildStartOffer(b, canvas);
  rects.shopOffer = &BuildShopOffer(b, canvas);
  BuildFightOffer(b, canvas);
  BuildClubBanner(b, canvas);
  BuildChestRoom(b, canvas);

  // Creates the offer system with its numbers and cameras, using the pack and multishot rects. The
  // panels and items can be wired only now that the system exists.
  OfferSystem& offers = BuildOfferShowroom(b.scene(), rects);
  offers.megaOfferPanel = mega;
  offers.singleOfferPanel = singlePanel;
  offers.megaOfferStartCountItem = start;
  offers.megaOfferBulletCountItem = bullets;
  offers.singleOfferItem = single;
  // The shop stage has its own system and camera, so its rect is handed over separately.
  BuildShopOfferShowroom(b.scene(), rects.shopOffer);
}

}  // namespace art::screens
