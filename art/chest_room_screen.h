// The chest room: a dimmed screen with a card holding the room's best reward under a turning
// shine, the three keys of the turn, a 3 x 3 grid of chests and the three-more and no-thanks
// buttons; the ChestRoomController sits on "chestRoomPanel" and starts the first time the
// panel is shown.
//
//   chests     "chestButton<i>" (ButtonClicked(i)), with "chestIcon<i>", the money result
//              "goldReward<i>" (amount in "goldRewardAmount<i>") and the best-reward result
//              "bestReward<i>" (picture "bestRewardIcon<i>")
//   top        "topBestShines", "topBestRewardIcon", "topBestGoldReward" ("topBestGoldRewardText")
//   keys       "chestRoomKey0" .. "chestRoomKey2"
//   buttons    "getThreeMoreButton" (an advert for three more keys), "noThanksButton"
#pragma once

class ChestRoomController;

namespace engine {
class GameObject;
}

namespace art {
namespace screens {
class ScreenBuilder;
}

ChestRoomController& BuildChestRoom(screens::ScreenBuilder& b, engine::GameObject& canvas);

}  // namespace art
