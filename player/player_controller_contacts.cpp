// PlayerController's trigger contacts: what running into each kind of level object does to
// the player, chosen by the other collider's tag (the table in OnTriggerEnter, in the order the
// tags are tested; a tag not in the table does nothing), with the two recurring reactions — the
// bounce back and the collection of a number — the sideways bump and the best-value reward.
// Level objects that react to the player themselves (gates, finish pieces, chest keys,
// collectables, the dead zone) do so in their own handlers and are not repeated here; a
// "BonusBarrier" is the projectiles' business.
// Leaves out the moves some contacts start (pipe ride, in-game jump: the special moves) and
// what ends a run (player_controller_level_end.cpp).
#include "player/player_controller.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/level_manager.h"
#include "core/remote_params.h"
#include "core/services/haptic_manager.h"
#include "core/services/sfx_manager.h"
#include "core/settings_keys.h"
#include "level_objects/enemies/enemy_mux_controller.h"
#include "level_objects/enemies/enemy_number_controller.h"
#include "level_objects/enemies/small_enemy_controller.h"
#include "level_objects/finish/gate_handler.h"
#include "level_objects/gates/gate_materials.h"
#include "level_objects/gates/multiplier_gate_controller.h"
#include "level_objects/props/fake_player_name_handler.h"
#include "level_objects/props/in_game_jumper.h"
#include "level_objects/props/jumper_platform.h"
#include "level_objects/props/pipe_controller.h"
#include "player/animator.h"
#include "player/feedback_sequence.h"
#include "player/movement/player_movement_controller.h"
#include "player/position_constraint.h"
#include "player/projectiles/number_stack_controller.h"
#include "ui/ui_manager.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/services/event_log.h"
#include "engine/store/store.h"
#include "engine/world/world.h"

