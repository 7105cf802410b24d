// The chest room's objects, top to bottom.
#include "art/chest_room_screen.h"

#include "art/screen_builder.h"
#include "art/shop_icons.h"
#include "economy/chest_button_handler.h"
#include "economy/chest_room_controller.h"

#include <string>

namespace art {
namespace {

using namespace screens;
using ItemType = Kavrin::Tools::LevelEditor::Independent::ShopItemType;

const glm::vec4 kRoom{0.3f, 0.2f, 0.55f, 1.f};
const glm::vec4 kChest{0.47f, 0.36f, 0.8f, 1.f};
const glm::vec4 kChestArt{0.98f, 0.68f, 0.22f, 1.f};
const glm::vec4 kShine{1.f, 0.84f, 0.3f, 0.9f};
const glm::vec4 kKey{1.f, 0.84f, 0.25f, 1.f};

constexpr int kChests = 9;
constexpr int kColumns = 3;
// With steps of 280 and 215 between centres, this size leaves 40 between columns and 20 between
// rows. The last row's lower edge is at 60 - 430 - 97.5 = -467.5, just above the three-more
// button, so a taller chest or step needs that button moved too.
constexpr glm::vec2 kChestSize{240.f, 195.f};
constexpr float kChestStepX = 280.f;
constexpr float kChestStepY = 215.f;
constexpr float kGridTop = 60.f;  // the first row's centre above the card's
constexpr int kRewardItems = 7;   // skins and trails the reward order names

// Builds chest i under the card and returns its handler with the reward objects wired in. The room
// must already exist, because the click handler refers to it.
ChestButtonHandler& BuildChest(ScreenBuilder& b, GameObject& card, ChestRoomController& room, int i) {
  const std::string n = std::to_string(i);
  // Index i fills the grid row by row: i = 5 is column 2, row 1, so x = 280 and y = 60 - 215 =
  // -155. Subtracting 1 centres exactly three columns, so a change of kColumns needs a new offset
  // here.
  const float x = (static_cast<float>(i % kColumns) - 1.f) * kChestStepX;
  const float y = kGridTop - static_cast<float>(i / kColumns) * kChestStepY;
  GameObject& button = b.Node("chestButton" + n, card, Centre(kChestSize, {x, y}));
  button.AddComponent<engine::Image>("rounded", kChest);
  button.AddComponent<engine::Button>();
  // The click holds a Ref and resolves it each time, so a click that finds no controller does
  // nothing. The index is copied, since i ends with this call.
  OnClick(button, [ref = engine::Ref<ChestRoomController>(&room), i] {
    if (ChestRoomController* r = ref.get()) r->ButtonClicked(i);
  });
  auto& chest = button.AddComponent<ChestButtonHandler>();
  engine::Image& icon = b.Picture("chestIcon" + n, button, Centre({170.f, 170.f}), "icon_chest", kChestArt);
  // The picture covers much of the button; with raycasts off, clicks on it reach the button
  // beneath.
  icon.raycastTarget = false;
  chest.chestIcon = &icon.gameObject();

  // The money and prize results share the chest's centre and start hidden. The handler receives
  // both nodes, so switching one node shows or hides its picture and text together.
  GameObject& gold = b.Node("goldReward" + n, button, Centre(kChestSize));
  b.Picture("goldRewardCoin" + n, gold, Centre({90.f, 90.f}, {0.f, 35.f}), "icon_coin", kGold).raycastTarget = false;
  engine::Label& amount = b.Text("goldRewardAmount" + n, gold, Centre({220.f, 70.f}, {0.f, -55.f}), "25", 56.f, kInk);
  gold.SetActive(false);
  chest.goldRewardObj = &gold;
  // The handler takes the label's object here, while the room's topBestGoldRewardText takes the
  // label itself.
  chest.goldRewardAmountText = &amount.gameObject();

  GameObject& prize = b.Node("bestReward" + n, button, Centre(kChestSize));
  engine::Image& picture = b.Picture("bestRewardIcon" + n, prize, Centre({170.f, 170.f}), "icon_star", kWhite);
  picture.raycastTarget = false;
  prize.SetActive(false);
  // The handler's "car" fields hold what the object names call the best reward.
  chest.carRewardObj = &prize;
  chest.carRewardIconImage = &picture.gameObject();
  return chest;
}

}  // namespace

// The controller is added first because the chests need it, then its fields are filled as the
// objects are built. The panel must not be shown before this returns.
ChestRoomController& BuildChestRoom(ScreenBuilder& b, GameObject& canvas) {
  GameObject& screen = b.Screen("chestRoomPanel", canvas, false, true);
  auto& room = screen.AddComponent<ChestRoomController>();
  GameObject& card = b.Node("chestRoomCard", screen, Centre({980.f, 1560.f}, {0.f, -40.f}));
  card.AddComponent<engine::Image>("rounded", kRoom);
  b.Text("chestRoomTitle", card, {{0.5f, 1.f}, {900.f, 110.f}, {0.f, -30.f}, {0.5f, 1.f}}, "CHEST ROOM", 84.f, kGold);

  // The best reward under its turning shine.
  GameObject& top = b.Node("chestRoomBest", card, {{0.5f, 1.f}, {400.f, 330.f}, {0.f, -130.f}, {0.5f, 1.f}});
  engine::Image& shine = b.Picture("topBestShines", top, Centre({340.f, 340.f}), "icon_star", kShine);
  shine.raycastTarget = false;
  room.topBestShines = &shine.gameObject();
  engine::Image& best = b.Picture("topBestRewardIcon", top, Centre({220.f, 220.f}), "icon_star", kWhite);
  best.raycastTarget = false;
  best.gameObject().SetActive(false);
  room.topBestRewardIcon = &best;
  GameObject& gold = b.Node("topBestGoldReward", top, Centre({300.f, 200.f}));
  b.Picture("topBestGoldCoin", gold, Centre({130.f, 130.f}, {0.f, 30.f}), "icon_coin", kGold).raycastTarget = false;
  room.topBestGoldRewardText = &b.Text("topBestGoldRewardText", gold, Centre({300.f, 80.f}, {0.f, -70.f}), "", 64.f);
  gold.SetActive(false);
  room.topBestGoldReward = &gold;
  b.Text("chestRoomBestCaption", card, {{0.5f, 1.f}, {600.f, 60.f}, {0.f, -450.f}, {0.5f, 1.f}}, "BEST PRIZE",
         kSmallSize, kWhite);

  // The keys of this turn.
  for (int i = 0; i < ChestRoomController::kKeysPerTurn; ++i) {
    // Subtracting 1 centres three keys, at x = -110, 0 and 110. Another kKeysPerTurn would push
    // the row off centre.
    engine::Image& key = b.Picture(
        "chestRoomKey" + std::to_string(i), card,
        {{0.5f, 1.f}, {90.f, 90.f}, {(static_cast<float>(i) - 1.f) * 110.f, -520.f}, {0.5f, 1.f}}, "icon_key", kKey);
    key.raycastTarget = false;
    room.keyObject.emplace_back(&key.gameObject());
  }

  // Handlers are appended in index order, so an entry's position matches the number its chest
  // passes to ButtonClicked.
  for (int i = 0; i < kChests; ++i) room.chestRoomButtons.emplace_back(&BuildChest(b, card, room, i));
  // Items are numbered from 1 but the lists from 0: item 1's sprite is at index 0, item 7's at
  // index 6.
  for (int i = 1; i <= kRewardItems; ++i) {
    room.skinObjectSprites.push_back(ShopIconSprite(ItemType::Skin, i));
    room.trailObjectSprites.push_back(ShopIconSprite(ItemType::Trail, i));
  }

  GameObject& more = b.Button("getThreeMoreButton", card, Centre({600.f, 150.f}, {0.f, -560.f}), kGreen, "+3 KEYS");
  b.Picture("getThreeMoreIcon", more, {{0.f, 0.5f}, {80.f, 80.f}, {70.f, 0.f}}, "icon_video", kWhite).raycastTarget =
      false;
  // Moves the caption right to make room for the video icon. It is found by name, so renaming the
  // button means changing this string too.
  more.transform().Find("getThreeMoreButtonCaption")->gameObject().GetComponent<engine::UIRect>()->anchoredPosition = {
      40.f, 0.f};
  BindClick(more, room, &ChestRoomController::RewardAds_ForThreeMore);
  more.SetActive(false);
  room.getThreeMoreButton = &more;
  GameObject& close = b.NoThanks("noThanksButton", card, {0.f, -715.f});
  BindClick(close, room, &ChestRoomController::NoThanksButton);
  room.noThanksButton = &close;
  return room;
}

}  // namespace art
