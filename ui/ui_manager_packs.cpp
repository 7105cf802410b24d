// UIManager's offers before a level: the pack offers and their show room, the start offer,
// and the way into the bonus level.
#include "ui/ui_manager.h"

#include "core/CORE.h"
#include "core/level_manager.h"
#include "core/settings_keys.h"
#include "economy/offer_system.h"
#include "economy/upgrade_controller.h"
#include "player/player_controller.h"
#include "ui/detail/ui_steps.h"

#include "engine/core/json.h"
#include "engine/services/analytics.h"
#include "engine/services/event_log.h"
#include "engine/world/world.h"

#include <array>
#include <string>

namespace Kavrin::Core {
namespace {

using detail::Data;
using detail::Hide;
using detail::PopIn;
using detail::Show;
using detail::Store;

constexpr float kPanelPopSeconds = 0.2f;
constexpr float kPackNoThanksScale = 2.f;
constexpr float kStartOfferNoThanksScale = 1.26f;
constexpr int kPercent = 100;
// Clicks it takes to close the mega pack, one for each item; other packs close on the first click.
constexpr int kMegaPackItems = 2;

// The start offer's kinds, by lastOpenedStartOfferIndex.
struct StartOfferKind {
  int upgrade;  // the upgrade index it raises
  const char* title;
  const char* name;
  const char* offerType;  // analytics
};
// The order is fixed: ShowStartOffer picks a row by number (0 fire rate, 1 bullet count, 2 income)
// and uses the same number for startOfferIcons. The row number is not the upgrade index: row 0
// raises upgrade 3.
constexpr std::array<StartOfferKind, 3> kStartOffers{{{3, "SHOOT FASTER!", "FIRE RATE", "FireRate"},
                                                      {0, "SHOOT MORE!", "BULLET COUNT", "BulletCount"},
                                                      {1, "EARN MORE!", "INCOME", "Income"}}};
constexpr int kBulletCountOffer = 1;
// An upgrade index, as in StartOfferKind::upgrade, whereas kBulletCountOffer above is a row of
// kStartOffers. Mixing them up would pick fire rate, which is row 0.
constexpr int kBulletCountUpgrade = 0;
constexpr int kFireRateUpgrade = 3;
// The player's UpgradeValuesSet ids for a raised bullet count and fire rate.
constexpr int kApplyBulletCount = 3;
constexpr int kApplyFireRate = 1;

void CustomEvent(const std::string& name, int level, const engine::Json& params = engine::Json::object()) {
  if (engine::AnalyticsSinks* analytics = Context().analytics) analytics->Custom(name, level, params);
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.get()) l->text = text;
}

}  // namespace

// Shared by the offers in this file and the level-end ones. Each passes its own method name, which
// is written as an "offer" event; without an event log nothing happens.
void UIManager::ReportOffer(std::string_view name) {
  if (engine::EventLog* events = Context().events) events->Write("offer", engine::Json{{"name", name}});
}

// --- packs ---

void UIManager::ShowOfferItem() {
  ReportOffer("ShowOfferItem");
  SetText(packOfferTitleText, "MEGA PACK OFFER");
  // The upgrade buttons give way to the offer. ClosePacks brings them back, so a pack offer has to
  // be closed through it.
  Hide(panelUpgradeContainer);
  PopIn(world().tweens, startPackPanel, kPanelPopSeconds, 0.f, engine::Ease::InOutBounce);
  NoThanksButton(megaPackNoThanksButton.get(), kPackNoThanksScale, engine::Ease::Linear);
  Show(effectCam);
  Show(megaPackEffect);
  if (OfferSystem* offers = OfferSystem::instance) offers->ShowMegaPack();
}

void UIManager::ShowSingleOfferItem() {
  ReportOffer("ShowSingleOfferItem");
  SetText(packOfferTitleText, "SPECIAL OFFER");
  Hide(panelUpgradeContainer);
  PopIn(world().tweens, startPackPanel, kPanelPopSeconds, 0.f, engine::Ease::InOutBounce);
  NoThanksButton(megaPackNoThanksButton.get(), kPackNoThanksScale, engine::Ease::Linear);
  Show(effectCam);
  Show(singlePackEffect);
  if (OfferSystem* offers = OfferSystem::instance) offers->ShowSingleOffer();
}