#include <glm/common.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace Kavrin::Scripts::Main {
namespace {

using Core::CORE;

// Bounce back and bump: thrown backwards, then the run picks up again at a fixed speed.
constexpr float kThrownBack = -5.f;
constexpr float kRunResumeSpeed = 150.f;  // whatever the speed was before
constexpr float kBounceSeconds = 0.23f;
constexpr float kBumpSideStep = 0.75f;  // away from the obstacle's side

// The value punch and the percentages of multiplier enemies.
const glm::vec3 kPunch{0.3f, 0.3f, 0.3f};
constexpr float kPunchSeconds = 0.2f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.f;
constexpr float kPercent = 100.f;

// A closed finish door: the player is turned round and brakes to a standstill.
constexpr float kDoorBrakeSeconds = 0.5f;

// Walls hold the player against their side of the track.
constexpr std::string_view kRightWallName = "Right";
constexpr float kWallHoldX = 0.75f;
constexpr float kWallSlideSeconds = 0.3f;

// Jumper platform: one jump with a forward somersault of the number.
constexpr float kPlatformJumpSeconds = 1.2f;
constexpr int kPlatformJumps = 1;
constexpr float kSomersaultDegrees = 360.f;
// In-game jumper.
const glm::vec3 kJumpConstraintScale{2.f, 2.f, 2.f};

// Rails: the body's box is as wide as the number.
constexpr int kRailNarrowestDigits = 2;
constexpr float kRailWidthPerDigit = 0.4f;
constexpr float kRailNarrowestWidth = 0.8f;
constexpr float kRailTurnBackSeconds = 0.2f;
constexpr float kRailCentreSeconds = 0.15f;

// Money: (club level + 1) × base value + income level × a small bonus.
constexpr int kIncomeUpgrade = 1;  // store index of the income upgrade
constexpr int kIncomeBonusMin = 1;
constexpr int kIncomeBonusMaxExclusive = 3;  // k in [1, 2]
constexpr float kMoneyEffectSeconds = 2.f;

// Small numbers line up behind the player.
constexpr float kStackSpacing = -0.3f;
constexpr float kStackMoveSeconds = 0.25f;
constexpr float kStackSpread = 0.45f;
constexpr float kStackScale = 0.6f;
constexpr float kStackShrinkSeconds = 0.1f;
constexpr float kStackShrinkDelay = 0.25f;

// Finish line and bonus finish.
constexpr float kBonusStopDelay = 1.5f;

// Fight finish: the winner walks up to the podium.
const glm::vec3 kFightPodium{-1.25f, 1.5f, 72.5f};
constexpr float kFightWalkDelay = 1.f;
constexpr float kFightWinnerWalkSeconds = 2.f;
constexpr float kFightOpponentWalkSeconds = 1.f;
constexpr int kFightLostScreen = 2;

// Jumper gates give way after this many bounces.
constexpr int kJumperGateBounces = 2;

const glm::vec4 kFinisherGreen{0.f, 1.f, 0.f, 1.f};

// One row of the contact outcomes (the table is in OnTriggerEnter, where the handlers are
// reachable).
struct ContactOutcome {
  std::string_view tag;
  void (PlayerController::*enter)(engine::Collider&);
};

void PlaySound(Core::SFXManager::Sounds sound) {
  if (CORE::SFX != nullptr) CORE::SFX->PlaySound(sound);
}

void Vibrate(const PlayerController& player, engine::HapticPreset preset) {
  // The fight opponent never vibrates.
  if (player.isFakePlayer || CORE::Haptics == nullptr) return;
  CORE::Haptics->Vibrate(preset);
}

int StoredInt(std::string_view key, int def) {
  const engine::SettingsStore* store = Core::Context().store;
  return store != nullptr ? store->GetInt(std::string(key), def) : def;
}

// The component on the touched collider's object or above it; a contact that finds none
// does nothing, and says so (a template without its component is a content mistake).
template <class T>
T* Touched(const engine::Collider& other, std::string_view what) {
  T* found = other.gameObject().GetComponentInParent<T>();
  if (found == nullptr)
    engine::LogWarn("PLAYER_CONTACT_INCOMPLETE", "'" + other.gameObject().name() + "' is tagged \"" +
                                                     other.gameObject().tag() + "\" but carries no " +
                                                     std::string(what) + "; the contact does nothing");
  return found;
}

// A value scaled in single precision and cut toward zero, held inside the 32-bit range.
int ScaledValue(float scaled) {
  constexpr float kIntLimit = 2147483648.f;  // 2^31, exact in float
  if (scaled >= kIntLimit) return std::numeric_limits<std::int32_t>::max();
  if (scaled <= -kIntLimit) return std::numeric_limits<std::int32_t>::min();
  return static_cast<int>(scaled);
}

void CrossFadeAll(const engine::GameObject& root, std::string_view state) {
  for (Animator* animator : root.GetComponentsInChildren<Animator>(true)) animator->CrossFadeInFixedTime(state, 0.f);
}

// A line in the event log where a move starts (as the special moves write theirs).
void WriteMoveEvent(const char* name) {
  if (engine::EventLog* events = Core::Context().events) events->Write("move", engine::Json{{"name", name}});
}

}  // namespace

// --- dispatch ---

void PlayerController::OnTriggerEnter(engine::Collider& other) {
  // The contact outcomes, in the order the tags are tested; any other tag does nothing.
  static constexpr std::array<ContactOutcome, 20> kEnterOutcomes{{
      {"EnemyNumber", &PlayerController::OnEnemyNumber},
      {"EnemyMux", &PlayerController::OnEnemyMux},
      {"FinishBlock", &PlayerController::OnFinishBlock},
      {"FinishGate", &PlayerController::OnFinishGate},
      {"Finish", &PlayerController::OnFinish},
      {"FinishBonus", &PlayerController::OnFinishBonus},
      {"Money", &PlayerController::OnMoney},
      {"Wall", &PlayerController::OnWall},
      {"JumperPlatform", &PlayerController::OnJumperPlatform},
      {"InGameJumper", &PlayerController::OnInGameJumper},
      {"RailTrigger", &PlayerController::OnRailTrigger},
      {"JumperGate", &PlayerController::OnJumperGate},
      {"FightFinish", &PlayerController::OnFightFinish},
      {"Shield", &PlayerController::OnShield},
      {"Eraser", &PlayerController::OnEraser},
      {"RollFinisher", &PlayerController::OnRollFinisher},
      {"Pipe", &PlayerController::OnPipe},
      {"SmallEnemyNumber", &PlayerController::OnSmallEnemyNumber},
      {"Mortar", &PlayerController::Bump},
      {"InGameBlock", &PlayerController::Bump},
  }};
  const engine::GameObject& object = other.gameObject();
  for (const ContactOutcome& outcome : kEnterOutcomes)
    if (object.CompareTag(outcome.tag)) {
      (this->*outcome.enter)(other);
      return;
    }
}

