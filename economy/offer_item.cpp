// OfferItem: filling, the advert, and what a taken item gives.
#include "economy/offer_item.h"

#include "economy/detail/economy_steps.h"

#include "core/settings_keys.h"
#include "player/player_controller.h"
#include "ui/ui_manager.h"

#include "engine/services/analytics.h"

#include <algorithm>
#include <string>

namespace {

using Kavrin::Core::CORE;
namespace Keys = Kavrin::Core::Keys;
using economy::detail::Store;
using Kavrin::Core::ItemTypes;
using Kavrin::Scripts::Main::PlayerController;

// PackOffer's ids.
constexpr int kPackBullets = 0;
constexpr int kPackStart = 1;

void Custom(const std::string& name) {
  if (engine::AnalyticsSinks* analytics = Kavrin::Core::Context().analytics)
    analytics->Custom(name, economy::detail::LevelShown());
}

void PackOffer(int id, int amount) {
  if (PlayerController* player = PlayerController::Instance) player->PackOffer(id, amount);
}

}  // namespace

void OfferItem::SetDefaults(int _itemLevel, int _itemAmount) {
  lvlVal = _itemLevel;
  itemAmount = _itemAmount;
  _isTaken = false;
  if (engine::Label* label = lvlText.get()) label->text = "Level " + std::to_string(lvlVal);
  if (engine::Label* label = amountText.get()) {
    if (itemType == ItemTypes::BulletCount) {
      // The bullet value the player will shoot with: the offer on top of the upgrade.
      const int bullet = Store().GetInt(Keys::UpgradeLevel(0), Keys::UpgradeLevelDefault);
      label->text = "SHOOT WITH +" + std::to_string(itemAmount + bullet);
    } else {
      label->text = "START AS " + std::to_string(itemAmount);
    }
  }
}

void OfferItem::GetItem() {
  if (_isTaken) return;
  economy::detail::AskForAdvert(*this, &OfferItem::RewardedCallback, "OFFER_NO_ADVERT_SERVICE");
}

void OfferItem::RewardedCallback(int callbackValue) {
  if (callbackValue != 1 || _isTaken) return;
  _isTaken = true;
  // The item is taken: the button gives way to the tick.
  economy::detail::SetShown(getButton, false);
  economy::detail::SetShown(tickIcon, true);
  // What it gives, and its event.
  const std::string pack = Kavrin::Core::ItemPackName(itemPack);
  switch (itemType) {
    case ItemTypes::StartCount:
      PackOffer(kPackStart, itemAmount);
      Custom("RW_StartAs_" + pack);
      break;
    case ItemTypes::BulletCount:
      PackOffer(kPackBullets, itemAmount);
      Custom("RW_BulletCount_" + pack);
      break;
    case ItemTypes::MultiShot:
      if (Kavrin::Core::GameData* data = CORE::Data) data->isMultiShotEnabled = true;
      Custom("RW_MultiShot_Offer");
      break;
  }
  // The next offer is one level up; one cap for every pack and item type: the start-count
  // list's length.
  int cap = 1;
  if (const Kavrin::Core::GameData* data = CORE::Data)
    cap = std::max(1, static_cast<int>(data->Offer_StartCounts().size()));
  lvlVal = std::min(lvlVal + 1, cap);
  Store().SetInt(Keys::PackLevel(itemPack, itemType), lvlVal);
  if (Kavrin::Core::UIManager* ui = CORE::UI) ui->CheckOfferItemClick(itemPack);
}
