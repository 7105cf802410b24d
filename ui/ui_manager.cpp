// UIManager: wiring, the loading screen, scene start, the settings switches, the win and fail
// sequences, the revive panel, the late no-thanks reveal and the retry. The level end's popup
// and claim are in ui_manager_level_end.cpp, the offers of the level end in ui_manager_offers.cpp.
#include "ui/ui_manager.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/level_manager.h"
#include "core/services/sfx_manager.h"
#include "core/settings_keys.h"
#include "player/player_controller.h"
#include "ui/detail/ui_references.h"
#include "ui/detail/ui_steps.h"
#include "ui/level_progress.h"

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/projection.h"
#include "engine/services/analytics.h"
#include "engine/services/event_log.h"
#include "engine/store/store.h"
#include "engine/ui/ui_rect.h"
#include "engine/world/world.h"

#include <algorithm>
#include <string>

namespace Kavrin::Core {
namespace {

using Scripts::Main::PlayerController;

// Loading screen: the bar fills for 4 s, then the screen stays a moment at full.
constexpr float kLoadingFillSeconds = 4.f;
constexpr float kLoadingCloseDelay = 0.5f;
// The fight level is played on one load only: its flag is cleared a second into it.
constexpr float kResetFightLevelDelay = 1.f;
// Win and fail both leave the last moment of the run on screen before the panels change.
constexpr float kLevelEndPanelDelay = 2.f;
// Revive panel: it pops in a second after the run stops, and out before the revive.
constexpr float kRevivePopDelay = 1.f;
constexpr float kRevivePopSeconds = 0.2f;
constexpr float kReviveCloseDelay = 0.2f;
constexpr float kReviveNoThanksScale = 1.5f;
// Late reveal of the secondary buttons.
constexpr float kNoThanksGrowSeconds = 0.2f;
// Coins fly to a point this far ahead of the main camera.
constexpr float kMoneyPosDepth = 5.f;
constexpr const char* kMainCameraTag = "MainCamera";
const glm::vec4 kPlainWhite{1.f};

using detail::Data;
using detail::Hide;
using detail::PopIn;
using detail::SetShown;
using detail::Show;
using detail::Store;

// Camera.main: the first active camera tagged "MainCamera".
const engine::Camera* MainCamera(const engine::Scene& scene) {
  for (const engine::GameObject* object : scene.FindGameObjectsWithTag(kMainCameraTag))
    if (const auto* camera = object->GetComponent<engine::Camera>()) return camera;
  return nullptr;
}

}  // namespace

void UIManager::Awake() {
  CORE::UI = this;
  BindReferences();
  GameData::showMoneyText = [self = engine::Ref<UIManager>(this)](int money) {
    if (UIManager* ui = self.get())
      if (engine::Label* text = ui->moneyText.get()) text->text = std::to_string(money);
  };
  if (!_isLoadingShown) OpenLoadingPanel();
}

void UIManager::OnDestroy() {
  if (CORE::UI == this) GameData::showMoneyText = nullptr;
  CORE::Unregister(CORE::UI, this);
}

void UIManager::OnApplicationQuit() { _isLoadingShown = false; }

void UIManager::BindReferences() {
  detail::ReferenceBinder bind(gameObject());
  UI_BIND(levelText);
  UI_BIND(moneyText);
  UI_BIND(levelEarnButtonText);
  UI_BIND(mainCanvas);
  UI_BIND(startOfferIcons);
  bind.Bind("moneyPack", moneyPackMoneys);  // the coins are the children of moneyPack
  UI_BIND(levelEndEnc);
  UI_BIND(fightWonTitle);
  UI_BIND(fightUIEnc);
  UI_BIND(bonusLevelButton);
  UI_BIND(uiCam);
  UI_BIND(fightCam);
  UI_BIND(confettiCamera);
  UI_BIND(confettiObject);
  UI_BIND(fightEndPanel);
  UI_BIND(buttonPlay);

  UI_BIND(panelMain);
  UI_BIND(panelGame);
  UI_BIND(panelSuccess);
  UI_BIND(panelFail);
  UI_BIND(fpsPanel);
  UI_BIND(panelLevelEndPopup);
  UI_BIND(panelDynamicClaim);
  UI_BIND(panelUpgradeContainer);
  UI_BIND(megaPackNoThanksButton);
  UI_BIND(panelLoading);
  UI_BIND(panelRevive);
  UI_BIND(panelShopOffer);
  UI_BIND(chestKeyPanel);
  UI_BIND(clubPanel);
  UI_BIND(fightPanel);
  UI_BIND(soundToggle);
  UI_BIND(vibrationToggle);
  UI_BIND(fpsToggle);
  UI_BIND(levelEndPopupNoThanks);
  UI_BIND(dynamicBarIndicators);
  UI_BIND(buttonDynamicClaim);
  UI_BIND(packOfferTitleText);
  UI_BIND(shopOfferTitleText);
  UI_BIND(offerPanelCloseText);
  UI_BIND(buttonLevelEarnGet);
  UI_BIND(buttonShop);
  UI_BIND(buttonSpinner);
  UI_BIND(buttonPetShop);
  UI_BIND(loadingProgressImage);
  UI_BIND(multiShotNoThanksButton);
  UI_BIND(reviveNoThanksButton);
  UI_BIND(shopOfferNoThanksButton);
  UI_BIND(levelFailTryAgain);
  UI_BIND(startPackPanel);
  UI_BIND(chestRoomPanel);
  UI_BIND(moneyPlace);
  UI_BIND(clubText);
  UI_BIND(panelBonusOffer);
  UI_BIND(panelBonusNoThanks);
  UI_BIND(rewardSpinObject);
  UI_BIND(rewardSpinNoThanks);
  UI_BIND(fightNoThanks);
  UI_BIND(moneyPack);
  UI_BIND(shopOfferGetButtonText);
  UI_BIND(startOfferPanel);
  UI_BIND(startOfferNoThanksButton);
  UI_BIND(startOfferTitleText);
  UI_BIND(startOfferNameText);
  UI_BIND(startOfferOldLevelText);
  UI_BIND(startOfferNewLevelText);
  UI_BIND(effectCam);
  UI_BIND(popUpEffect);
  UI_BIND(megaPackEffect);
  UI_BIND(singlePackEffect);
  UI_BIND(multiShotOfferPanel);

  if (bind.missing().empty()) return;
  std::string names;
  for (const std::string& name : bind.missing()) names += (names.empty() ? "" : ", ") + name;
  engine::LogWarn("UI_REFERENCES_MISSING",
                  "the scene has no UI object for: " + names + "; what uses them does nothing");
}

// --- loading screen ---

void UIManager::OpenLoadingPanel() {
  _isLoadingShown = true;
  Show(panelLoading);
  const auto scheduleClose = [this] {
    world().scheduler.Invoke(*this, "CloseLoadingPanel", kLoadingCloseDelay, [this] { CloseLoadingPanel(); });
  };
  engine::Image* bar = loadingProgressImage.get();
  if (bar == nullptr) {
    // No bar to watch: the screen still closes when the bar would have been full.
    world().scheduler.Invoke(*this, "CloseLoadingPanel", kLoadingFillSeconds + kLoadingCloseDelay,
                             [this] { CloseLoadingPanel(); });
    return;
  }
  world()
      .tweens
      .To<float>(
          *bar, [bar] { return bar->fillAmount; }, [bar](float f) { bar->fillAmount = f; }, 1.f, kLoadingFillSeconds)
      .SetEase(engine::Ease::InCirc)
      .OnComplete(scheduleClose);
}

void UIManager::CloseLoadingPanel() { Hide(panelLoading); }

bool UIManager::GetLoadingPanelStatus() const {
  const engine::GameObject* panel = panelLoading.get();
  return panel != nullptr && panel->activeSelf();
}

// --- scene start ---

void UIManager::Start() {
  GameData& data = Data();
  ShowStoredSwitches();
  if (engine::Label* text = moneyText.get()) text->text = std::to_string(data.Money());
  if (!data.Collectable_Pet_Status()) Hide(buttonPetShop);
  // The first level and the fight level keep the meta-game out of the way.
  const bool fightLevelDue = Store().GetInt(Keys::FightLevelEnable, Keys::FightLevelEnableDefault) == 1;
  if (data.LastLevel() == 0 || fightLevelDue) {
    for (const engine::ObjectRef* entry :
         {&panelUpgradeContainer, &buttonShop, &bonusLevelButton, &buttonSpinner, &buttonPetShop})
      Hide(*entry);
  }
  // The flag lives for this one load.
  if (fightLevelDue) {
    if (LevelManager* levels = CORE::LevelManager) levels->LoadFightLevel();
    Hide(panelUpgradeContainer);
    Hide(panelBonusOffer);
    world().scheduler.Invoke(*this, "ResetFightLevel", kResetFightLevelDelay, [this] { ResetFightLevel(); });
  }
  ColourCollectedKeys(Store().GetInt(Keys::ChestKeyCounter, Keys::ChestKeyCounterDefault));
}

void UIManager::ResetFightLevel() { Store().SetInt(Keys::FightLevelEnable, 0); }

void UIManager::ShowStoredSwitches() {
  const GameData& data = Data();
  const struct {
    const engine::Ref<engine::Toggle>* toggle;
    bool on;
  } switches[] = {{&vibrationToggle, data.Vibration()}, {&soundToggle, data.Sound()}, {&fpsToggle, data.FPS()}};
  for (const auto& entry : switches) {
    if (engine::Toggle* toggle = entry.toggle->get()) toggle->SetIsOnWithoutNotify(entry.on);
    SetSwitchLabel(*entry.toggle, entry.on);
  }
  SetShown(fpsPanel, data.FPS());
}

void UIManager::ColourCollectedKeys(int count) {
  engine::GameObject* strip = chestKeyPanel.get();
  if (strip == nullptr) return;
  // Child 0 is the strip's background, not a key.
  const int keyIcons = std::max(0, strip->transform().childCount() - 1);
  if (count < 0 || count > keyIcons)
    engine::LogWarn("CHEST_KEY_COUNT_BAD", "stored ChestKeyCounter " + std::to_string(count) + " is outside 0.." +
                                               std::to_string(keyIcons) + "; showing the nearest count");
  const int keys = std::clamp(count, 0, keyIcons);
  for (int i = 1; i <= keys; ++i)
    if (auto* icon = strip->transform().GetChild(i)->gameObject().GetComponent<engine::Image>())
      icon->color = kPlainWhite;
}

// --- switches ---

void UIManager::SetSwitchLabel(const engine::Ref<engine::Toggle>& toggle, bool on) {
  engine::Toggle* t = toggle.get();
  engine::Label* label = t != nullptr ? t->gameObject().GetComponentInChildren<engine::Label>(true) : nullptr;
  if (label != nullptr) label->text = on ? "On" : "Off";
}

void UIManager::ToggleSound(bool on) {
  SetSwitchLabel(soundToggle, on);
  Data().SetSound(on);
}

void UIManager::ToggleVibration(bool on) {
  SetSwitchLabel(vibrationToggle, on);
  Data().SetVibration(on);
}

void UIManager::ToggleFPS(bool on) {
  SetSwitchLabel(fpsToggle, on);
  Data().SetFPS(on);
  SetShown(fpsPanel, on);
}

void UIManager::ShowPondisPrivacy() {
  if (engine::AnalyticsSinks* analytics = Context().analytics) analytics->OpenPrivacySettings();
}

// --- the game flow ---

void UIManager::LevelStart() {
  Hide(panelMain);
  Show(panelGame);
  _runStartZ = PlayerTrackPosition().value_or(0.f);
}

void UIManager::Win() {
  engine::Sequences& sequences = world().sequences;
  sequences.Stop(_winCor);
  _winCor = sequences.Start(*this, engine::Steps()
                                       .Do([this] {
                                         Show(confettiCamera);
                                         Show(confettiObject);
                                         if (SFXManager* sfx = CORE::SFX) sfx->PlaySound(SFXManager::Sounds::Win);
                                       })
                                       .Wait(kLevelEndPanelDelay)
                                       .Do([this] {
                                         _isFail = false;
                                         Hide(panelGame);
                                         ChestRoomOrPopup();
                                       }));
}

void UIManager::Fail() {
  engine::Sequences& sequences = world().sequences;
  sequences.Stop(_failCor);
  _failCor = sequences.Start(*this, engine::Steps().Wait(kLevelEndPanelDelay).Do([this] {
    Hide(panelGame);
    _isFail = true;
    ChestRoomOrPopup();
  }));
}

void UIManager::ChestRoomOrPopup() {
  // A chest earned in this level opens even when the level failed.
  if (Store().GetInt(Keys::IsChestAvailable, Keys::IsChestAvailableDefault) == 1) {
    Show(chestRoomPanel);
    Store().SetInt(Keys::IsChestAvailable, 0);
    return;
  }
  OpenLevelEndPopup();
}

void UIManager::SetPanelsAfterChestRoom() {
  if (_isFail)
    Fail();
  else
    Win();
}

void UIManager::ResetGame() {
  // A failed level still pays its base earnings when the player retries.
  if (_earningsPaid) return;
  _earningsPaid = true;
  GameData& data = Data();
  data.AddMoney(BaseEarnings());
  data.SaveMoney();
  world().RequestReload();
}

// --- revive panel ---

void UIManager::OpenRevivePanel() {
  PopIn(world().tweens, panelRevive, kRevivePopSeconds, kRevivePopDelay);
  NoThanksButton(reviveNoThanksButton.get(), kReviveNoThanksScale, engine::Ease::Linear);
}

// The answer may come after a reload; a dead UI manager ignores it.
void UIManager::GetReviveButton() { detail::AskForAdvert(*this, &UIManager::SetReviveState, "revive"); }

void UIManager::SetReviveState(int val) {
  if (val != 1) {
    CloseRevivePanel();
    return;
  }
  const auto revive = [] {
    if (PlayerController* player = PlayerController::Instance) player->RevivePlayer();
  };
  if (engine::GameObject* panel = panelRevive.get()) {
    engine::Tweens& tweens = world().tweens;
    tweens.Kill(*panel);
    tweens.Scale(*panel, 0.f, kRevivePopSeconds)
        .SetDelay(kReviveCloseDelay)
        .SetEase(engine::Ease::Linear)
        .OnComplete(revive);
  } else {
    revive();
  }
  if (engine::AnalyticsSinks* analytics = Context().analytics)
    analytics->Custom("RW_Revive_LevelEnd", Data().LastLevel() + 1);
}

void UIManager::CloseRevivePanel() {
  Hide(panelRevive);
  // The revive is only offered at the finish: declining it wins the level.
  if (LevelManager* levels = CORE::LevelManager) levels->FinishGame();
}

// --- shared pieces ---

void UIManager::NoThanksButton(engine::GameObject* activeButton, float scaleFactor, engine::Ease selectedEase) {
  if (activeButton == nullptr) return;
  engine::Tweens& tweens = world().tweens;
  tweens.Kill(*activeButton);
  activeButton->SetActive(true);
  activeButton->transform().SetLocalScale(glm::vec3(0.f));
  tweens.Scale(*activeButton, scaleFactor, kNoThanksGrowSeconds)
      .SetEase(selectedEase)
      .SetDelay(static_cast<float>(Data().NoThanksWaitTime()));
}

void UIManager::SetCollectableItemStatus(ItemType itemType, std::int32_t itemID) {
  collectedItemType = itemType;
  collectedItemID = itemID;
  isCollectablePanel = true;
}

glm::vec3 UIManager::GetMoneyPos() const {
  const engine::Camera* camera = MainCamera(scene());
  const engine::GameObject* place = moneyPlace.get();
  const engine::UIRect* rect = place != nullptr ? place->GetComponent<engine::UIRect>() : nullptr;
  if (camera == nullptr || rect == nullptr) {
    engine::LogWarn("UI_MONEY_POS_UNKNOWN", camera == nullptr
                                                ? "no active camera tagged MainCamera; coins fly to the origin"
                                                : "moneyPlace has no UIRect; coins fly to the origin");
    return glm::vec3(0.f);
  }
  const engine::Input& input = world().input;
  const glm::vec2 screenSize(static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight()));
  // uiCam draws the canvases over the screen, so a point of the interface is its own pixel,
  // on the screen plane (depth 0).
  glm::vec3 screenPoint(rect->screenBox().center(), 0.f);
  screenPoint += kMoneyPosDepth * camera->transform().forward();
  return engine::ScreenToWorldPoint(*camera, screenPoint, screenSize);
}

}  // namespace Kavrin::Core
