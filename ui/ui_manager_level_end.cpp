// UIManager at the level end: the popup, the success and fail panels, the claim panel with its
// needle, the plain and the multiplied claim, the coin count-up and the chest-key strip.
#include "ui/ui_manager.h"

#include "ads_analytics/sdk.h"
#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/level_rules.h"
#include "core/saturating.h"
#include "core/services/haptic_manager.h"
#include "core/settings_keys.h"
#include "player/player_controller.h"
#include "ui/claim_multiplier_table.h"
#include "ui/detail/ui_steps.h"
#include "ui/dynamic_bar_needle.h"
#include "ui/level_progress.h"

#include "engine/core/log.h"
#include "engine/services/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "engine/world/world.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace Kavrin::Core {
namespace {

using detail::Data;
using detail::Hide;
using detail::PopIn;
using detail::Show;
using detail::Store;
using Scripts::Main::PlayerController;

// Popup.
constexpr float kFailPanelPopSeconds = 0.15f;
constexpr float kPopupPopSeconds = 0.2f;
constexpr float kPopupNoThanksScale = 1.f;
// The popup's amount counts up from 0 while it grows in.
constexpr const char* kPopupAmountName = "popupAmount";
constexpr float kPopupCountSeconds = 0.6f;
// The popup's heading shows after a win; after a fail the fail card's own title says it.
constexpr const char* kPopupHeadingName = "popupHeading";
// The fail card's part about the run and its retry, hidden while the popup is its card.
constexpr const char* kFailResultName = "panelFailCard/panelFailResult";
constexpr const char* kFailProgressTextName = "panelFailCard/panelFailResult/panelFailProgressText";
constexpr const char* kFailProgressFillName = "panelFailCard/panelFailResult/panelFailProgressFill";
constexpr float kPercent = 100.f;
// Closing it: the popup shrinks, and the result panel grows in a moment later.
constexpr float kPopupCloseSeconds = 0.2f;
constexpr float kResultPanelDelay = 0.5f;
constexpr float kResultPanelPopSeconds = 0.2f;
// Claim panel.
constexpr int kClaimPanelMoneyFactor = 3;  // "ClaimPanelMoney": the best the needle pays
constexpr float kNeedleReadWait = 0.001f;  // in effect: every frame
constexpr float kEarnGetScale = 1.f;
constexpr float kClaimPunchPower = 0.25f;
constexpr float kClaimPunchSeconds = 0.15f;
constexpr float kRestoreButtonDelay = 0.1f;
constexpr float kRestoreButtonSeconds = 0.5f;
constexpr const char* kClaimEventPrefix = "RW_ClaimX";
constexpr const char* kClaimCompletedSuffix = "_completed";
constexpr const char* kPlainClaimSource = "claim_x1";
constexpr const char* kMultipliedClaimSource = "claim_x3_reward";
constexpr const char* kMoneyCurrency = "money";
// Money pack: the coins burst out, the counter counts up, the coins fly to it.
constexpr float kCoinBurstRadius = 120.f;
constexpr float kCoinBurstSeconds = 0.2f;
constexpr float kCoinBurstGap = 0.02f;
constexpr float kMoneyTextPunchPower = 0.75f;
constexpr float kMoneyTextPunchSeconds = 1.f;
constexpr float kCountUpSeconds = 1.25f;
constexpr float kCoinFlySeconds = 0.2f;
constexpr float kCoinDestroyDelay = 0.2f;
constexpr float kCoinFlyGap = 0.1f;
constexpr float kAfterCountUp = 1.5f;
constexpr float kBeforeReload = 0.2f;
// Chest-key strip.
constexpr float kKeyFadeInSeconds = 0.5f;
constexpr float kKeyPunchPower = 0.5f;
constexpr float kKeyPunchSeconds = 0.5f;
constexpr float kKeyShownSeconds = 1.5f;
constexpr float kKeyFadeOutSeconds = 1.f;
constexpr int kKeysPerChest = 3;

void SetInteractable(const engine::ObjectRef& object, bool interactable) {
  if (engine::GameObject* o = object.get())
    if (auto* button = o->GetComponent<engine::Button>()) button->interactable = interactable;
}

engine::UIRect* RectOf(const engine::ObjectRef& object) {
  engine::GameObject* o = object.get();
  return o != nullptr ? o->GetComponent<engine::UIRect>() : nullptr;
}

// Moves the rect to `anchored` (its anchoredPosition) over `seconds`.
void MoveRectTo(engine::Tweens& tweens, engine::UIRect& rect, glm::vec2 anchored, float seconds) {
  tweens.To<glm::vec2>(
      rect, [&rect] { return rect.anchoredPosition; }, [&rect](glm::vec2 p) { rect.anchoredPosition = p; }, anchored,
      seconds);
}

// A point on the unit sphere, from the world's seeded generator.
glm::vec3 OnUnitSphere(engine::Random& random) {
  for (;;) {
    const glm::vec3 p{random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
    const float length = glm::length(p);
    if (length > 1e-3f && length <= 1.f) return p / length;
  }
}

void Transaction(int amount, int balanceBefore, const char* source) {
  if (engine::AnalyticsSinks* analytics = Context().analytics)
    analytics->Transaction(kMoneyCurrency, Data().LastLevel() + 1, amount, balanceBefore, source);
}

// Scene set-up names the popup's amount label; a popup without one just shows no figure.
void CountUpPopupAmount(engine::Tweens& tweens, engine::GameObject* popup, int earnings) {
  if (popup == nullptr) return;
  engine::Transform* child = popup->transform().Find(kPopupAmountName);
  engine::Label* amount = child != nullptr ? child->gameObject().GetComponent<engine::Label>() : nullptr;
  if (amount == nullptr) return;
  amount->text = "0";
  tweens.Kill(child->gameObject());
  tweens
      .Value<float>(child->gameObject(), 0.f, 1.f, kPopupCountSeconds,
                    [amount, earnings](float progress) {
                      amount->text = std::to_string(std::lround(static_cast<float>(earnings) * progress));
                    })
      .SetEase(engine::Ease::OutQuad);
}

engine::GameObject* ChildNamed(const engine::ObjectRef& parent, const char* name) {
  engine::GameObject* p = parent.get();
  engine::Transform* child = p != nullptr ? p->transform().Find(name) : nullptr;
  return child != nullptr ? &child->gameObject() : nullptr;
}

void SetChildShown(const engine::ObjectRef& parent, const char* name, bool shown) {
  if (engine::GameObject* child = ChildNamed(parent, name)) child->SetActive(shown);
}

void CustomEvent(const std::string& name) {
  if (engine::AnalyticsSinks* analytics = Context().analytics) analytics->Custom(name, Data().LastLevel() + 1);
}

}  // namespace

int UIManager::BaseEarnings() const {
  const PlayerController* player = PlayerController::Instance;
  // Held inside int: the money picked up can be anything up to its limit.
  return ClampToInt(static_cast<long long>(player != nullptr ? player->gainMoneyContainer : 0) +
                    detail::kLevelBaseReward);
}

// --- the popup ---

void UIManager::OpenLevelEndPopup() {
  engine::Tweens& tweens = world().tweens;
  // One thing at a time: the popup's earnings, not the fail card's retry behind them.
  SetChildShown(panelLevelEndPopup, kPopupHeadingName, !_isFail);
  SetChildShown(panelFail, kFailResultName, false);
  // After a fail the fail panel is the popup's card.
  if (_isFail) {
    PopIn(tweens, panelFail, kFailPanelPopSeconds);
    if (engine::GameObject* popup = panelLevelEndPopup.get())
      if (auto* image = popup->GetComponent<engine::Image>()) image->SetEnabled(false);
  }
  PopIn(tweens, panelLevelEndPopup, kPopupPopSeconds);
  NoThanksButton(_isFail ? levelFailTryAgain.get() : levelEndPopupNoThanks.get(), kPopupNoThanksScale,
                 engine::Ease::Linear);
  Show(effectCam);
  Show(popUpEffect);
  CountUpPopupAmount(tweens, panelLevelEndPopup.get(), BaseEarnings());
}

void UIManager::CloseLevelEndPopup() {
  if (_isPopupClosed) return;
  _isPopupClosed = true;
  engine::Tweens& tweens = world().tweens;
  // It stays active, at scale 0.
  if (engine::GameObject* popup = panelLevelEndPopup.get()) {
    tweens.Kill(*popup);
    tweens.Scale(*popup, 0.f, kPopupCloseSeconds).SetEase(engine::Ease::Linear);
  }
  // After a fail the fail panel's retry is the way on, with how far the run got.
  const bool won = !_isFail;
  if (_isFail) ShowFailResult();
  PopIn(tweens, _isFail ? panelFail : panelSuccess, kResultPanelPopSeconds, kResultPanelDelay)
      .OnComplete([self = engine::Ref<UIManager>(this), won] {
        if (UIManager* ui = self.get(); ui != nullptr && won) ui->DynamicBarStartAction();
      });
}

void UIManager::ShowFailResult() {
  SetChildShown(panelFail, kFailResultName, true);
  const std::optional<float> progress = LevelProgress(scene(), _runStartZ);
  const int percent = static_cast<int>(std::floor(progress.value_or(0.f) * kPercent));
  if (engine::GameObject* text = ChildNamed(panelFail, kFailProgressTextName))
    if (auto* label = text->GetComponent<engine::Label>())
      label->text = progress ? "You got " + std::to_string(percent) + "% of the way" : "So close!";
  if (engine::GameObject* fill = ChildNamed(panelFail, kFailProgressFillName)) {
    if (auto* image = fill->GetComponent<engine::Image>()) image->fillAmount = progress.value_or(0.f);
    fill->SetActive(progress.has_value());
  }
}

// --- the claim panel ---

void UIManager::DynamicBarStartAction() {
  const int base = BaseEarnings();
  Store().SetInt(Keys::ClaimPanelMoney, ClampToInt(static_cast<long long>(kClaimPanelMoneyFactor) * base));
  Store().SetInt(Keys::DynamicClaimActivated, 0);
  Show(panelDynamicClaim);
  world().sequences.Stop(_levelEndCor);
  _levelEndCor = world().sequences.Start(*this, DynamicBar());
  if (engine::Label* text = levelEarnButtonText.get()) text->text = std::to_string(base);
  // The advert claim is usable at once, the plain one only later.
  NoThanksButton(buttonLevelEarnGet.get(), kEarnGetScale, engine::Ease::OutBack);
}

engine::Steps UIManager::DynamicBar() {
  return engine::Steps()
      .Do([this, first = true]() mutable {
        if (first) _collectedGetMultiplier = ClaimMultiplierTable::kStartMultiplier;
        first = false;
        if (const engine::GameObject* needle = dynamicBarIndicators.get())
          _collectedGetMultiplier = ClaimMultiplierTable::MultiplierAt(needle->transform().localEulerAngles().z);
        if (Scripts::Main::EnemyNumberController* enc = levelEndEnc.get()) {
          enc->myValue() = ClaimMultiplierTable::Payment(_collectedGetMultiplier, BaseEarnings());
          enc->SetMeshNumber();
        }
      })
      .Wait(kNeedleReadWait)
      .Loop();
}

void UIManager::DynamicClaimButton() {
  MoveMoneyPackTo(buttonDynamicClaim);
  // The needle stops where it is, and the claim takes the band it stands over there: a
  // finger's tap lands after the needle's update in a frame, so the reading sequence last saw
  // it a frame earlier, a band away on a slow phone.
  if (engine::GameObject* needle = dynamicBarIndicators.get()) {
    if (auto* swing = needle->GetComponent<DynamicBarNeedle>()) swing->SetEnabled(false);
    _collectedGetMultiplier = ClaimMultiplierTable::MultiplierAt(needle->transform().localEulerAngles().z);
    if (Scripts::Main::EnemyNumberController* enc = levelEndEnc.get()) {
      enc->myValue() = ClaimMultiplierTable::Payment(_collectedGetMultiplier, BaseEarnings());
      enc->SetMeshNumber();
    }
  }
  // No SDK is like no advert: no answer, and the plain claim is the way on.
  if (SDK* sdk = CORE::SDK) {
    sdk->ShowAds([self = engine::Ref<UIManager>(this)](int val) {
      if (UIManager* ui = self.get()) ui->DynamicClaimCallback(val);
    });
  } else {
    engine::LogWarn("UI_NO_ADVERT_SERVICE",
                    "the multiplied claim asked for an advert but the scene has no SDK; "
                    "the plain claim is the way on");
  }
  SetInteractable(buttonDynamicClaim, false);
  PunchUIElement(buttonDynamicClaim.get(), kClaimPunchPower, kClaimPunchSeconds, 1, 1.f);
  // The multiplier stays the one shown at the tap.
  CustomEvent(kClaimEventPrefix + ClaimMultiplierTable::OneDecimal(_collectedGetMultiplier));
  world().sequences.Stop(_levelEndCor);
}

void UIManager::DynamicClaimCallback(int val) {
  // Paid once: after a plain claim (or a retry) a late answer neither pays nor gives the
  // buttons back.
  if (_earningsPaid) return;
  engine::Tweens& tweens = world().tweens;
  if (val != 1) {
    // The needle stays frozen: a second try pays the same multiplier.
    for (const engine::ObjectRef* button : {&buttonDynamicClaim, &buttonLevelEarnGet}) {
      if (engine::GameObject* b = button->get()) {
        tweens.Scale(*b, 1.f, kRestoreButtonSeconds).SetDelay(kRestoreButtonDelay).SetEase(engine::Ease::OutBack);
        SetInteractable(*button, true);
      }
    }
    return;
  }
  _earningsPaid = true;
  Store().SetInt(Keys::DynamicClaimActivated, 1);
  MoveMoneyPackTo(buttonDynamicClaim);
  const int balanceBefore = Data().Money();
  MoneyPackAnimationSystem(true);
  SetInteractable(buttonDynamicClaim, false);
  SetInteractable(buttonLevelEarnGet, false);
  if (engine::GameObject* earnGet = buttonLevelEarnGet.get()) tweens.Kill(*earnGet);  // it must not grow in later
  const std::string multiplier = ClaimMultiplierTable::OneDecimal(_collectedGetMultiplier);
  CustomEvent(kClaimEventPrefix + multiplier + kClaimCompletedSuffix);
  Transaction(ClaimPayment(true), balanceBefore, kMultipliedClaimSource);
}

void UIManager::GetLevelEndEarn() {
  if (_earningsPaid) return;
  _earningsPaid = true;
  // The needle keeps moving until the reload.
  SetInteractable(buttonDynamicClaim, false);
  SetInteractable(buttonLevelEarnGet, false);
  MoveMoneyPackTo(buttonLevelEarnGet);
  const int balanceBefore = Data().Money();
  MoneyPackAnimationSystem(false);
  if (HapticManager* haptics = CORE::Haptics) haptics->Vibrate(engine::HapticPreset::RigidImpact);
  Transaction(ClaimPayment(false), balanceBefore, kPlainClaimSource);
}

int UIManager::ClaimPayment(bool isDynamic) const {
  const int base = BaseEarnings();
  return isDynamic ? ClaimMultiplierTable::Payment(_collectedGetMultiplier, base) : base;
}

void UIManager::MoveMoneyPackTo(const engine::ObjectRef& button) {
  engine::UIRect* pack = RectOf(moneyPack);
  const engine::UIRect* from = RectOf(button);
  if (pack != nullptr && from != nullptr) pack->anchoredPosition = pack->AnchoredPositionFor(from->canvasPivot());
}

void UIManager::PunchUIElement(engine::GameObject* givenUI, float punchPower, float duration, int vibrato,
                               float elasticity) {
  if (givenUI == nullptr) return;
  engine::Tweens& tweens = world().tweens;
  tweens.Kill(*givenUI);
  givenUI->transform().SetLocalScale(glm::vec3(1.f));
  tweens.PunchScale(*givenUI, glm::vec3(punchPower), duration, vibrato, elasticity);
}

// --- the money pack ---

void UIManager::MoneyPackAnimationSystem(bool isDynamic) {
  const bool coins = Data().MoneyPack_Animation();
  engine::Steps steps;
  // The coins burst out of the pack, one after another.
  if (coins) {
    steps.Do([this] { Show(moneyPack); });
    for (const engine::ObjectRef& coin : moneyPackMoneys) {
      steps
          .Do([this, coin] {
            if (engine::UIRect* rect = RectOf(coin)) {
              const glm::vec3 point = OnUnitSphere(world().random) * kCoinBurstRadius;
              MoveRectTo(world().tweens, *rect, glm::vec2(point), kCoinBurstSeconds);
            }
          })
          .Wait(kCoinBurstGap);
    }
  }
  // The counter counts up; the money itself is added when the count ends.
  steps.Do([this, isDynamic] {
    const int start = Data().Money();
    const int payment = ClaimPayment(isDynamic);
    engine::Label* text = moneyText.get();
    engine::GameObject* counter = text != nullptr ? &text->gameObject() : nullptr;
    PunchUIElement(counter, kMoneyTextPunchPower, kMoneyTextPunchSeconds, 1, 1.f);
    world()
        .tweens
        .Value<float>(*this, 0.f, 1.f, kCountUpSeconds,
                      [this, start, payment](float progress) {
                        const auto shown = static_cast<std::int64_t>(
                            std::llround(static_cast<double>(start) + static_cast<double>(payment) * progress));
                        if (engine::Label* text = moneyText.get()) text->text = std::to_string(shown);
                      })
        .OnComplete([self = engine::Ref<UIManager>(this), isDynamic] {
          UIManager* ui = self.get();
          if (ui == nullptr) return;
          GameData& data = Data();
          data.AddMoney(ui->ClaimPayment(isDynamic));
          data.SaveMoney();
        });
  });
  // Then they fly to the counter.
  if (coins) {
    for (const engine::ObjectRef& coin : moneyPackMoneys) {
      steps
          .Do([this, coin] {
            engine::UIRect* rect = RectOf(coin);
            const engine::UIRect* place = RectOf(moneyPlace);
            if (rect == nullptr) return;
            if (place != nullptr)
              MoveRectTo(world().tweens, *rect, rect->AnchoredPositionFor(place->canvasPivot()), kCoinFlySeconds);
            scene().Destroy(rect->gameObject(), kCoinFlySeconds + kCoinDestroyDelay);
          })
          .Wait(kCoinFlyGap);
    }
  }
  // The count has ended by now.
  steps.Wait(kAfterCountUp)
      .Do([this] {
        GameData& data = Data();
        // LastLevel already counts the level just won.
        if (data.Fight_Offer_Status() && MatchesLevelRate(data.Fight_Offer_Rate(), data.LastLevel())) {
          Hide(panelDynamicClaim);
          ShowFightLevelOffer();
          world().sequences.Stop(_moneyPackCor);
        }
      })
      .Wait(kBeforeReload)
      .Do([this] { world().RequestReload(); });
  world().sequences.Stop(_moneyPackCor);
  _moneyPackCor = world().sequences.Start(*this, std::move(steps));
}

// --- the chest-key strip ---

void UIManager::GiveKey() {
  const int count = Store().GetInt(Keys::ChestKeyCounter, Keys::ChestKeyCounterDefault) + 1;
  engine::GameObject* strip = chestKeyPanel.get();
  auto* group = strip != nullptr ? strip->GetComponent<engine::CanvasGroup>() : nullptr;
  // 4, first: the count is stored with the key itself ("KeyStatus" is written at the
  // pick-up), so quitting while the strip still shows cannot lose the key.
  int keys = count;
  if (keys >= kKeysPerChest) {
    keys = 0;
    Store().SetInt(Keys::IsChestAvailable, 1);
  }
  Store().SetInt(Keys::ChestKeyCounter, keys);
  if (group == nullptr) {
    engine::LogWarn("UI_KEY_STRIP_MISSING", "no chestKeyPanel with a CanvasGroup; the key is counted unseen");
    return;
  }
  strip->SetActive(true);
  engine::Tweens& tweens = world().tweens;
  const auto fade = [group](engine::Tweens& t, float to, float seconds) {
    return t.To<float>(
        *group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, seconds);
  };
  fade(tweens, 1.f, kKeyFadeInSeconds).OnComplete([self = engine::Ref<UIManager>(this), count, fade] {
    UIManager* ui = self.get();
    if (ui == nullptr) return;
    ui->ColourCollectedKeys(count);
    engine::Tweens& t = ui->world().tweens;
    if (engine::GameObject* s = ui->chestKeyPanel.get(); s != nullptr && count < s->transform().childCount())
      t.PunchScale(s->transform().GetChild(count)->gameObject(), glm::vec3(kKeyPunchPower), kKeyPunchSeconds, 1, 1.f);
    fade(t, 0.f, kKeyFadeOutSeconds).SetDelay(kKeyShownSeconds);
  });
}

}  // namespace Kavrin::Core