void PlayerController::OnTriggerExit(engine::Collider& other) {
  const engine::GameObject& object = other.gameObject();
  if (object.CompareTag("Wall"))
    SetSteering(true);
  else if (object.CompareTag("RailTrigger") && isRailState)
    LeaveRail(other.gameObject());
}

// --- the two recurring reactions ---

void PlayerController::BounceBack() {
  if (player == nullptr) return;
  player->speed *= kThrownBack;
  TweenSpeed(kRunResumeSpeed, kBounceSeconds);
  PlaySound(Core::SFXManager::Sounds::Crash);
}

void PlayerController::Adopt(engine::GameObject& collected) {
  if (engine::Transform* b = body()) collected.transform().SetParent(b, true);
}

void PlayerController::PunchBody(bool resetScale) {
  _punchTween.Kill();
  engine::Transform* b = body();
  if (b == nullptr) return;
  if (resetScale) b->SetLocalScale(glm::vec3(1.f));
  _punchTween = world().tweens.PunchScale(*b, kPunch, kPunchSeconds, kPunchVibrato, kPunchElasticity);
}

void PlayerController::PlayBumpParticle() {
  if (bumpParticle == nullptr) return;
  bumpParticle->Play();
  if (auto* feedback = bumpParticle->gameObject().GetComponent<FeedbackSequence>()) feedback->PlayFeedbacks();
}

engine::TweenHandle PlayerController::TweenSpeed(float to, float seconds) {
  speedTween_.Kill();
  if (player == nullptr) return {};
  Tools::Player::PlayerMovementController* movement = player;
  speedTween_ = world().tweens.To<float>(
      *movement, [movement] { return movement->speed; }, [movement](float v) { movement->speed = v; }, to, seconds);
  return speedTween_;
}

// --- numbers ---

void PlayerController::OnEnemyNumber(engine::Collider& other) {
  auto* enemy = Touched<EnemyNumberController>(other, "EnemyNumberController");
  if (enemy == nullptr || !enemy->isPassable) return;  // an armoured enemy is passed by
  // 1.
  const int v = enemy->myValue();
  myValue += v;
  // 2. A negative pickup that leaves nothing plays neither effect.
  if (v >= 0) {
    if (!isRuloActive && !isJumpState)
      SetPickupParticle();
    else if (pickUpParticle != nullptr)
      pickUpParticle->Play();
  } else if (myValue > 0) {
    PlayBumpParticle();
  }
  // 3. The redraw ends the run when the value went below zero.
  Adopt(enemy->gameObject());
  enemy->Collect();
  SetMeshNumber();
  // 4-5.
  PlaySound(Core::SFXManager::Sounds::Pop);
  PunchBody(true);
  // 6. The rolling ball gets back the size it lost.
  if (isRuloActive && ruloParent != nullptr) ruloParent->transform().SetLocalScale(glm::vec3(1.f));
}

void PlayerController::OnEnemyMux(engine::Collider& other) {
  auto* enemy = Touched<EnemyMuxController>(other, "EnemyMuxController");
  if (enemy == nullptr) return;
  // 1-2. Below zero it divides: -100 halves, -50 takes a third off.
  const float p = enemy->Data.myValue;
  const float value = static_cast<float>(myValue);
  myValue = ScaledValue(p < 0.f ? value / (1.f - p / kPercent) : (p / kPercent + 1.f) * value);
  // 3. Unlike a number, a multiplier spins the body in roll mode and in jumps too.
  if (p >= 0.f)
    SetPickupParticle();
  else if (myValue > 0)
    PlayBumpParticle();
  // 4.
  Adopt(enemy->gameObject());
  enemy->Collect();
  SetMeshNumber();
  // 5. No sound, and the scale is not reset first.
  PunchBody(false);
}

