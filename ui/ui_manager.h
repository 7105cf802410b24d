// UIManager: the one screen-space interface of the gameplay scene, reached as CORE::UI. It
// owns every panel, button, label and interface effect of the scene and moves them with the
// game flow:
//   creation      registers; the first load of an application run opens the loading screen
//                 (its bar fills over 4 s, ease-in-circ; it closes 0.5 s later)
//   scene start   settings toggles from the stored switches, the money, the pet-shop and
//                 first-level button rules, the fight level when "FightLevelEnable" is 1
//                 (reset to 0 one second later), the chest keys already held
//   LevelStart    main panel off, game panel on
//   Win / Fail    timed sequences: confetti and the win sound (win only), 2 s, game panel
//                 off, then the chest room when a chest is waiting, else the level-end popup
//   revive panel  offered by the player's level end; a granted advert revives, anything
//                 else (or no thanks) wins the level through the level manager
//   NoThanksButton  the late reveal every panel uses for its secondary button
//   level end     the popup, then the success panel and the claim panel (the needle, the
//                 multiplied claim for a rewarded advert, the plain claim shown late), the
//                 coin count-up, then the fight offer or a reload; after a fail the popup
//                 leads to the fail panel, whose retry is ResetGame
//   GiveKey       the count is stored at once (the third key makes a chest), then the
//                 chest-key strip fades in, the new key turns white and pops, the strip fades out
//   shop offer, club banner, fight offer: the screens other parts call into
//
// Scene set-up: every reference below is an object (or a component on an object) named
// exactly like the field, somewhere below the UI manager's object (art/ui_screens.cpp builds
// them). At creation each reference still empty is bound by that name; the names the scene
// lacks are reported once (UI_REFERENCES_MISSING) and whatever uses them does nothing.
// The list fields are the children of the object of the field's name, in order. The needle
// "dynamicBarIndicators" carries a DynamicBarNeedle (its animation); "levelEndEnc" an
// EnemyNumberController that draws the multiplied amount.
//
// Earnings are paid once per level: the plain claim, a granted multiplied claim and the retry
// after a fail share one guard, so a late advert answer after a plain claim pays nothing.
// Between levels (ui_manager_packs.cpp): the pack offers (mega, single, multishot, filled by
// OfferSystem and closed by CheckOfferItemClick once the pack is complete, or by their no
// thanks), the start offer (two upgrade levels for an advert; a player's first one is always
// bullet count), the bonus offer and the bonus-level button. Every offer panel that opens
// writes {"type":"offer","name":<operation>} to the event log.
// Leaves out drawing (the renderer reads the UI objects), the show rooms' own rules
// (economy/offer_system.h, economy/shop_offer_system.h) and the shop's (a granted shop offer
// selects the item through the shop).
#pragma once

#include "core/item_packs.h"
#include "core/level_data/shop_items.h"
#include "level_objects/enemies/enemy_number_controller.h"
#include "level_objects/props/fake_player_name_handler.h"

#include "engine/scene/scene.h"
#include "engine/sequence/sequence.h"
#include "engine/tween/easing.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Kavrin::Core {

class UIManager : public engine::Component {
 public:
  using ItemType = Tools::LevelEditor::Independent::ShopItemType;

  // --- public references (scene set-up) ---
  engine::Ref<engine::Label> levelText;                           // "Level {n}", "Bonus Level", "Boss Level"
  engine::Ref<engine::Label> moneyText;                           // the money counter
  engine::Ref<engine::Label> levelEarnButtonText;                 // amount on the plain claim button
  engine::ObjectRef mainCanvas;                                   // hidden while the reward wheel is open
  std::vector<engine::ObjectRef> startOfferIcons;                 // 0 fire rate, 1 bullet count, 2 income
  std::vector<engine::ObjectRef> moneyPackMoneys;                 // the coins of the money-pack animation
  std::vector<std::string> flagSprites;                           // fake opponents' flags (at least 7)
  std::vector<std::string> fakeNames;                             // fake opponents' names (at least 15)
  engine::Ref<Scripts::Main::EnemyNumberController> levelEndEnc;  // the multiplied amount, in 3D digits
  engine::Ref<FakePlayerNameHandler> fightUIEnc;                  // plate on the fight offer panel
  engine::ObjectRef bonusLevelButton;
  engine::ObjectRef uiCam;     // the interface camera: the canvases are drawn over the screen
  engine::ObjectRef fightCam;  // switched on by the level manager for a fight level
  engine::ObjectRef confettiCamera;
  engine::ObjectRef confettiObject;
  engine::ObjectRef fightEndPanel;  // shown by the player at the end of a fight level
  engine::ObjectRef buttonPlay;     // the level manager switches its Image's raycastTarget
  bool isCollectablePanel = false;  // a shop item was picked up on the track this level
  std::string selectedFlag;         // the fight offer's opponent
  std::string selectedName;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // The application is quitting: the next run shows the loading screen again. The app calls
  // it (the engine has no quit callback of its own); tests call it to start a "new run".
  static void OnApplicationQuit();

