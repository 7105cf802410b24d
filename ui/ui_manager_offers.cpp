// UIManager's offers around the level end: the shop item picked up on the track, the fight
// level after the claim, the reward wheel's entry, and the finish section's club banner.
#include "ui/ui_manager.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/level_manager.h"
#include "core/settings_keys.h"
#include "economy/shop_controller.h"
#include "economy/shop_offer_system.h"
#include "ui/detail/ui_steps.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/services/analytics.h"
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
using ItemType = UIManager::ItemType;

// Shop-item offer: it grows in a second after the run stops.
constexpr float kShopOfferPopDelay = 1.f;
constexpr float kShopOfferPopSeconds = 0.2f;
constexpr float kShopOfferCloseDelay = 0.2f;
constexpr float kShopOfferCloseSeconds = 0.2f;
constexpr float kShopOfferNoThanksScale = 1.f;
// Fight offer.
constexpr int kFlagChoices = 7;   // flag indices 0..6
// World random's Range leaves out its upper bound, so 15 here gives 0..14. SelectFakePlayer still
// checks each index against the scene's real list sizes before using it.
constexpr int kNameChoices = 15;  // name indices 0..14
constexpr float kFightPanelPopDelay = 0.5f;
constexpr float kFightPanelPopSeconds = 0.2f;
constexpr float kFightNoThanksScale = 1.f;
// Reward wheel.
constexpr float kRewardSpinnerPopSeconds = 0.2f;
constexpr float kRewardSpinnerNoThanksScale = 1.f;
// Club banner.
constexpr const char* kClubSuffix = "s Club";
constexpr float kClubTextStartScale = 3.f;
constexpr float kClubTextShrinkSeconds = 0.1f;
constexpr float kClubShownSeconds = 1.5f;

// What the shop-item offer says, by the item's kind; pets (and anything else) are adopted.
struct ShopOfferTexts {
  const char* getButton;
  const char* title;
  const char* rewardEvent;
};
// OpenShopOfferPanel uses the two label texts and ShopOfferCallback the event name, so one row
// keeps a kind's wording and its analytics together. The pointers refer to string literals and
// stay valid after the return.
ShopOfferTexts TextsFor(ItemType type) {
  switch (type) {
    case ItemType::Skin: return {"FREE", "GET SKIN", "RW_Skin"};
    case ItemType::Trail: return {"FREE", "GET TRAIL", "RW_Trail"};
    default: return {"ADOPT", "ADOPT PET", "RW_Pet"};
  }
}

// Without an analytics sink in the context the event is dropped silently, so callers need no check
// of their own.
void CustomEvent(const std::string& name, int level, const engine::Json& params = engine::Json::object()) {
  if (engine::AnalyticsSinks* analytics = Context().analytics) analytics->Custom(name, level, params);
}

// The shop puts the item on at once; a scene without a shop (tools, tests) at least owns it.
void SelectShopItem(ShopController* shop, ItemType type, int id) {
  if (shop == nullptr) {
    ShopController::StoreObtained(type, id);
    return;
  }
  // There is no default case: with a shop present, a new ItemType would be granted nothing until
  // it gets its own line here.
  switch (type) {
    case ItemType::Skin: shop->ChangeSelectedSkinPanelItem(id); return;
    case ItemType::Trail: shop->ChangeSelectedTrailPanelItem(id); return;
    case ItemType::Money: shop->ChangeSelectedMoneyPanelItem(id); return;
    case ItemType::Pet: shop->ChangeSelectedPetPanelItem(id); return;
  }
}

}  // namespace

// --- the shop item picked up on the track ---

bool UIManager::OpenShopOfferPanel() {
  // Returns false, with nothing shown or reported, when the item is already obtained or selected.
  // An item with no stored status is judged by the default passed here.
  const std::string status = Store().GetString(ShopController::StatusKey(collectedItemType, collectedItemID),
                                               std::string(Keys::ItemStatusShopOfferDefault));
  if (status == Keys::StatusObtained || status == Keys::StatusSelected) return false;
  const ShopOfferTexts texts = TextsFor(collectedItemType);
  if (engine::Label* text = shopOfferGetButtonText.get()) text->text = texts.getButton;
  if (engine::Label* text = shopOfferTitleText.get()) text->text = texts.title;
  ReportOffer("OpenShopOfferPanel");
  // The show room is dressed once the panel has grown in.
  PopIn(world().tweens, panelShopOffer, kShopOfferPopSeconds, kShopOfferPopDelay)
      .OnComplete([self = engine::Ref<UIManager>(this)] {
        // The callback runs about 1.2 seconds later (1 second delay plus 0.2 of growth), so both
        // the manager and the show room are looked up again then instead of being trusted from the
        // time of opening.
        UIManager* ui = self.get();
        if (ui != nullptr && ShopOfferSystem::instance != nullptr)
          ShopOfferSystem::instance->SetScene(ui->collectedItemID, ui->collectedItemType);
      });
  NoThanksButton(shopOfferNoThanksButton.get(), kShopOfferNoThanksScale, engine::Ease::Linear);
  return true;
}

void UIManager::GetShopOffer() { detail::AskForAdvert(*this, &UIManager::ShopOfferCallback, "the shop offer"); }

