// PlayerController's contacts with the end of a level and with money: the finish blocks, the
// finish door and line, the bonus finish, the fight finish, the money pickups and the
// best-value reward. What a run's end then means (the offers, the revive, the coin sequence)
// is in player_controller_level_end.cpp; the dispatch table is in player_controller_contacts.cpp.
#include "player/player_controller.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/level_manager.h"
#include "core/remote_params.h"
#include "core/saturating.h"
#include "core/services/haptic_manager.h"
#include "core/settings_keys.h"
#include "level_objects/finish/gate_handler.h"
#include "level_objects/gates/gate_materials.h"
#include "level_objects/gates/multiplier_gate_controller.h"
#include "level_objects/props/fake_player_name_handler.h"
#include "player/movement/player_movement_controller.h"
#include "player/player_contact_helpers.h"
#include "ui/ui_manager.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/store/store.h"
#include "engine/world/world.h"

#include <string>
#include <string_view>
#include <vector>

namespace Kavrin::Scripts::Main {
namespace {

using contacts::CrossFadeAll;
using contacts::kThrownBack;
using contacts::Touched;
using contacts::Vibrate;
using Core::CORE;

// A closed finish door: the player is turned round and brakes to a standstill.
constexpr float kDoorBrakeSeconds = 0.5f;

// Money: (club level + 1) × base value + income level × a small bonus.
constexpr int kIncomeUpgrade = 1;  // store index of the income upgrade
constexpr int kIncomeBonusMin = 1;
constexpr int kIncomeBonusMaxExclusive = 3;  // k in [1, 2]
constexpr float kMoneyEffectSeconds = 2.f;

// Finish line and bonus finish.
constexpr float kBonusStopDelay = 1.5f;

// Fight finish: the winner walks up to the podium.
const glm::vec3 kFightPodium{-1.25f, 1.5f, 72.5f};
constexpr float kFightWalkDelay = 1.f;
constexpr float kFightWinnerWalkSeconds = 2.f;
constexpr float kFightOpponentWalkSeconds = 1.f;
constexpr int kFightLostScreen = 2;

int StoredInt(std::string_view key, int def) {
  const engine::SettingsStore* store = Core::Context().store;
  return store != nullptr ? store->GetInt(std::string(key), def) : def;
}

}  // namespace

// --- the finish ---

void PlayerController::OnFinishBlock(engine::Collider& /*other*/) {
  if (player != nullptr) player->speed *= kThrownBack;
  LevelEndFeedback();
}

void PlayerController::OnFinishGate(engine::Collider& other) {
  auto* door = Touched<SCRIPTS::MAIN::GateHandler>(other, "GateHandler");
  if (door == nullptr) return;
  if (myValue >= door->myValue) {
    door->OpenGate();
    return;
  }
  if (player == nullptr || runEnded_) return;
  // Stopping at the closed door: turned round, braking to a standstill, then the run's end in
  // the finish as any other (the shop item, the revive, the win): a revive opens this door.
  runEnded_ = true;
  closedDoor_ = door;
  StopPipeAtDoor();
  Tools::Player::PlayerMovementController* movement = player;
  movement->speed = -movement->speed;
  engine::Ref<PlayerController> self(this);
  TweenSpeed(0.f, kDoorBrakeSeconds)
      .OnUpdate([movement] {
        if (movement->rb != nullptr)
          movement->rb->velocity =
              movement->transform().forward() * movement->speed * movement->world().time.fixedDeltaTime();
      })
      .OnComplete([self] {
        PlayerController* p = self.get();
        if (p == nullptr) return;
        CrossFadeAll(p->gameObject(), "idle");
        p->EndRunInFinish();
      });
}

void PlayerController::OnFinish(engine::Collider& /*other*/) {
  // In the combo finish the player keeps shooting past the line.
  if (fireLoopStarted() && CORE::Data != nullptr && !CORE::Data->isHumanGunLevelEndActive) {
    StopFire();
    if (finishCamera != nullptr) finishCamera->SetActive(true);
  }
  CheckHighValue();
  isInFinish = true;
  if (player != nullptr) player->speed = static_cast<float>(Core::Remote::Read(Core::Remote::Level_End_Speed));
  // Club gates show at once whether this value gets through.
  for (MultiplierGateController* gate : scene().FindObjectsOfType<MultiplierGateController>()) {
    if (gate->myPowerType() != MultiplierGateController::PowerType::FINISHGATE) continue;
    if (gate->transform().childCount() == 0) continue;
    auto* renderer = gate->transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) continue;
    SetMaterial(*renderer,
                gate->finishGateValue() <= static_cast<float>(myValue) ? GateMaterials::Green : GateMaterials::Red);
  }
  CollectStackedNumbers();
}