  // --- the game flow ---
  void LevelStart();
  void Win();
  void Fail();
  // The chest room closed: the fail or the win sequence again, from its first step.
  void SetPanelsAfterChestRoom();
  [[nodiscard]] bool GetLoadingPanelStatus() const;

  // --- revive panel ---
  void OpenRevivePanel();
  void GetReviveButton();
  void SetReviveState(int val);
  void CloseRevivePanel();

  // Shows `activeButton` at scale 0 and grows it to `scaleFactor` over 0.2 s with
  // `selectedEase`, after NoThanksWaitTime seconds (remote, default 2).
  void NoThanksButton(engine::GameObject* activeButton, float scaleFactor, engine::Ease selectedEase);

  // --- controls ---
  void ToggleSound(bool on);
  void ToggleVibration(bool on);
  void ToggleFPS(bool on);
  void ShowPondisPrivacy();
  // Retry after a fail: pays the base earnings, saves the money and reloads.
  void ResetGame();

  // --- level end ---
  // The popup's continue buttons: the popup shrinks, the success (or fail) panel grows in
  // 0.5 s later, and after a win the claim panel opens when it has grown.
  void CloseLevelEndPopup();
  // The plain claim: the base earnings, counted up, then the fight offer or a reload.
  void GetLevelEndEarn();
  // The multiplied claim: freezes the needle and asks for a rewarded advert.
  void DynamicClaimButton();
  // The advert's answer: 1 pays multiplier x base earnings; anything else gives both claim
  // buttons back, with the needle still frozen.
  void DynamicClaimCallback(int val);
  // The base earnings of this level: the player's gainMoneyContainer + 75.
  [[nodiscard]] int BaseEarnings() const;
  // The multiplier under the needle (3 until the needle has been read).
  [[nodiscard]] float collectedGetMultiplier() const { return _collectedGetMultiplier; }
  // A chest key was picked up on the track.
  void GiveKey();

  // The shop item the player touched on the track (offered at the level end).
  void SetCollectableItemStatus(ItemType itemType, std::int32_t itemID);
  // A world position in front of the main camera that shows on screen where the money
  // counter is (coins fly there). Without a main camera: the world origin and a log line.
  [[nodiscard]] glm::vec3 GetMoneyPos() const;

  // --- between-level offers, called by the level manager's offer check ---
  // The mega and single packs share startPackPanel; the multishot pack has its own panel.
  void ShowOfferItem();
  void ShowSingleOfferItem();
  void ShowMultiShotItem();
  // An item of `itemPack` was taken: the mega pack closes after its second item (the first
  // turns its no thanks into "Continue"), the others after one.
  void CheckOfferItemClick(ItemPacks itemPack);
  // The packs' no thanks: the pack closes as if complete.
  void ClosePackOffer();
  void ShowBonusOfferItem();
  // The bonus-level button and the bonus offer's get button, each with its entry type.
  void OpenBonusLevel(const std::string& whereS);
  void CloseBonusOffer();
  void ShowStartOffer();
  void GetStartOffer();
  void CloseStartOffer();
  // Which start offer shows (0 fire rate, 1 bullet count, 2 income) and its upgrade index.
  [[nodiscard]] int lastOpenedStartOffer() const { return lastOpenedStartOfferIndex; }
  [[nodiscard]] int lastOpenedStartOfferUpgrade() const { return lastOpenedStartOfferRealIndex; }

  // --- offers at the level end ---
  // The shop item picked up on the track, offered for an advert. False (and nothing shown)
  // when the player already owns it: the level then finishes as usual.
  bool OpenShopOfferPanel();
  void GetShopOffer();
  // No thanks, or a refused advert: the panel goes and the level is won.
  void CloseShopOfferPanel();
  // After the claim, instead of the reload: a fight against a fake opponent.
  void ShowFightLevelOffer();
  void OpenFightLevel();
  void CloseFightPanel();
  // The finish section's club banner: value + "s Club" for 1.5 s.
  void SetClubPanel(int value);
  // The main panel's wheel button: the main canvas goes, the wheel grows in over 0.2 s and its
  // no thanks comes late. The wheel calls CloseRewardSpinner when it is left.
  void OpenRewardSpinner();
  void CloseRewardSpinner();
  // The bonus level ends on the fight end's winning screen: it then says the bonus is done.
  void UseBonusLevelEnd();

 private:
  void BindReferences();
  void OpenLoadingPanel();
  void CloseLoadingPanel();
  void ResetFightLevel();
  // The switches as stored, with their labels and the frame counter, writing nothing back.
  void ShowStoredSwitches();
  // Children 1..count of the key strip turn plain white.
  void ColourCollectedKeys(int count);
  // Step shared by the two sequences: the chest room if a chest waits, else the popup.
  void ChestRoomOrPopup();
  void OpenLevelEndPopup();
  // The fail card's run report and retry, once the popup over it has gone.
  void ShowFailResult();
  // Claim panel steps.
  void DynamicBarStartAction();
  [[nodiscard]] engine::Steps DynamicBar();
  void MoneyPackAnimationSystem(bool isDynamic);
  [[nodiscard]] int ClaimPayment(bool isDynamic) const;
  // Puts moneyPack where `button` is: the coins burst from the button tapped.
  void MoveMoneyPackTo(const engine::ObjectRef& button);
  void PunchUIElement(engine::GameObject* givenUI, float punchPower, float duration, int vibrato, float elasticity);
  void StartOfferRewardCallBack(int val);
  void BonusLevelCallback(int val);
  // Closes both pack panels and their show room.
  void ClosePacks();
  void ShopOfferCallback(int val);
  void FightLevelCallback(int val);
  void SelectFakePlayer();
  static void SetSwitchLabel(const engine::Ref<engine::Toggle>& toggle, bool on);
  static void ReportOffer(std::string_view name);