// Receives the advert's answer: 1 grants the item, any other value just closes the offer. It reads
// collectedItemType and collectedItemID again, so these must still name the offered item when the
// answer comes.
void UIManager::ShopOfferCallback(int val) {
  if (val != 1) {
    CloseShopOfferPanel();
    return;
  }
  if (engine::GameObject* panel = panelShopOffer.get()) {
    engine::Tweens& tweens = world().tweens;
    // The pop-in may still be waiting or running on this panel; killing it first keeps two tweens
    // from driving the same scale.
    tweens.Kill(*panel);
    tweens.Scale(*panel, 0.f, kShopOfferCloseSeconds)
        .SetDelay(kShopOfferCloseDelay)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<UIManager>(this)] {
          // The level is finished from here, once the panel has shrunk to nothing, while the item
          // itself is granted right away below. The Ref is checked because the manager may be gone
          // by the time the tween ends.
          if (UIManager* ui = self.get()) ui->CloseShopOfferPanel();
        });
  } else {
    CloseShopOfferPanel();
  }
  const int level = Data().LastLevel() + 1;
  CustomEvent("RW_ShopOffer_LevelEnd", level);
  SelectShopItem(ShopController::instance, collectedItemType, collectedItemID);
  CustomEvent(TextsFor(collectedItemType).rewardEvent, level, {{"Location", "LevelEnd"}});
}

// Every way out of the offer ends here, refused or granted, because this is also what lets the
// level manager finish the game. Hiding the panel alone would leave that step undone.
void UIManager::CloseShopOfferPanel() {
  if (ShopOfferSystem* showroom = ShopOfferSystem::instance) detail::Hide(showroom->shopOfferCam);
  Hide(panelShopOffer);
  if (LevelManager* levels = CORE::LevelManager) levels->FinishGame();
}

// --- the fight offer ---

void UIManager::SelectFakePlayer() {
  // Both indices are drawn before either list is looked at, and the sprite and name are taken only
  // if both fit. With 7 flags and 10 names, a draw of flag 2 and name 12 takes neither.
  engine::Random& random = world().random;
  const int flag = random.Range(0, kFlagChoices);
  const int name = random.Range(0, kNameChoices);
  if (flag < static_cast<int>(flagSprites.size()) && name < static_cast<int>(fakeNames.size())) {
    selectedFlag = flagSprites[static_cast<std::size_t>(flag)];
    selectedName = fakeNames[static_cast<std::size_t>(name)];
  } else {
    engine::LogWarn("UI_FAKE_PLAYERS_SHORT", "the scene has fewer than 7 flags or 15 names; the plate stays empty");
  }
  // What is stored is the pair of indices, not the sprite or the text, so a reader of these keys
  // needs the same lists in the same order.
  Store().SetInt(Keys::SelectedFlag, flag);
  Store().SetInt(Keys::SelectedName, name);
}

void UIManager::ShowFightLevelOffer() {
  ReportOffer("ShowFightLevelOffer");
  // Must run before SetUI below, which puts the selectedFlag and selectedName filled in here on
  // the plate.
  SelectFakePlayer();
  if (FakePlayerNameHandler* plate = fightUIEnc.get()) plate->SetUI(selectedFlag, selectedName);
  PopIn(world().tweens, fightPanel, kFightPanelPopSeconds, kFightPanelPopDelay, engine::Ease::InOutBounce);
  NoThanksButton(fightNoThanks.get(), kFightNoThanksScale, engine::Ease::Linear);
}

void UIManager::OpenFightLevel() { detail::AskForAdvert(*this, &UIManager::FightLevelCallback, "the fight offer"); }

void UIManager::FightLevelCallback(int val) {
  // Refused: the offer stays open.
  if (val != 1) return;
  Hide(fightPanel);
  // Written before the reload is requested, so the setting is already in the store when the world
  // starts again. CloseFightPanel also reloads but leaves this key alone.
  Store().SetInt(Keys::FightLevelEnable, 1);
  // LastLevel already counts the level just won.
  CustomEvent("RW_FightBoss", Data().LastLevel());
  world().RequestReload();
}

void UIManager::CloseFightPanel() {
  Hide(fightPanel);
  world().RequestReload();
}

// --- the reward wheel ---

void UIManager::OpenRewardSpinner() {
  // The main canvas stays hidden for as long as the wheel is open. CloseRewardSpinner shows it
  // again, so each opening has to end there.
  Hide(mainCanvas);
  PopIn(world().tweens, rewardSpinObject, kRewardSpinnerPopSeconds);
  NoThanksButton(rewardSpinNoThanks.get(), kRewardSpinnerNoThanksScale, engine::Ease::Linear);
}

void UIManager::CloseRewardSpinner() {
  Hide(rewardSpinObject);
  Show(mainCanvas);
}

// --- the club banner ---

void UIManager::SetClubPanel(int value) {
  engine::Sequences& sequences = world().sequences;
  // Stops a banner that is still up. Otherwise its pending hide would cut the new one short: with
  // calls at 0 and 1 second, the old sequence would hide the panel at 1.5 instead of 2.5.
  sequences.Stop(_clubCor);
  _clubCor =
      sequences.Start(*this, engine::Steps()
                                 .Do([this, value] {
                                   Show(clubPanel);
                                   engine::Label* text = clubText.get();
                                   if (text == nullptr) return;
                                   // The suffix brings its own "s", so a value of 100 reads "100s
                                   // Club".
                                   text->text = std::to_string(value) + kClubSuffix;
                                   engine::GameObject& object = text->gameObject();
                                   engine::Tweens& tweens = world().tweens;
                                   // A shrink left from an earlier call would fight over the scale
                                   // with the new one, so it is killed before the text is set back
                                   // to three times its size. The 0.1 second shrink runs inside
                                   // the 1.5 seconds the banner is shown.
                                   tweens.Kill(object);
                                   object.transform().SetLocalScale(glm::vec3(kClubTextStartScale));
                                   tweens.Scale(object, 1.f, kClubTextShrinkSeconds).SetEase(engine::Ease::Linear);
                                 })
                                 .Wait(kClubShownSeconds)
                                 .Do([this] { Hide(clubPanel); }));
}

}  // namespace Kavrin::Core