void PlayerController::OnFinishBonus(engine::Collider& other) {
  if (fireLoopStarted() && CORE::Data != nullptr && !CORE::Data->isHumanGunLevelEndActive) {
    StopFire();
    if (finishCamera != nullptr) finishCamera->SetActive(true);
  }
  world().scheduler.Invoke(*this, "StopChar", kBonusStopDelay, [this] { StopChar(); });
  other.SetEnabled(false);
  BonusLevelConvertMoney();
}

void PlayerController::OnFightFinish(engine::Collider& other) {
  other.SetEnabled(false);
  StopChar();
  world().sequences.Stop(_fakeCor);
  // Only the real player decides the fight.
  if (isFakePlayer) return;
  // A tie is a loss. The opponent stops where it is: the fight is decided, and its run
  // would otherwise carry it on under the walk to the podium.
  engine::Ref<PlayerController> self(this);
  for (PlayerController* opponent : scene().FindObjectsOfType<PlayerController>()) {
    if (!opponent->isFakePlayer) continue;
    opponent->StopChar();
    world().sequences.Stop(opponent->_fakeCor);
    engine::Tweens& tweens = world().tweens;
    if (opponent->myValue < myValue) {
      tweens.LocalMove(transform(), kFightPodium, kFightWinnerWalkSeconds).SetDelay(kFightWalkDelay).OnComplete([self] {
        if (PlayerController* p = self.get()) p->BonusLevelConvertMoney();
      });
      for (FakePlayerNameHandler* plate : scene().FindObjectsOfType<FakePlayerNameHandler>(true))
        if (!plate->isOffer) scene().Destroy(plate->gameObject());
      opponent->DropPlayer();
    } else {
      engine::Ref<PlayerController> winner(opponent);
      tweens.LocalMove(opponent->transform(), kFightPodium, kFightOpponentWalkSeconds)
          .SetDelay(kFightWalkDelay)
          .OnComplete([winner] {
            if (PlayerController* w = winner.get()) w->Hop().OnComplete([] { ShowFightEndScreen(kFightLostScreen); });
          });
      DropPlayer();
    }
  }
}

// --- money ---