  // --- private references (scene set-up) ---
  engine::ObjectRef panelMain;
  engine::ObjectRef panelGame;
  engine::ObjectRef panelSuccess;
  engine::ObjectRef panelFail;
  engine::ObjectRef fpsPanel;
  engine::ObjectRef panelLevelEndPopup;  // its own Image is switched off after a fail
  engine::ObjectRef panelDynamicClaim;
  engine::ObjectRef panelUpgradeContainer;
  engine::ObjectRef megaPackNoThanksButton;
  engine::ObjectRef panelLoading;
  engine::ObjectRef panelRevive;
  engine::ObjectRef panelShopOffer;
  engine::ObjectRef chestKeyPanel;  // with a CanvasGroup; children 1..3 are the key icons
  engine::ObjectRef clubPanel;
  engine::ObjectRef fightPanel;
  engine::Ref<engine::Toggle> soundToggle;  // each with a child label "On"/"Off"
  engine::Ref<engine::Toggle> vibrationToggle;
  engine::Ref<engine::Toggle> fpsToggle;
  engine::ObjectRef levelEndPopupNoThanks;
  engine::ObjectRef dynamicBarIndicators;
  engine::ObjectRef buttonDynamicClaim;
  engine::Ref<engine::Label> packOfferTitleText;
  engine::Ref<engine::Label> shopOfferTitleText;
  engine::Ref<engine::Label> offerPanelCloseText;
  engine::ObjectRef buttonLevelEarnGet;
  engine::ObjectRef buttonShop;
  engine::ObjectRef buttonSpinner;
  engine::ObjectRef buttonPetShop;
  engine::Ref<engine::Image> loadingProgressImage;
  engine::ObjectRef multiShotNoThanksButton;
  engine::ObjectRef reviveNoThanksButton;
  engine::ObjectRef shopOfferNoThanksButton;
  engine::ObjectRef levelFailTryAgain;
  engine::ObjectRef startPackPanel;
  engine::ObjectRef chestRoomPanel;
  engine::ObjectRef moneyPlace;
  engine::Ref<engine::Label> clubText;
  engine::ObjectRef panelBonusOffer;
  engine::ObjectRef panelBonusNoThanks;
  engine::ObjectRef rewardSpinObject;
  engine::ObjectRef rewardSpinNoThanks;
  engine::ObjectRef fightNoThanks;
  engine::ObjectRef moneyPack;
  engine::Ref<engine::Label> shopOfferGetButtonText;
  engine::ObjectRef startOfferPanel;
  engine::ObjectRef startOfferNoThanksButton;
  engine::Ref<engine::Label> startOfferTitleText;
  engine::Ref<engine::Label> startOfferNameText;
  engine::Ref<engine::Label> startOfferOldLevelText;
  engine::Ref<engine::Label> startOfferNewLevelText;
  engine::ObjectRef effectCam;
  engine::ObjectRef popUpEffect;
  engine::ObjectRef megaPackEffect;
  engine::ObjectRef singlePackEffect;
  engine::ObjectRef multiShotOfferPanel;
  engine::Ref<engine::Label> fightWonTitle;

  // --- state ---
  static inline bool _isLoadingShown = false;  // the loading screen was shown in this run
  bool _isFail = false;                        // the level ended in a fail
  bool _earningsPaid = false;                  // a claim or the retry paid this level
  bool _isPopupClosed = false;                 // the popup's continue ran
  float _runStartZ = 0.f;                      // where the player was when play started
  float _collectedGetMultiplier = 3.f;         // the multiplier under the needle
  engine::SequenceHandle _levelEndCor;         // the needle-reading sequence
  engine::SequenceHandle _moneyPackCor;        // the coin count-up and what follows it
  engine::SequenceHandle _clubCor;             // the club banner
  std::int32_t collectedItemID = 0;
  ItemType collectedItemType = ItemType::Skin;
  int offerItemClickCount = 0;            // items taken from the open pack
  int lastOpenedStartOfferIndex = 0;      // the start offer's kind
  int lastOpenedStartOfferRealIndex = 0;  // its upgrade index
  bool _startOfferTaken = false;
  std::string _bonusOfferEntryType;  // "MainPanel" or "BonusOffer", for analytics
  engine::SequenceHandle _winCor;    // the running win sequence
  engine::SequenceHandle _failCor;   // the running fail sequence
};

}  // namespace Kavrin::Core