void PlayerController::OnSmallEnemyNumber(engine::Collider& other) {
  auto* number = Touched<SmallEnemyController>(other, "SmallEnemyController");
  if (number == nullptr || stack == nullptr) return;
  engine::Tweens& tweens = world().tweens;
  engine::Transform& t = number->transform();
  // 1-2.
  t.SetParent(&stack->transform(), true);
  other.SetEnabled(false);
  stack->stackedNumbers.emplace_back(number);
  // 3. Itself included, so the first one already stands one spacing behind.
  tweens.LocalMoveZ(t, static_cast<float>(stack->stackedNumbers.size()) * kStackSpacing, kStackMoveSeconds);
  // 4.
  const float x = world().random.Range(-kStackSpread, kStackSpread);
  tweens.LocalMoveX(t, x, kStackMoveSeconds);
  number->firstXValue = x;
  // 5-7.
  number->Bounce();
  tweens.Scale(t, kStackScale, kStackShrinkSeconds).SetDelay(kStackShrinkDelay);
  number->isInTheStack = true;
}

// --- obstacles ---

void PlayerController::OnShield(engine::Collider& other) {
  // Only the shield of an armoured enemy: the enemy is the first child of the shield's parent.
  const engine::Transform* parent = other.transform().parent();
  if (parent == nullptr || parent->childCount() == 0) return;
  if (parent->GetChild(0)->gameObject().GetComponent<EnemyNumberController>() != nullptr) BounceBack();
}

void PlayerController::OnJumperGate(engine::Collider& other) {
  auto* gate = Touched<MultiplierGateController>(other, "MultiplierGateController");
  if (gate == nullptr) return;
  if (gate->canPass) {
    gate->SlideDown();
  } else if (gate->bumpCount <= kJumperGateBounces) {
    BounceBack();
    ++gate->bumpCount;
  }  // after that the closed gate lets the player through
}

void PlayerController::Bump(engine::Collider& other) {
  if (player == nullptr) return;
  // One contact, one bump: a spinning or punched hit box can leave and meet the same obstacle
  // again within a step or two, and the knock-back must not be doubled.
  if (bumpTween_.IsActive()) return;
  // 1.
  player->speed *= kThrownBack;
  // 2. The whole steered body goes aside, so the number, its hit box and its shots stay together
  // (moving only the digits left the hit box in the obstacle's path to bump again).
  if (engine::Transform* b = body()) {
    const float side = other.transform().position().x > 0.f ? -kBumpSideStep : kBumpSideStep;
    const float to = glm::clamp(b->localPosition().x + side, -player->swipeClamp, player->swipeClamp);
    bumpTween_ = world().tweens.LocalMoveX(*b, to, kBounceSeconds);
  }
  // 3.
  TweenSpeed(kRunResumeSpeed, kBounceSeconds);
  PlaySound(Core::SFXManager::Sounds::Crash);
  WriteMoveEvent("bump");
}

void PlayerController::OnWall(engine::Collider& other) {
  engine::GameObject& wall = other.gameObject();
  // The other wall of the pair goes, so the player is never pinned between two.
  if (const engine::Transform* pair = wall.transform().parent(); pair != nullptr && pair->childCount() > 1) {
    const int opposite = wall.transform().GetSiblingIndex() == 0 ? 1 : 0;
    pair->GetChild(opposite)->gameObject().SetActive(false);
  }
  SetSteering(false);
  if (engine::Transform* b = body())
    world().tweens.LocalMoveX(*b, wall.name() == kRightWallName ? kWallHoldX : -kWallHoldX, kWallSlideSeconds);
}

void PlayerController::OnEraser(engine::Collider& other) {
  const engine::Transform* parent = other.transform().parent();
  if (parent == nullptr || parent->childCount() == 0) return;
  if (auto* gate = parent->GetChild(0)->gameObject().GetComponent<MultiplierGateController>())
    gate->RemoveStairgateSystem();
}