void PlayerController::OnMoney(engine::Collider& other) {
  // Once the level has ended its earnings are told and paid: a number still carried on (a
  // glide, a brake) picks up nothing more.
  if (CORE::Data != nullptr && !Core::IsPlaying(CORE::Data->GameState())) return;
  // The base value range comes from the first two entries of MoneyValue.
  const int clubLevel = StoredInt(Core::Keys::LastGateValueIndex, Core::Keys::LastGateValueIndexDefault);
  std::vector<int> range = Core::Remote::ReadIntList(Core::Remote::MoneyValue);
  if (range.size() < 2) {
    engine::LogWarn("PLAYER_MONEY_VALUE_SHORT", "MoneyValue needs two entries; the built-in range is used");
    range = *Core::Remote::ParseIntList(Core::Remote::MoneyValue.def);
  }
  engine::Random& random = world().random;
  const int r = random.Range(range[0], range[1]);
  const int income = StoredInt(Core::Keys::UpgradeLevel(kIncomeUpgrade), Core::Keys::UpgradeLevelDefault);
  const int k = random.Range(kIncomeBonusMin, kIncomeBonusMaxExclusive);
  // In 64 bits and held at the int limits: the club and income levels come from the store.
  const long long gained = (static_cast<long long>(clubLevel) + 1) * r + static_cast<long long>(income) * k;
  gainMoneyContainer = Core::AddSaturated(gainMoneyContainer, gained, "MONEY_SATURATED", "the level's money");
  other.gameObject().SetActive(false);
  if (!moneyCollectPrefab.empty())
    if (engine::Transform* b = body())
      if (engine::GameObject* effect = scene().Instantiate(moneyCollectPrefab, b->position() + transform().forward(),
                                                           glm::quat(1.f, 0.f, 0.f, 0.f)))
        scene().Destroy(*effect, kMoneyEffectSeconds);
  Vibrate(*this, engine::HapticPreset::RigidImpact);
}

void PlayerController::CheckHighValue() {
  engine::SettingsStore* store = Core::Context().store;
  if (store == nullptr || CORE::Data == nullptr) return;
  if (store->GetInt(std::string(Core::Keys::BestPR), Core::Keys::BestPRDefault) >= myValue ||
      !CORE::Data->Best_Value_MoneyGift())
    return;
  store->SetInt(std::string(Core::Keys::BestPR), myValue);
  // The badge pops up and away, then a coin flies from it to the money counter.
  constexpr float kBadgeScale = 0.1f;
  constexpr float kBadgePopSeconds = 0.15f;
  constexpr float kBadgeShownSeconds = 1.2f;
  constexpr float kCoinFlightSeconds = 0.5f;
  const glm::vec3 kCoinTilt{-50.f, 0.f, 0.f};
  const auto pay = [] {
    if (Core::GameData* data = CORE::Data) {
      data->AddMoney(data->Best_Value_MoneyAmount());
      data->SaveMoney();
    }
  };
  engine::GameObject* badge = bestValuePrefab;
  if (badge == nullptr) {
    pay();  // no badge to show: the reward still counts
    return;
  }
  engine::Tweens& tweens = world().tweens;
  tweens.Kill(*badge);
  badge->transform().SetLocalScale(glm::vec3(0.f));
  badge->SetActive(true);
  engine::Ref<PlayerController> self(this);
  engine::ObjectRef badgeRef(badge);
  tweens.Scale(*badge, kBadgeScale, kBadgePopSeconds).SetEase(engine::Ease::InBounce).OnComplete([=] {
    engine::GameObject* shown = badgeRef.get();
    if (shown == nullptr) return;
    shown->scene()
        .world()
        .tweens.Scale(*shown, 0.f, kBadgePopSeconds)
        .SetEase(engine::Ease::OutBounce)
        .SetDelay(kBadgeShownSeconds)
        .OnComplete([=] {
          PlayerController* p = self.get();
          engine::GameObject* from = badgeRef.get();
          if (p == nullptr || from == nullptr) return;
          engine::GameObject* coin = p->moneyBonusPrefab.empty()
                                         ? nullptr
                                         : p->scene().Instantiate(p->moneyBonusPrefab, from->transform().position(),
                                                                  glm::quat(1.f, 0.f, 0.f, 0.f));
          if (coin == nullptr) {
            pay();
            return;
          }
          coin->transform().SetLocalEulerAngles(kCoinTilt);
          const glm::vec3 target = CORE::UI != nullptr ? CORE::UI->GetMoneyPos() : coin->transform().position();
          engine::ObjectRef coinRef(coin);
          p->world().tweens.Move(*coin, target, kCoinFlightSeconds).OnComplete([coinRef, pay] {
            if (engine::GameObject* c = coinRef.get()) c->SetActive(false);
            pay();
          });
        });
  });
}

}  // namespace Kavrin::Scripts::Main
