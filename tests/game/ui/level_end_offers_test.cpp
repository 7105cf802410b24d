// The UI manager's screens that other parts call at the level end: the offer of the shop item
// picked up on the track (the player's level end asks whether it opened) and the finish
// section's club banner.
#include "core/settings_keys.h"
#include "tests/game/ui/ui_fixture.h"

#include <gmock/gmock.h>

#include <string>

namespace Kavrin::Testing {
namespace {

namespace Keys = Core::Keys;
using Core::GameStates;
using ItemType = Core::UIManager::ItemType;

// Plays the real scene into a level and checks two screens that are opened by a direct call on the
// UI manager. The offer cases store a status for item 2, mark that item as collected and compare
// the answer of OpenShopOfferPanel with what is on screen. The answer cases go on from an open
// offer through no thanks, a skipped advert or a finished one, and check the game state, the
// analytics events and the stored trail statuses. The store is filled before the load, and
// StartLevel comes after it because it taps the play button.
struct ShopOfferCase {
  ItemType type;
  const char* status;  // stored status of item 2; "" = never stored
  bool opens;
  const char* getButton;
  const char* title;
};

class UIShopOffer : public UIFlowFixture, public ::testing::WithParamInterface<ShopOfferCase> {};

TEST_P(UIShopOffer, OpensOnlyForAnItemNotYetOwned) {
  const ShopOfferCase& c = GetParam();
  const std::string key = (c.type == ItemType::Skin    ? Keys::SkinPanelItem(2)
                           : c.type == ItemType::Trail ? Keys::TrailPanelItem(2)
                                                       : Keys::PetPanelItem(2));
  // An empty status leaves the key unwritten, so that case covers an item with no record at all
  // and not one stored as an empty text.
  if (*c.status != '\0') store.SetString(key, c.status);
  LoadPastLoadingScreen();
  StartLevel();
  ui().SetCollectableItemStatus(c.type, 2);
  EXPECT_TRUE(ui().isCollectablePanel);
  EXPECT_EQ(ui().OpenShopOfferPanel(), c.opens);
  EXPECT_EQ(Shown("panelShopOffer"), c.opens);
  if (!c.opens) return;
  EXPECT_EQ(Object("shopOfferGetButtonText").GetComponent<engine::Label>()->text, c.getButton);
  EXPECT_EQ(Object("shopOfferTitleText").GetComponent<engine::Label>()->text, c.title);
  // The panel is already active here, so Shown alone cannot tell whether the player sees it; the
  // scale can.
  EXPECT_EQ(ScaleOf("panelShopOffer"), 0.f);
  Seconds(1.25);  // grows in a second later
  EXPECT_FLOAT_EQ(ScaleOf("panelShopOffer"), 1.f);
}

INSTANTIATE_TEST_SUITE_P(UIManager, UIShopOffer,
                         ::testing::Values(ShopOfferCase{ItemType::Skin, "", true, "FREE", "GET SKIN"},
                                           ShopOfferCase{ItemType::Trail, "Locked", true, "FREE", "GET TRAIL"},
                                           ShopOfferCase{ItemType::Pet, "Unlocked", true, "ADOPT", "ADOPT PET"},
                                           ShopOfferCase{ItemType::Skin, "Obtained", false, "", ""},
                                           ShopOfferCase{ItemType::Pet, "Selected", false, "", ""}));

struct ShopAnswerCase {
  const char* answer;  // "" = no thanks
  bool granted;
};

class UIShopOfferAnswer : public UIFlowFixture, public ::testing::WithParamInterface<ShopAnswerCase> {};

TEST_P(UIShopOfferAnswer, EveryWayOutWinsTheLevelOnlyAGrantedAdvertGivesTheItem) {
  const ShopAnswerCase& c = GetParam();
  store.SetInt(Keys::LastLevel, 3);
  LoadPastLoadingScreen();
  StartLevel();
  ui().SetCollectableItemStatus(ItemType::Trail, 4);
  ASSERT_TRUE(ui().OpenShopOfferPanel());
  Seconds(2.3);  // the no-thanks button has grown in
  if (*c.answer == '\0') {
    ASSERT_TRUE(Tap("shopOfferNoThanksButton"));
  } else {
    ads.SetNextResult(*engine::ParseAdvertAnswer(c.answer));
    ASSERT_TRUE(Tap("buttonShopOfferGet"));
    // Step also advances the advert provider, so this lets the advert run out. The bound of 3600
    // frames, one minute at 60 a second, ends the loop even if the advert never closes.
    for (int i = 0; i < 3600 && ads.showing(); ++i) Step();
    if (c.granted) {
      EXPECT_TRUE(Shown("panelShopOffer")) << "it shrinks away first";
      Seconds(0.45);
    }
  }
  EXPECT_FALSE(Shown("panelShopOffer"));
  EXPECT_EQ(data().GameState(), GameStates::Win);
  std::vector<std::string> names;
  for (const engine::Json& e : Analytics("custom")) names.push_back(e.value("name", ""));
  if (!c.granted) {
    EXPECT_THAT(names, ::testing::Not(::testing::Contains("RW_Trail")));
    // The fallback none differs from every real status, so getting it back proves that nothing was
    // stored for the trail.
    EXPECT_EQ(store.GetString(Keys::TrailPanelItem(4), "none"), "none");
    return;
  }
  EXPECT_THAT(names, ::testing::ElementsAre("RW_ShopOffer_LevelEnd", "RW_Trail"));
  EXPECT_EQ(Analytics("custom")[1].value("params", engine::Json::object()).value("Location", ""), "LevelEnd");
  // The event carries LastLevel + 1, here 3 + 1 = 4. Winning raises LastLevel, so 4 and not 5 also
  // shows that the event goes out before the level is won.
  EXPECT_EQ(Analytics("custom")[1].value("level", 0), 4);
  EXPECT_EQ(store.GetString(Keys::TrailPanelItem(4)), "Selected") << "the shop puts the new trail on at once";
  EXPECT_EQ(store.GetString(Keys::TrailPanelItem(0)), "Obtained");
}

INSTANTIATE_TEST_SUITE_P(UIManager, UIShopOfferAnswer,
                         ::testing::Values(ShopAnswerCase{"", false}, ShopAnswerCase{"skip", false},
                                           ShopAnswerCase{"finish", true}));

TEST_F(UIFlowFixture, ClubBannerShowsTheClubForOneAndAHalfSeconds) {
  LoadPastLoadingScreen();
  StartLevel();
  ui().SetClubPanel(500);
  EXPECT_TRUE(Shown("clubPanel"));
  EXPECT_EQ(Object("clubText").GetComponent<engine::Label>()->text, "500s Club");
  EXPECT_FLOAT_EQ(ScaleOf("clubText"), 3.f);
  Seconds(0.15);
  EXPECT_FLOAT_EQ(ScaleOf("clubText"), 1.f);
  // The checks bracket the end: 0.15 + 1.3 = 1.45 s is just before it, and another 0.1 s makes
  // 1.55 s, just after.
  Seconds(1.3);
  EXPECT_TRUE(Shown("clubPanel"));
  Seconds(0.1);
  EXPECT_FALSE(Shown("clubPanel"));
}

}  // namespace
}  // namespace Kavrin::Testing