void PlayerController::OnRollFinisher(engine::Collider& other) {
  const engine::Transform& finisher = other.transform();
  if (finisher.childCount() > 0)
    if (auto* renderer = finisher.GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>())
      renderer->tint = kFinisherGreen;
  Evolve2Roll();  // the same toggle as the roll gate
}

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
  // 1. In the combo finish the player keeps shooting past the line.
  if (fireLoopStarted() && CORE::Data != nullptr && !CORE::Data->isHumanGunLevelEndActive) {
    StopFire();
    if (finishCamera != nullptr) finishCamera->SetActive(true);
  }
  // 2-4.
  CheckHighValue();
  isInFinish = true;
  if (player != nullptr) player->speed = static_cast<float>(Core::Remote::Read(Core::Remote::Level_End_Speed));
  // 5. Club gates show at once whether this value gets through.
  for (MultiplierGateController* gate : scene().FindObjectsOfType<MultiplierGateController>()) {
    if (gate->myPowerType() != MultiplierGateController::PowerType::FINISHGATE) continue;
    if (gate->transform().childCount() == 0) continue;
    auto* renderer = gate->transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) continue;
    SetMaterial(*renderer,
                gate->finishGateValue() <= static_cast<float>(myValue) ? GateMaterials::Green : GateMaterials::Red);
  }
  // 6.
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
  // 1.
  other.SetEnabled(false);
  StopChar();
  world().sequences.Stop(_fakeCor);
  // 2. Only the real player decides the fight.
  if (isFakePlayer) return;
  // 3. A tie is a loss. The opponent stops where it is: the fight is decided, and its run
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
  // 1. The base value range comes from the first two entries of MoneyValue.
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
  // 2-3.
  gainMoneyContainer += (clubLevel + 1) * r + income * k;
  other.gameObject().SetActive(false);
  // 4.
  if (!moneyCollectPrefab.empty())
    if (engine::Transform* b = body())
      if (engine::GameObject* effect = scene().Instantiate(moneyCollectPrefab, b->position() + transform().forward(),
                                                           glm::quat(1.f, 0.f, 0.f, 0.f)))
        scene().Destroy(*effect, kMoneyEffectSeconds);
  // 5.
  Vibrate(*this, engine::HapticPreset::RigidImpact);
}

