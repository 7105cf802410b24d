// PlayerController's level end: when the run is over on the player's side and what the level
// manager is told — GameOver before the finish line; past it the shop offer, the revive offer
// (once per level, on every Revive_Shown_Rate-th level) or FinishGame — the club gates of the
// combo finish, the revive itself, the offer packs, and the money conversion that ends the
// bonus level and a won fight (a hop, then 50 coins that fly to the money counter).
// Leaves out what a won or lost level means for progress and panels (the level manager and
// the UI decide), the stop and the collapse themselves (the special moves), and the fight
// opponent's steering (the fire loop's file).
#include "player/player_controller.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/level_manager.h"
#include "core/level_rules.h"
#include "core/remote_params.h"
#include "core/services/haptic_manager.h"
#include "core/settings_keys.h"
#include "level_objects/finish/block_handler.h"
#include "level_objects/finish/combo_block_handler.h"
#include "level_objects/finish/finish_system_controller.h"
#include "level_objects/finish/gate_handler.h"
#include "level_objects/gates/multiplier_gate_controller.h"
#include "player/animator.h"
#include "player/feedback_sequence.h"
#include "player/movement/player_movement_controller.h"
#include "ui/ui_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "engine/ui/label.h"
#include "engine/world/world.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Kavrin::Scripts::Main {
namespace {

using Core::CORE;

constexpr float kThrownBack = -5.f;  // a closed club gate throws the player back

// Revive: pushed back down the track, then a storm of shots that each carry 3 less.
constexpr float kRevivePushBackSpeed = -550.f;
constexpr float kRevivePushBackSeconds = 1.f;
constexpr float kReviveFireRate = 0.05f;
constexpr int kReviveBulletBonus = 3;

// Offer packs, by the id the offer items pass.
constexpr int kPackBulletValue = 0;
constexpr int kPackStartValue = 1;

// The winner's hop.
constexpr float kHopTopY = 4.f;
constexpr float kHopUpDelay = 0.7f;
constexpr float kHopUpSeconds = 0.3f;
constexpr float kHopLandY = 1.f;
constexpr float kHopDownDelay = 1.2f;
constexpr float kHopDownSeconds = 0.1f;

// The coin sequence.
constexpr float kPercent = 100.f;
constexpr int kBonusCoins = 50;
constexpr float kCoinSpawnGap = 0.001f;  // in effect one coin a frame
constexpr int kBonusCoinLayer = 18;      // collides with the track, so the coins land
constexpr float kCoinSpread = 5.f;       // random part of the push, either way
constexpr float kCoinLift = 7.f;         // upward part of the push
constexpr float kCoinPushScale = 35.f;
constexpr float kCoinLandSeconds = 1.f;
constexpr float kCoinFellBelowY = -0.3f;  // a coin this low fell off the track: not paid
constexpr float kCoinFlightSeconds = 0.5f;
constexpr float kCoinFlyGap = 0.05f;
constexpr float kAfterCoinsSeconds = 0.6f;
constexpr float kBeforeEndScreenSeconds = 1.f;
constexpr int kFightWonScreen = 1;

const glm::quat kUnrotated{1.f, 0.f, 0.f, 0.f};

void Vibrate(const PlayerController& player, engine::HapticPreset preset) {
  if (player.isFakePlayer || CORE::Haptics == nullptr) return;
  CORE::Haptics->Vibrate(preset);
}

engine::SettingsStore* Store() { return Core::Context().store; }

void TellLevelManagerGameOver() {
  if (CORE::LevelManager != nullptr) CORE::LevelManager->GameOver();
}
void TellLevelManagerFinishGame() {
  if (CORE::LevelManager != nullptr) CORE::LevelManager->FinishGame();
}

// Rounded to the nearest integer, halves to even, held inside the 32-bit range.
int RoundHalfEven(float value) {
  const double rounded = std::nearbyint(static_cast<double>(value));
  if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<int>(rounded);
}

// The furthest combo piece reached (`reached` is its pass trigger) becomes the stored best when
// it is further than the best so far, and the high-score marker moves there.
void RecordBestBlock(const engine::GameObject& reached) {
  const auto* piece = reached.GetComponentInParent<SCRIPTS::MAIN::ComboBlockHandler>();
  if (piece == nullptr || piece->transform().childCount() == 0) return;
  auto* block = piece->transform().GetChild(0)->gameObject().GetComponent<SCRIPTS::MAIN::BlockHandler>();
  engine::SettingsStore* store = Store();
  if (block == nullptr || store == nullptr) return;
  const std::string key(Core::Keys::HighScoreTableBlock);
  if (block->blockIndex <= store->GetInt(key, Core::Keys::HighScoreTableBlockDefault)) return;
  store->SetInt(key, block->blockIndex);
  block->SetTAble();
}

glm::vec3 InsideUnitSphere(engine::Random& random) {
  for (;;) {
    const glm::vec3 p{random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

}  // namespace

// --- the end of a run ---

bool PlayerController::ReviveRuleHolds() const {
  const Core::GameData* data = CORE::Data;
  return data != nullptr && Core::MatchesLevelRate(data->Revive_Shown_Rate(), data->LastLevel() + 1);
}

void PlayerController::CollideFinishGate(float gateval, MultiplierGateController* gate) {
  // Only a gate value strictly above the player's stops the run.
  if (gateval > static_cast<float>(myValue)) {
    if (player != nullptr) player->speed *= kThrownBack;
    LevelEndFeedback();
    return;
  }
  // Through: the club is announced and remembered for the next levels' finishes. Only a club
  // gate of the finish makes a member: a finish gate standing on the track is a toll, and
  // through one the player once joined the first club (the next levels' money and finishes).
  if (gate == nullptr) return;
  gate->SlideDown();
  auto* finish = gate->gameObject().GetComponentInParent<SCRIPTS::MAIN::FinishSystemController>();
  if (finish == nullptr) return;
  finish->PlayParticle();
  if (engine::SettingsStore* store = Store()) {
    store->SetInt(std::string(Core::Keys::LastCheckPointIndex), gate->checkPointIndex);
    store->SetInt(std::string(Core::Keys::LastGateValueIndex), gate->gateValueIndex + 1);
  }
}

void PlayerController::LevelEndFeedback() {
  // A run ends once: a block met while braking after the value ran out would otherwise win the
  // level under the open revive panel. Only a revive starts the run again.
  if (runEnded_) return;
  runEnded_ = true;
  StopChar();
  if (feedbackPlayer != nullptr) feedbackPlayer->PlayFeedbacks();
  DropPlayer();
  SetSteering(false);
  if (finishCamera != nullptr) finishCamera->SetActive(true);
  // The opponent's run ending ends no level: the player still runs for the fight finish.
  if (isFakePlayer) {
    world().sequences.Stop(_fakeCor);
    return;
  }
  // Before the finish line the level is lost.
  if (!isInFinish) {
    TellLevelManagerGameOver();
    return;
  }
  if (engine::GameObject* reached = lastMultiplier.get()) RecordBestBlock(*reached);
  EndRunInFinish();
}

void PlayerController::EndRunInFinish() {
  Core::UIManager* ui = CORE::UI;
  // A run that ends below zero is lost even past the line: it may be revived, never won.
  const bool inDebt = myValue < 0;
  // A shop item picked up on the track is offered first; that panel carries the flow on.
  if (ui != nullptr && ui->isCollectablePanel && !inDebt) {
    if (ui->OpenShopOfferPanel()) return;
  } else if (ui != nullptr && !_isReviveShown && ReviveRuleHolds()) {
    // Once per level; the panel's answer revives or ends the level.
    ui->OpenRevivePanel();
    _isReviveShown = true;
    return;
  }
  if (inDebt)
    TellLevelManagerGameOver();
  else
    TellLevelManagerFinishGame();
}

void PlayerController::LevelFailFeedback() {
  if (runEnded_) return;
  runEnded_ = true;
  // No feedback, no collapse, no best block and no shop offer for a fall.
  StopChar();
  SetSteering(false);
  if (finishCamera != nullptr) finishCamera->SetActive(true);
  if (isFakePlayer) {
    world().sequences.Stop(_fakeCor);
    return;
  }
  if (!isInFinish) {
    TellLevelManagerGameOver();
    return;
  }
  if (Core::UIManager* ui = CORE::UI; ui != nullptr && !_isReviveShown && ReviveRuleHolds()) {
    ui->OpenRevivePanel();
    _isReviveShown = true;
    return;
  }
  // (A value below zero has ended the run before any fall could.)
  if (myValue < 0)
    TellLevelManagerGameOver();
  else
    TellLevelManagerFinishGame();
}

void PlayerController::RevivePlayer() {
  runEnded_ = false;
  engine::Ref<PlayerController> self(this);
  TweenSpeed(kRevivePushBackSpeed, kRevivePushBackSeconds).OnComplete([self] {
    PlayerController* p = self.get();
    if (p != nullptr && p->player != nullptr)
      p->player->speed = static_cast<float>(Core::Remote::Read(Core::Remote::Level_End_Speed));
  });
  // A value that went below zero comes back to nothing: the revived run can end in a win
  // (one still below zero could only be lost, the advert wasted). _isFailed stays set.
  if (myValue < 0) myValue = 0;
  SetMeshNumber();
  // A closed door that stopped the run opens: its stage is what the revive buys.
  if (SCRIPTS::MAIN::GateHandler* door = closedDoor_.get()) door->OpenGate();
  closedDoor_ = {};
  // Shots made from now on carry 3 less, so the player's own keep their value.
  fireRate = kReviveFireRate;
  isUsedRevive = true;
  myBulletValue += kReviveBulletBonus;
  SetSteering(true);
  // A fresh loop in place of any still running; the pet stays as it was. Past the line of a
  // gate-stage finish nothing is shot.
  engine::SequenceHandle running = _fireCor;
  world().sequences.Stop(running);
  if (MayShootHere()) StartFireLoop();
  for (Animator* animator : gameObject().GetComponentsInChildren<Animator>(true)) {
    animator->SetInteger("randomN", 0);
    animator->CrossFadeInFixedTime("sprint", 0.f);
  }
  if (finishCamera != nullptr) finishCamera->SetActive(false);
}

void PlayerController::PackOffer(int id, int amount) {
  if (id == kPackStartValue) {
    myValue = amount;
    SetMeshNumber();
    _isOfferPackUsed = true;  // the start-count upgrade leaves the value alone from now on
  } else if (id == kPackBulletValue) {
    myBulletValue += amount;
    _isOfferPackUsed = true;
  }
  if (Core::UIManager* ui = CORE::UI)
    if (engine::GameObject* button = ui->bonusLevelButton.get()) button->SetActive(false);
}

// --- bonus level and won fight ---

engine::TweenHandle PlayerController::Hop() {
  engine::Tweens& tweens = world().tweens;
  tweens.MoveY(transform(), kHopTopY, kHopUpSeconds).SetDelay(kHopUpDelay);
  return tweens.MoveY(transform(), kHopLandY, kHopDownSeconds).SetDelay(kHopDownDelay);
}

void PlayerController::BonusLevelConvertMoney() {
  const float percent = static_cast<float>(Core::Remote::Read(Core::Remote::BonusLevel_Given_Percent));
  const float givenMoney = percent / kPercent * static_cast<float>(myValue);
  engine::Ref<PlayerController> self(this);
  Hop().OnComplete([self, givenMoney] {
    PlayerController* p = self.get();
    if (p == nullptr) return;
    Vibrate(*p, engine::HapticPreset::HeavyImpact);
    if (!p->bonusConvertMoneyPrefab.empty())
      p->scene().Instantiate(p->bonusConvertMoneyPrefab, p->transform().position(), kUnrotated);
    if (engine::Transform* b = p->body()) b->gameObject().SetActive(false);
    p->bonusEndMoney_ = p->world().sequences.Start(*p, p->SpawnBonusEndMoney(RoundHalfEven(givenMoney)));
  });
}

engine::Steps PlayerController::SpawnBonusEndMoney(int targetValue) {
  // Null entries: a coin that could not be made (it is paid without flying) or has died.
  auto coins = std::make_shared<std::vector<engine::ObjectRef>>();
  auto unmadeCoins = std::make_shared<std::vector<bool>>();
  engine::Steps steps;
  // The coins burst out of the player, one a frame.
  for (int i = 0; i < kBonusCoins; ++i)
    steps
        .Do([this, coins, unmadeCoins] {
          engine::GameObject* coin =
              moneyPrefab.empty() ? nullptr : scene().Instantiate(moneyPrefab, transform().position(), kUnrotated);
          coins->emplace_back(coin);
          unmadeCoins->push_back(coin == nullptr);
          if (coin == nullptr) return;
          coin->SetLayer(kBonusCoinLayer);
          auto* rb = coin->GetComponent<engine::Rigidbody>();
          if (rb == nullptr) rb = &coin->AddComponent<engine::Rigidbody>();
          engine::Random& random = world().random;
          const glm::vec3 force =
              (InsideUnitSphere(random) * random.Range(-kCoinSpread, kCoinSpread) + transform().up() * kCoinLift) *
              kCoinPushScale;
          // One push: the force acting for one physics step.
          rb->velocity += force * world().time.fixedDeltaTime() / rb->mass;
        })
        .Wait(kCoinSpawnGap);
  steps.Wait(kCoinLandSeconds);
  // The remainder is not paid.
  const int unitAmount = targetValue / kBonusCoins;
  // Coin by coin, in spawn order, to the money counter.
  for (int i = 0; i < kBonusCoins; ++i)
    steps
        .Do([this, coins, unmadeCoins, i, unitAmount] {
          const auto pay = [unitAmount] {
            Core::GameData* data = CORE::Data;
            if (data == nullptr) return;
            data->AddMoney(unitAmount);
            if (CORE::UI != nullptr)
              if (engine::Label* text = CORE::UI->moneyText.get()) text->text = std::to_string(data->Money());
          };
          const auto index = static_cast<std::size_t>(i);
          if ((*unmadeCoins)[index]) {
            pay();  // no coin template: the reward still counts
          } else if (engine::GameObject* coin = (*coins)[index].get();
                     coin != nullptr && coin->transform().position().y > kCoinFellBelowY) {
            if (auto* rb = coin->GetComponent<engine::Rigidbody>()) rb->isKinematic = true;
            const glm::vec3 target = CORE::UI != nullptr ? CORE::UI->GetMoneyPos() : coin->transform().position();
            engine::ObjectRef flying(coin);
            world().tweens.Move(*coin, target, kCoinFlightSeconds).OnComplete([flying, pay] {
              pay();
              if (engine::GameObject* c = flying.get()) c->SetActive(false);
            });
          }
          Vibrate(*this, engine::HapticPreset::RigidImpact);
        })
        .Wait(kCoinFlyGap);
  steps.Wait(kAfterCoinsSeconds)
      .Do([] {
        if (CORE::Data != nullptr) CORE::Data->SaveMoney();
      })
      .Wait(kBeforeEndScreenSeconds)
      .Do([] { ShowFightEndScreen(kFightWonScreen); });
  return steps;
}

void PlayerController::ShowFightEndScreen(int screen) {
  Core::UIManager* ui = CORE::UI;
  engine::GameObject* panel = ui != nullptr ? ui->fightEndPanel.get() : nullptr;
  if (panel == nullptr) {
    engine::LogWarn("PLAYER_FIGHT_END_PANEL_MISSING", "the scene has no fightEndPanel; the level shows no end screen");
    return;
  }
  panel->SetActive(true);
  if (screen < panel->transform().childCount())
    panel->transform().GetChild(screen)->gameObject().SetActive(true);
  else
    engine::LogWarn("PLAYER_FIGHT_END_SCREEN_MISSING",
                    "fightEndPanel has no child " + std::to_string(screen) + "; only the panel shows");
}

}  // namespace Kavrin::Scripts::Main