// Has a panel of its own and uses neither the pack title nor the effect camera, but it is closed
// by the same ClosePacks as the other packs.
void UIManager::ShowMultiShotItem() {
  ReportOffer("ShowMultiShotItem");
  Hide(panelUpgradeContainer);
  NoThanksButton(multiShotNoThanksButton.get(), kPackNoThanksScale, engine::Ease::Linear);
  PopIn(world().tweens, multiShotOfferPanel, kPanelPopSeconds, 0.f, engine::Ease::InOutBounce);
  if (OfferSystem* offers = OfferSystem::instance) offers->ShowMultiShot();
}

// Counts clicks across the open pack. For a mega pack the first click makes the count 1, turns the
// close text to "Continue" and keeps the panel open; the second makes it 2 and closes. Any other
// pack closes at once.
void UIManager::CheckOfferItemClick(ItemPacks itemPack) {
  ++offerItemClickCount;
  if (itemPack == ItemPacks::MegaPack && offerItemClickCount < kMegaPackItems) {
    SetText(offerPanelCloseText, "Continue");
    return;
  }
  ClosePacks();
}

void UIManager::ClosePackOffer() { ClosePacks(); }

void UIManager::ClosePacks() {
  // The count must start from zero for the next pack. Left at 1 after a mega pack closed halfway,
  // it would make the next one close on its first click.
  offerItemClickCount = 0;
  Hide(startPackPanel);
  Hide(multiShotOfferPanel);
  Show(panelUpgradeContainer);
  if (engine::GameObject* effects = effectCam.get()) {
    // Children are switched off one by one as well as the camera, because a child left active
    // would show again the next time the camera is turned on for another pack.
    for (engine::Transform* child : effects->transform().children()) child->gameObject().SetActive(false);
    effects->SetActive(false);
  }
  if (OfferSystem* offers = OfferSystem::instance) offers->gameObject().SetActive(false);
}

// --- start offer ---

void UIManager::ShowStartOffer() {
  ReportOffer("ShowStartOffer");
  Hide(panelUpgradeContainer);
  PopIn(world().tweens, startOfferPanel, kPanelPopSeconds, 0.f, engine::Ease::InOutBounce);
  const GameData& data = Data();
  const int reward = data.StartOffer_Reward_Level();
  const int r = world().random.Range(0, kPercent);
  const int fireRate = data.StartOffer_FireRate_Rate();
  // The two rates are percentages laid end to end, and income gets what is left. With 40 for fire
  // rate and 35 for bullet count, rolls 0..39 give fire rate, 40..74 bullet count and 75..99
  // income. If the rates add up to 100 or more, income never comes up.
  int kind = r < fireRate ? 0 : r < fireRate + data.StartOffer_BulletCount_Rate() ? 1 : 2;
  // A player's first start offer is always more bullets.
  if (Store().GetInt(Keys::FirstBulletOffer, Keys::FirstBulletOfferDefault) == 0) {
    kind = kBulletCountOffer;
    // Marked as used when the offer is shown, not when it is taken, so refusing it still makes the
    // next offer a rolled one.
    Store().SetInt(Keys::FirstBulletOffer, 1);
  }
  lastOpenedStartOfferIndex = kind;
  // Reopens the grant for this showing; GetStartOffer and the callback both do nothing while it is
  // true.
  _startOfferTaken = false;
  NoThanksButton(startOfferNoThanksButton.get(), kStartOfferNoThanksScale, engine::Ease::Linear);
  for (std::size_t i = 0; i < startOfferIcons.size(); ++i)
    detail::SetShown(startOfferIcons[i], static_cast<int>(i) == kind);
  const StartOfferKind& offer = kStartOffers[static_cast<std::size_t>(kind)];
  SetText(startOfferTitleText, offer.title);
  SetText(startOfferNameText, offer.name);
  // The callback raises the upgrade remembered here, while lastOpenedStartOfferIndex keeps the row
  // for the analytics name.
  lastOpenedStartOfferRealIndex = offer.upgrade;
  const int shown = Store().GetInt(Keys::UpgradeLevelButton(offer.upgrade), Keys::UpgradeLevelButtonDefault);
  SetText(startOfferOldLevelText, "Lv " + std::to_string(shown));
  // Only a preview: nothing is raised until the advert is answered. A shown level of 4 with a
  // reward of 3 reads "Lv 4" and "Lv 7".
  SetText(startOfferNewLevelText, "Lv " + std::to_string(shown + reward));
}

void UIManager::GetStartOffer() {
  if (_startOfferTaken) return;
  detail::AskForAdvert(*this, &UIManager::StartOfferRewardCallBack, "the start offer");
}