void PlayerController::CheckHighValue() {
  // 1.
  engine::SettingsStore* store = Core::Context().store;
  if (store == nullptr || CORE::Data == nullptr) return;
  if (store->GetInt(std::string(Core::Keys::BestPR), Core::Keys::BestPRDefault) >= myValue ||
      !CORE::Data->Best_Value_MoneyGift())
    return;
  // 2.
  store->SetInt(std::string(Core::Keys::BestPR), myValue);
  // 3-6. The badge pops up and away, then a coin flies from it to the money counter.
  constexpr float kBadgeScale = 0.1f;
  constexpr float kBadgePopSeconds = 0.15f;
  constexpr float kBadgeShownSeconds = 1.2f;
  constexpr float kCoinFlightSeconds = 0.5f;
  const glm::vec3 kCoinTilt{-50.f, 0.f, 0.f};
  const auto pay = [] {
    if (Core::GameData* data = CORE::Data) {
      data->SetMoney(data->Money() + data->Best_Value_MoneyAmount());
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

// --- jumps, rails, pipes ---

void PlayerController::OnJumperPlatform(engine::Collider& other) {
  auto* platform = Touched<JumperPlatform>(other, "JumperPlatform");
  if (platform == nullptr) return;
  // 1.
  const float jumpPower = platform->jumpPower;
  platform->SetAnimation();
  Vibrate(*this, engine::HapticPreset::RigidImpact);
  isJumpState = true;
  PlaySound(Core::SFXManager::Sounds::Trampoline);
  WriteMoveEvent("platform");
  // 2.
  auto* rb = gameObject().GetComponent<engine::Rigidbody>();
  if (rb != nullptr) rb->isKinematic = true;
  engine::Tweens& tweens = world().tweens;
  // 3. One forward somersault of the number.
  if (digitsTransform != nullptr)
    tweens.Rotate(*digitsTransform,
                  engine::Transform::ToEuler(transform().rotation()) + glm::vec3(kSomersaultDegrees, 0.f, 0.f),
                  kPlatformJumpSeconds, engine::RotateMode::FastBeyond360);
  // 4-5. Onto the target's height and place along the track. The root stays on the track's
  // centre line, which the steering clamp is measured from; the body keeps its lane.
  const glm::vec3 target =
      platform->targetPlatform != nullptr ? platform->targetPlatform->position() : transform().position();
  const glm::vec3 landing{transform().position().x, target.y, target.z};
  engine::Ref<PlayerController> self(this);
  tweens.Jump(transform(), landing, jumpPower, kPlatformJumps, kPlatformJumpSeconds).OnComplete([self] {
    PlayerController* p = self.get();
    if (p == nullptr) return;
    if (p->digitsTransform != nullptr) p->digitsTransform->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (auto* body = p->gameObject().GetComponent<engine::Rigidbody>()) body->isKinematic = false;
    p->isJumpState = false;
    p->SetSteering(true);
  });
}

void PlayerController::OnInGameJumper(engine::Collider& other) {
  auto* jumper = Touched<InGameJumper>(other, "InGameJumper");
  if (jumper == nullptr) return;
  const float jumpPower = jumper->jumpPower;
  jumper->SetAnimation();
  Vibrate(*this, engine::HapticPreset::RigidImpact);
  isJumpState = true;
  PlaySound(Core::SFXManager::Sounds::Trampoline);
  if (auto* constraint = gameObject().GetComponentInChildren<PositionConstraint>(true)) {
    constraint->constraintActive = true;
    constraint->transform().SetLocalScale(kJumpConstraintScale);
  }
  InGameJumperSystem(true, jumpPower);
}

void PlayerController::OnRailTrigger(engine::Collider& /*other*/) {
  if (isRailState) return;  // already riding: the root's own trigger box meets the rail too
  engine::Transform* b = body();
  if (b == nullptr) return;
  isRailState = true;
  WriteMoveEvent("rail");
  // The body rides on its own rigid body, as wide as the number, held on the rail by gravity.
  if (auto* box = b->gameObject().GetComponent<engine::BoxCollider>()) {
    box->SetEnabled(true);
    box->size.x =
        static_cast<float>(activeDigitCount - kRailNarrowestDigits) * kRailWidthPerDigit + kRailNarrowestWidth;
  }
  auto& rideBody = b->gameObject().AddComponent<engine::Rigidbody>();
  rideBody.freezeRotationX = true;
  rideBody.freezeRotationY = true;
  // The root keeps receiving contacts while the body moves on its own.
  gameObject().AddComponent<engine::BoxCollider>().isTrigger = true;
}

void PlayerController::LeaveRail(engine::GameObject& railTrigger) {
  isRailState = false;
  engine::Transform* b = body();
  if (b != nullptr)
    if (auto* box = b->gameObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  if (auto* rootTrigger = gameObject().GetComponent<engine::Collider>()) scene().Destroy(*rootTrigger);
  if (b != nullptr) {
    if (auto* rideBody = b->gameObject().GetComponent<engine::Rigidbody>()) scene().Destroy(*rideBody);
    world().tweens.LocalRotate(*b, glm::vec3(0.f), kRailTurnBackSeconds, engine::RotateMode::Fast);
    world().tweens.LocalMove(*b, glm::vec3(0.f), kRailCentreSeconds);
  }
  scene().Destroy(railTrigger);
}

void PlayerController::OnPipe(engine::Collider& other) {
  // A ride that runs ignores the mouth: a spinning hit box (the pickup turn) can leave it and
  // meet it again in the next steps, which would start a second ride over the first.
  if (isPipeState) return;
  auto* pipe = Touched<PipeController>(other, "PipeController");
  if (pipe == nullptr) return;
  isPipeState = true;
  SetSteering(false);
  const std::vector<glm::vec3> path = pipe->GetPipePath();
  pipe->AnimatePipe();
  PipeMovement(path, &other.gameObject());
}

}  // namespace Kavrin::Scripts::Main
