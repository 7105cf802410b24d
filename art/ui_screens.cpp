// The interface's objects: a small builder for rects, images, labels and buttons, then the
// screens top to bottom in draw order (later siblings draw over earlier ones).
#include "art/ui_screens.h"

#include "art/advert_screen.h"
#include "art/claim_dial.h"
#include "art/number_readout.h"
#include "art/number_templates.h"
#include "art/offer_screens.h"
#include "art/offer_showroom.h"
#include "art/reward_wheel_screen.h"
#include "art/screen_builder.h"
#include "art/shop_screens.h"
#include "art/ui_confetti.h"
#include "art/upgrade_buttons.h"

#include "core/CORE.h"
#include "core/level_manager.h"
#include "core/services/fps_display.h"
#include "player/player_controller.h"
#include "ui/dynamic_bar_needle.h"
#include "ui/level_progress_bar.h"
#include "ui/pause_menu.h"
#include "ui/swipe_hint.h"
#include "ui/ui_manager.h"

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "engine/world/world.h"

#include <array>
#include <string>
#include <utility>

namespace art {
namespace {

using engine::GameObject;
using Kavrin::Core::UIManager;
using namespace screens;

constexpr int kConfettiPieces = 48;
constexpr float kEndTitleSize = 76.f;  // "BONUS COMPLETE!" fits the fight end's card

// --- the top of the screen, on every panel ---
void BuildHud(ScreenBuilder& b, GameObject& canvas) {
  // "Bonus Level" and "Boss Level" stay clear of the money plate.
  b.Text("levelText", canvas, {{0.5f, 1.f}, {400.f, 110.f}, {0.f, -50.f}, {0.5f, 1.f}}, "Level 1", 64.f);

  GameObject& money = b.Node("moneyPlace", canvas, {{1.f, 1.f}, {300.f, 100.f}, {-30.f, -50.f}, {1.f, 1.f}});
  money.AddComponent<engine::Image>("rounded", kPlate);
  b.Picture("moneyIcon", money, {{0.f, 0.5f}, {76.f, 76.f}, {50.f, 0.f}}, "icon_coin", kGold);
  engine::Label& moneyText = b.Text("moneyText", money, {{0.5f, 0.5f}, {180.f, 90.f}, {40.f, 0.f}}, "0", 60.f);
  moneyText.align = engine::TextAlign::Right;

  // Keys toward the next chest; child 0 is the strip's plate, children 1..3 the keys. Hidden
  // until a key is picked up (it fades in and out again).
  GameObject& keys = b.Node("chestKeyPanel", canvas, {{0.5f, 1.f}, {360.f, 110.f}, {0.f, -215.f}, {0.5f, 1.f}});
  keys.AddComponent<engine::CanvasGroup>().alpha = 0.f;
  b.Stretched("chestKeyPlate", keys).AddComponent<engine::Image>("rounded", kPlate);
  for (int i = 1; i <= 3; ++i)
    b.Picture("chestKey" + std::to_string(i), keys, Centre({86.f, 86.f}, {(i - 2) * 110.f, 0.f}), "icon_key",
              kKeyNotHeld);
  keys.SetActive(false);

  GameObject& fps = b.Node("fpsPanel", canvas, {{0.f, 1.f}, {220.f, 100.f}, {30.f, -50.f}, {0.f, 1.f}});
  fps.AddComponent<engine::Image>("rounded", kPlate);
  engine::Label& fpsText = b.Text("fpsText", fps, Centre({200.f, 90.f}), "0ms\n0.0 FPS", 30.f);
  fps.AddComponent<Kavrin::Core::FPSDisplay>().fpsText = &fpsText;
  fps.SetActive(false);
}

// A square entry of the main panel: its icon on top, its caption small underneath, both
// inside the tile whatever the word.
GameObject& MenuTile(ScreenBuilder& b, GameObject& tile, const char* icon) {
  GameObject& caption = tile.transform().Find(tile.name() + "Caption")->gameObject();
  caption.GetComponent<engine::UIRect>()->Stretch({8.f, 14.f}, {8.f, 110.f});
  caption.GetComponent<engine::Label>()->fontSize = kSmallSize;
  b.Picture(tile.name() + "Icon", tile, {{0.5f, 1.f}, {92.f, 92.f}, {0.f, -22.f}, {0.5f, 1.f}}, icon, kWhite)
      .raycastTarget = false;
  return tile;
}

// --- the main (pre-game) panel ---
GameObject& BuildMainPanel(ScreenBuilder& b, GameObject& canvas) {
  GameObject& panel = b.Screen("panelMain", canvas, true);
  UIManager* ui = &b.manager();

  // The switches, top left under the frame counter; each child label reads "On" or "Off".
  struct Switch {
    const char* name;
    const char* icon;
    void (UIManager::*operation)(bool);
  };
  const std::array<Switch, 3> switches{{{"soundToggle", "icon_sound", &UIManager::ToggleSound},
                                        {"vibrationToggle", "icon_vibration", &UIManager::ToggleVibration},
                                        {"fpsToggle", "icon_fps", &UIManager::ToggleFPS}}};
  for (std::size_t i = 0; i < switches.size(); ++i) {
    const Switch& s = switches[i];
    GameObject& object =
        b.Node(s.name, panel, {{0.f, 1.f}, {220.f, 90.f}, {30.f, -180.f - 110.f * static_cast<float>(i)}, {0.f, 1.f}});
    object.AddComponent<engine::Image>("rounded", kPlate);
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.onValueChanged.AddListener([ref = engine::Ref<UIManager>(ui), op = s.operation](bool on) {
      if (UIManager* m = ref.get()) (m->*op)(on);
    });
    b.Picture(std::string(s.name) + "Icon", object, {{0.f, 0.5f}, {60.f, 60.f}, {48.f, 0.f}}, s.icon, kWhite);
    b.Text(std::string(s.name) + "State", object, {{0.5f, 0.5f}, {120.f, 80.f}, {40.f, 0.f}}, "On", kSmallSize);
  }
  b.Button("buttonPrivacy", panel, {{0.f, 0.f}, {220.f, 80.f}, {30.f, 40.f}, {0.f, 0.f}}, kPlate, "Privacy",
           &UIManager::ShowPondisPrivacy);

  // Meta-game entries at the sides; the shop binds its two.
  const Place left{{0.f, 0.5f}, {180.f, 180.f}, {30.f, 0.f}, {0.f, 0.5f}};
  const Place right{{1.f, 0.5f}, {180.f, 180.f}, {-30.f, 0.f}, {1.f, 0.5f}};
  auto at = [](Place p, float y) {
    p.position.y = y;
    return p;
  };
  MenuTile(b, b.Button("buttonSpinner", panel, at(left, 250.f), kPurple, "SPIN", &UIManager::OpenRewardSpinner),
           "icon_star");
  GameObject& bonus = MenuTile(b, b.Button("bonusLevelButton", panel, at(left, 40.f), kGold, "BONUS"), "icon_coin");
  OnClick(bonus, [ui = engine::Ref<UIManager>(ui)] {
    if (UIManager* m = ui.get()) m->OpenBonusLevel("MainPanel");
  });
  MenuTile(b, b.Button("buttonShop", panel, at(right, 250.f), kPink, "SHOP"), "icon_chest");
  MenuTile(b, b.Button("buttonPetShop", panel, at(right, 40.f), kOrange, "PETS"), "icon_heart");

  // The five upgrades above the play button.
  GameObject& upgrades =
      b.Node("panelUpgradeContainer", panel, {{0.5f, 0.f}, {1000.f, 230.f}, {0.f, 500.f}, {0.5f, 0.f}});
  BuildUpgradeButtons(b, upgrades);

  GameObject& play =
      b.Button("buttonPlay", panel, {{0.5f, 0.f}, {620.f, 190.f}, {0.f, 260.f}, {0.5f, 0.f}}, kGreen, "PLAY");
  play.GetComponent<engine::Button>()->onClick.AddListener([] {
    if (Kavrin::Core::LevelManager* levels = Kavrin::Core::CORE::LevelManager) levels->StartGame();
    if (auto* player = Kavrin::Scripts::Main::PlayerController::Instance) player->StartFire();
  });
  play.transform().Find("buttonPlayCaption")->gameObject().GetComponent<engine::Label>()->fontSize = kTitleSize;
  return panel;
}

// The run's own controls: the progress bar under the level's name and the pause button with
// its panel (resume, sound, vibration).
void BuildRunControls(ScreenBuilder& b, GameObject& game) {
  GameObject& bar = b.Node("levelProgressBar", game, {{0.5f, 1.f}, {560.f, 30.f}, {0.f, -168.f}, {0.5f, 1.f}});
  bar.AddComponent<engine::Image>("rounded", kPlate).raycastTarget = false;
  engine::Image& fill = b.Picture("levelProgressFill", bar, Centre({548.f, 20.f}), "rounded", kGreen);
  fill.fillMethod = engine::ImageFill::Horizontal;
  fill.fillAmount = 0.f;
  fill.raycastTarget = false;
  auto& progress = game.AddComponent<Kavrin::Core::LevelProgressBar>();
  progress.bar = &bar;
  progress.fill = &fill;
  bar.SetActive(false);

  GameObject& pauseButton =
      b.Button("buttonPause", game, {{0.f, 1.f}, {110.f, 110.f}, {30.f, -170.f}, {0.f, 1.f}}, kPlate, "II");
  GameObject& pause = b.Dialog("panelPause", game, {760.f, 820.f}, "PAUSED");
  GameObject& card = b.Card(pause);
  auto& menu = game.AddComponent<Kavrin::Core::PauseMenu>();
  menu.button = &pauseButton;
  menu.panel = &pause;
  BindClick(pauseButton, menu, &Kavrin::Core::PauseMenu::Pause);
  const struct {
    const char* name;
    const char* icon;
    engine::Ref<engine::Toggle>* field;
  } switches[] = {{"pauseSoundToggle", "icon_sound", &menu.soundToggle},
                  {"pauseVibrationToggle", "icon_vibration", &menu.vibrationToggle}};
  for (int i = 0; i < 2; ++i) {
    GameObject& object =
        b.Node(switches[i].name, card, Centre({420.f, 110.f}, {0.f, 130.f - 140.f * static_cast<float>(i)}));
    object.AddComponent<engine::Image>("rounded", kInk);
    *switches[i].field = &object.AddComponent<engine::Toggle>();
    b.Picture(std::string(switches[i].name) + "Icon", object, {{0.f, 0.5f}, {70.f, 70.f}, {70.f, 0.f}},
              switches[i].icon, kWhite)
        .raycastTarget = false;
    b.Text(std::string(switches[i].name) + "State", object, {{0.5f, 0.5f}, {200.f, 90.f}, {50.f, 0.f}}, "On",
           kCaptionSize);
  }
  BindClick(b.Button("buttonResume", card, Centre({520.f, 170.f}, {0.f, -250.f}), kGreen, "RESUME"), menu,
            &Kavrin::Core::PauseMenu::Resume);
}

// --- in-game panel and end panels ---
void BuildPlayPanels(ScreenBuilder& b, GameObject& canvas) {
  GameObject& game = b.Screen("panelGame", canvas, false);
  engine::Label& hint =
      b.Text("swipeHint", game, {{0.5f, 0.f}, {900.f, 90.f}, {0.f, 160.f}, {0.5f, 0.f}}, "Swipe to steer", kSmallSize);
  hint.gameObject().AddComponent<Kavrin::Core::SwipeHint>().label = &hint;
  BuildRunControls(b, game);

  // The fight level's end: child 0 the card, child 1 the winning screen, child 2 the losing
  // one; the player shows the panel and one of them. Either way on is a fresh load.
  GameObject& fightEnd = b.Screen("fightEndPanel", canvas, false, true);
  b.Picture("fightEndCard", fightEnd, Centre({860.f, 900.f}), "rounded", kWhite);
  const struct {
    const char* name;
    const char* title;
    glm::vec4 colour;
  } fightEnds[] = {{"fightWon", "BOSS DEFEATED", kGold}, {"fightLost", "BOSS WON", kRed}};
  for (const auto& end : fightEnds) {
    GameObject& screen = b.Stretched(end.name, fightEnd);
    b.Text(std::string(end.name) + "Title", screen, Centre({800.f, 160.f}, {0.f, 250.f}), end.title, kEndTitleSize,
           end.colour);
    b.Button(std::string(end.name) + "Continue", screen, Centre({560.f, 170.f}, {0.f, -250.f}), kGreen, "CONTINUE")
        .GetComponent<engine::Button>()
        ->onClick.AddListener([ui = engine::Ref<UIManager>(&b.manager())] {
          if (UIManager* m = ui.get()) m->world().RequestReload();
        });
    screen.SetActive(false);
  }

  GameObject& success = b.Screen("panelSuccess", canvas, false);
  // High enough to stay clear of the claim card that opens over the panel.
  b.Text("panelSuccessTitle", success, {{0.5f, 0.86f}, {1000.f, 160.f}}, "LEVEL COMPLETE!", 90.f, kGold);

  // After a fail this card is the popup's background (the popup's own image goes off) and
  // shows only its title; once the popup has gone it says how far the run got, around the
  // retry ("panelFailResult", hidden while the popup shows).
  GameObject& fail = b.Screen("panelFail", canvas, false, true);
  GameObject& failCard = b.Node("panelFailCard", fail, Centre({860.f, 760.f}));
  failCard.AddComponent<engine::Image>("rounded", kRed);
  b.Text("panelFailTitle", failCard, {{0.5f, 1.f}, {780.f, 140.f}, {0.f, -60.f}, {0.5f, 1.f}}, "LEVEL FAILED", 90.f);
  GameObject& failResult = b.Stretched("panelFailResult", failCard);
  b.Text("panelFailProgressText", failResult, Centre({780.f, 80.f}, {0.f, 110.f}), "You got 0% of the way", kSmallSize);
  b.Picture("panelFailProgressBack", failResult, Centre({640.f, 48.f}, {0.f, 30.f}), "rounded", kPlate);
  engine::Image& failFill =
      b.Picture("panelFailProgressFill", failResult, Centre({624.f, 32.f}, {0.f, 30.f}), "rounded", kGold);
  failFill.fillMethod = engine::ImageFill::Horizontal;
  failFill.fillAmount = 0.f;
  b.Button("buttonRetry", failResult, Centre({560.f, 170.f}, {0.f, -200.f}), kGreen, "RETRY", &UIManager::ResetGame);

  // The level-end popup: a card whose continue buttons appear late. After a win it says so;
  // after a fail the fail card's title does.
  GameObject& popup = b.Screen("panelLevelEndPopup", canvas, false);
  popup.AddComponent<engine::Image>("rounded", kWhite);
  auto& popupRect = *popup.GetComponent<engine::UIRect>();
  popupRect.anchorMin = popupRect.anchorMax = glm::vec2(0.5f);
  popupRect.anchoredPosition = glm::vec2(0.f);
  popupRect.sizeDelta = {860.f, 760.f};
  b.Text("popupHeading", popup, {{0.5f, 1.f}, {800.f, 140.f}, {0.f, -60.f}, {0.5f, 1.f}}, "LEVEL COMPLETE!", 70.f,
         kGreen);
  b.Text("popupTitle", popup, Centre({780.f, 90.f}, {0.f, 120.f}), "YOUR EARNINGS", kSmallSize, kInk);
  // The coin and the amount as one row; the level end counts the amount up as the popup opens.
  b.Picture("popupCoin", popup, Centre({120.f, 120.f}, {-100.f, 10.f}), "icon_coin", kGold);
  b.Text("popupAmount", popup, Centre({260.f, 150.f}, {90.f, 10.f}), "0", kAmountSize, kGold).align =
      engine::TextAlign::Left;
  b.Button("levelEndPopupNoThanks", popup, Centre({560.f, 160.f}, {0.f, -230.f}), kGreen, "CONTINUE",
           &UIManager::CloseLevelEndPopup)
      .SetActive(false);
  b.Button("levelFailTryAgain", popup, Centre({560.f, 160.f}, {0.f, -230.f}), kBlue, "CONTINUE",
           &UIManager::CloseLevelEndPopup)
      .SetActive(false);

  // The claim panel: a dial of the multiplier bands with the needle swinging about its
  // centre, the multiplied amount, the advert claim, the plain claim shown late, and the coins
  // that fly to the counter. The dial is cut from the very table the payout reads, each band a
  // slice of a ring about the needle's pivot, so the band under the needle is the one paid.
  GameObject& claim = b.Dialog("panelDynamicClaim", canvas, {900.f, 1240.f}, "CLAIM REWARD");
  GameObject& claimCard = b.Card(claim);
  BuildClaimDial(b, claimCard, {0.f, -10.f});
  // The multiplied amount: a number like the track's, read out as text on the card (its 3D
  // digits stay below an inactive holder, undrawn), with a coin in front of it.
  GameObject& amount = b.Node("levelEndEnc", claimCard, Centre({560.f, 150.f}, {0.f, -150.f}));
  auto& number = amount.AddComponent<Kavrin::Scripts::Main::EnemyNumberController>();
  number.isOfferNumber = true;  // a display: no repeat-pass shift
  GameObject& meshes = b.scene().CreateObject("levelEndEncDigits", &amount.transform());
  BuildDigitRow(b.scene(), meshes.transform(), kEnemyDigitSlots, number);
  meshes.SetActive(false);
  b.Picture("levelEndEncCoin", amount, Centre({110.f, 110.f}, {-150.f, 0.f}), "icon_coin", kGold);
  engine::Label& amountText =
      b.Text("levelEndEncText", amount, Centre({340.f, 150.f}, {100.f, 0.f}), "0", kAmountSize, kGold);
  amountText.align = engine::TextAlign::Left;
  auto& readout = amount.AddComponent<NumberReadout>();
  readout.source = &number;
  readout.label = &amountText;
  // The advert claim says the multiplier it would pay now.
  GameObject& claimAd = b.AdvertButton("buttonDynamicClaim", claimCard, Centre({600.f, 170.f}, {0.f, -340.f}), kGreen,
                                       "CLAIM x3", &UIManager::DynamicClaimButton);
  claimAd.AddComponent<ClaimMultiplierCaption>().label =
      claimAd.transform().Find("buttonDynamicClaimCaption")->gameObject().GetComponent<engine::Label>();
  // "GET (coin) 75": the plain claim says what it gives; the manager writes the amount.
  GameObject& earnGet = b.Button("buttonLevelEarnGet", claimCard, Centre({460.f, 110.f}, {0.f, -510.f}), kQuiet, "75",
                                 &UIManager::GetLevelEndEarn, "levelEarnButtonText");
  engine::GameObject& earnAmount = earnGet.transform().Find("levelEarnButtonText")->gameObject();
  earnAmount.GetComponent<engine::UIRect>()->Stretch({262.f, 0.f}, {0.f, 0.f});
  earnAmount.GetComponent<engine::Label>()->align = engine::TextAlign::Left;
  b.Text("buttonLevelEarnGetVerb", earnGet, {{0.f, 0.5f}, {190.f, 90.f}, {10.f, 0.f}, {0.f, 0.5f}}, "GET", kSmallSize)
      .align = engine::TextAlign::Right;
  b.Picture("buttonLevelEarnGetCoin", earnGet, {{0.f, 0.5f}, {58.f, 58.f}, {232.f, 0.f}}, "icon_coin", kGold)
      .raycastTarget = false;
  earnGet.SetActive(false);
  GameObject& pack = b.Node("moneyPack", claimCard, Centre({10.f, 10.f}, {0.f, -340.f}));
  for (int i = 0; i < 10; ++i)
    b.Picture("moneyPackMoney" + std::to_string(i), pack, Centre({70.f, 70.f}), "icon_coin", kGold);
  pack.SetActive(false);

  GameObject& revive = b.Dialog("panelRevive", canvas, {860.f, 900.f}, "REVIVE?");
  GameObject& reviveCard = b.Card(revive);
  b.Text("reviveText", reviveCard, Centre({760.f, 120.f}, {0.f, 120.f}), "Watch an ad to keep your number", kSmallSize,
         kInk);
  b.Button("buttonRevive", reviveCard, Centre({560.f, 170.f}, {0.f, -100.f}), kGreen, "REVIVE",
           &UIManager::GetReviveButton);
  b.NoThanks("reviveNoThanksButton", reviveCard, {0.f, -320.f}, &UIManager::CloseRevivePanel);
}

void BuildLoadingScreen(ScreenBuilder& b, GameObject& canvas) {
  // Shown by the manager at the first load of a run; a full-screen image, so it takes every
  // touch meant for the screens below.
  GameObject& loading = b.Screen("panelLoading", canvas, false);
  loading.AddComponent<engine::Image>("", kLoadingSky);
  loading.AddComponent<ScreenBleed>();
  b.Text("loadingTitle", loading, {{0.5f, 0.6f}, {1000.f, 200.f}}, "DIGIT RUNNER", 110.f);
  b.Picture("loadingBarBack", loading, {{0.5f, 0.25f}, {720.f, 56.f}}, "rounded", kPlate);
  engine::Image& bar = b.Picture("loadingProgressImage", loading, {{0.5f, 0.25f}, {700.f, 40.f}}, "rounded", kGold);
  bar.fillMethod = engine::ImageFill::Horizontal;
  bar.fillAmount = 0.f;
}

}  // namespace

UIManager& BuildUIScreens(engine::Scene& scene) {
  GameObject& root = scene.CreateObject("UIManager");
  auto& manager = root.AddComponent<UIManager>();
  manager.flagSprites = {"flag_tr", "flag_de", "flag_br", "flag_jp", "flag_us", "flag_fr", "flag_in"};
  manager.fakeNames = {"Ada", "Bora", "Cem", "Dara", "Eli", "Fen", "Gus", "Hana",
                       "Ivo", "Jun",  "Kai", "Lia",  "Mo",  "Nia", "Oz"};
  ScreenBuilder b(scene, manager);

  // The cameras and effects the manager switches; the interface itself is drawn over the
  // screen, so uiCam carries no 3D camera.
  scene.CreateObject("uiCam", &root.transform());
  scene.CreateObject("fightCam", &root.transform()).SetActive(false);
  scene.CreateObject("confettiCamera", &root.transform()).SetActive(false);
  BuildOfferEffects(scene, scene.CreateObject("effectCam", &root.transform()));

  GameObject& main = scene.CreateObject("mainCanvas", &root.transform());
  main.AddComponent<engine::Canvas>(kReference, 0).maxAspect = kMaxAspect;
  BuildHud(b, main);
  GameObject& mainPanel = BuildMainPanel(b, main);
  BuildShopScreens(b, main, mainPanel);
  BuildPlayPanels(b, main);
  BuildOfferScreens(b, main);

  GameObject& reward = scene.CreateObject("rewardCanvas", &root.transform());
  reward.AddComponent<engine::Canvas>(kReference, 5).maxAspect = kMaxAspect;
  BuildRewardWheel(b, reward,
                   mainPanel.transform().Find("buttonSpinner") != nullptr
                       ? &mainPanel.transform().Find("buttonSpinner")->gameObject()
                       : nullptr);

  // Confetti falls over every screen but the loading one.
  GameObject& confetti = scene.CreateObject("confettiCanvas", &root.transform());
  confetti.AddComponent<engine::Canvas>(kReference, 50).maxAspect = kMaxAspect;
  BuildConfetti(scene, confetti, kConfettiPieces);

  GameObject& loading = scene.CreateObject("loadingCanvas", &root.transform());
  loading.AddComponent<engine::Canvas>(kReference, 100).maxAspect = kMaxAspect;
  BuildLoadingScreen(b, loading);

  // Every rewarded advert shows over all of it.
  BuildHouseAdvert(b, root);
  return manager;
}

}  // namespace art