void UIManager::StartOfferRewardCallBack(int val) {
  // Refused: the offer stays open. A late second answer grants nothing.
  if (val != 1 || _startOfferTaken) return;
  // Set before anything is granted, so a repeated answer for the same showing stops at the check
  // above.
  _startOfferTaken = true;
  const int reward = Data().StartOffer_Reward_Level();
  const int upgrade = lastOpenedStartOfferRealIndex;
  Hide(startOfferPanel);
  // Past level 20 the buttons read "MAX": the offer itself is not capped.
  const std::string shownKey = Keys::UpgradeLevelButton(upgrade);
  Store().SetInt(shownKey, Store().GetInt(shownKey, Keys::UpgradeLevelButtonDefault) + reward);
  if (UpgradeController* upgrades = UpgradeController::Instance) upgrades->SetActiveUpgrades(0, false);
  Show(panelUpgradeContainer);
  // Two levels are stored for an upgrade: the one on the button and the one that counts for its
  // effect. Bullet count moves the second in bigger steps: a reward of 3 with an increase value of
  // 2 adds 3 to the button but 6 to the effect. For the other upgrades both rise by 3.
  const int step = upgrade == kBulletCountUpgrade ? reward * Data().Bullet_Upgrade_Increase_Value() : reward;
  const std::string effectKey = Keys::UpgradeLevel(upgrade);
  Store().SetInt(effectKey, Store().GetInt(effectKey, Keys::UpgradeLevelDefault) + step);
  // The new level is stored before the player is told to apply it. Income has no call here, so for
  // that offer the stored levels are the whole change.
  if (auto* player = Scripts::Main::PlayerController::Instance) {
    if (upgrade == kBulletCountUpgrade) player->UpgradeValuesSet(kApplyBulletCount);
    if (upgrade == kFireRateUpgrade) player->UpgradeValuesSet(kApplyFireRate);
  }
  CustomEvent("RW_Upgrade_Offer", Data().LastLevel() + 1,
              {{"Offer Type", kStartOffers[static_cast<std::size_t>(lastOpenedStartOfferIndex)].offerType}});
}

void UIManager::CloseStartOffer() {
  Hide(startOfferPanel);
  Show(panelUpgradeContainer);
}

// --- bonus level ---

void UIManager::ShowBonusOfferItem() {
  ReportOffer("ShowBonusOfferItem");
  Hide(panelUpgradeContainer);
  PopIn(world().tweens, panelBonusOffer, kPanelPopSeconds, 0.f, engine::Ease::InOutBounce);
  NoThanksButton(panelBonusNoThanks.get(), kPackNoThanksScale, engine::Ease::Linear);
  Show(effectCam);
  Show(singlePackEffect);
}

void UIManager::OpenBonusLevel(const std::string& whereS) {
  detail::AskForAdvert(*this, &UIManager::BonusLevelCallback, "the bonus level");
  _bonusOfferEntryType = whereS;
}

void UIManager::BonusLevelCallback(int val) {
  LevelManager* levels = CORE::LevelManager;
  // Refused: the offer stays open. Once loaded, a second answer loads nothing.
  if (val != 1 || levels == nullptr || levels->isBonusLevel) return;
  // A bonus level that cannot be had (its file broken, play already started) leaves the menu as
  // it was, with the offer closed: the level manager has said why.
  if (!levels->LoadBonusLevel()) {
    CloseBonusOffer();
    return;
  }
  // Clears the menu only after the load has succeeded, so a failed load never leaves the player
  // without these buttons.
  for (const engine::ObjectRef* hidden :
       {&panelBonusOffer, &panelUpgradeContainer, &buttonShop, &buttonSpinner, &bonusLevelButton, &buttonPetShop})
    Hide(*hidden);
  Hide(effectCam);
  // The entry type was kept by OpenBonusLevel, because this callback is handed nothing but the
  // answer.
  CustomEvent("RW_Bonus_Level", Data().LastLevel() + 1, {{"Entry_Type", _bonusOfferEntryType}});
}

// The bonus level's end borrows the fight's win title and changes only its text.
void UIManager::UseBonusLevelEnd() {
  if (engine::Label* title = fightWonTitle.get()) title->text = "BONUS COMPLETE!";
}

// Undoes what ShowBonusOfferItem did to the menu, and also serves BonusLevelCallback when the
// level fails to load.
void UIManager::CloseBonusOffer() {
  Hide(panelBonusOffer);
  Hide(effectCam);
  Show(panelUpgradeContainer);
}

}  // namespace Kavrin::Core
