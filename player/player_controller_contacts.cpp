// PlayerController's trigger contacts: what running into each kind of level object does to
// the player, chosen by the other collider's tag (the table in OnTriggerEnter, in the order the
// tags are tested; a tag not in the table does nothing), with the two recurring reactions — the
// bounce back and the collection of a number — the number contacts and the obstacles.
// Level objects that react to the player themselves (gates, finish pieces, chest keys,
// collectables, the dead zone) do so in their own handlers and are not repeated here; a
// "BonusBarrier" is the projectiles' business.
// The finish, bonus, fight and money contacts are in player_controller_finish_contacts.cpp; the
// wall, rail, jumper and pipe contacts start moves and live with them (player_controller_moves.cpp);
// what ends a run is in player_controller_level_end.cpp.
#include "player/player_controller.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/saturating.h"
#include "core/services/sfx_manager.h"
#include "level_objects/enemies/enemy_mux_controller.h"
#include "level_objects/enemies/enemy_number_controller.h"
#include "level_objects/enemies/small_enemy_controller.h"
#include "level_objects/gates/multiplier_gate_controller.h"
#include "player/feedback_sequence.h"
#include "player/movement/player_movement_controller.h"
#include "player/player_contact_helpers.h"
#include "player/projectiles/number_stack_controller.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/world/world.h"

#include <glm/common.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace Kavrin::Scripts::Main {
namespace {

using contacts::kThrownBack;
using contacts::PlaySound;
using contacts::Touched;
using contacts::WriteMoveEvent;

// Bounce back and bump: thrown backwards, then the run picks up again at a fixed speed.
constexpr float kRunResumeSpeed = 150.f;  // whatever the speed was before
constexpr float kBounceSeconds = 0.23f;
constexpr float kBumpSideStep = 0.75f;  // away from the obstacle's side

// The value punch and the percentages of multiplier enemies.
const glm::vec3 kPunch{0.3f, 0.3f, 0.3f};
constexpr float kPunchSeconds = 0.2f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.f;
constexpr float kPercent = 100.f;
constexpr const char* kValueSaturated = "PLAYER_VALUE_SATURATED";

// Small numbers line up behind the player.
constexpr float kStackSpacing = -0.3f;
constexpr float kStackMoveSeconds = 0.25f;
constexpr float kStackSpread = 0.45f;
constexpr float kStackScale = 0.6f;
constexpr float kStackShrinkSeconds = 0.1f;
constexpr float kStackShrinkDelay = 0.25f;

// Jumper gates give way after this many bounces.
constexpr int kJumperGateBounces = 2;

const glm::vec4 kFinisherGreen{0.f, 1.f, 0.f, 1.f};

// One row of the contact outcomes (the table is in OnTriggerEnter, where the handlers are
// reachable).
struct ContactOutcome {
  std::string_view tag;
  void (PlayerController::*enter)(engine::Collider&);
};

// A value scaled in single precision and cut toward zero, held inside the 32-bit range.
int ScaledValue(float scaled) {
  constexpr float kIntLimit = 2147483648.f;  // 2^31, exact in float
  if (scaled < kIntLimit && scaled > -kIntLimit) return static_cast<int>(scaled);
  const int kept = std::isnan(scaled) ? 0
                   : scaled > 0.f     ? std::numeric_limits<std::int32_t>::max()
                                      : std::numeric_limits<std::int32_t>::min();
  engine::LogWarn("PLAYER_VALUE_SATURATED", "the multiplied value " + std::to_string(scaled) +
                                                " is past what an int holds; it stays at " + std::to_string(kept));
  return kept;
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
  const int v = enemy->myValue();
  myValue = Core::AddSaturated(myValue, v, kValueSaturated, "the player's value");
  // A negative pickup that leaves nothing plays neither effect.
  if (v >= 0) {
    if (!isRuloActive && !isJumpState)
      SetPickupParticle();
    else if (pickUpParticle != nullptr)
      pickUpParticle->Play();
  } else if (myValue > 0) {
    PlayBumpParticle();
  }
  // The redraw ends the run when the value went below zero.
  Adopt(enemy->gameObject());
  enemy->Collect();
  SetMeshNumber();
  PlaySound(Core::SFXManager::Sounds::Pop);
  PunchBody(true);
  // The rolling ball gets back the size it lost.
  if (isRuloActive && ruloParent != nullptr) ruloParent->transform().SetLocalScale(glm::vec3(1.f));
}

void PlayerController::OnEnemyMux(engine::Collider& other) {
  auto* enemy = Touched<EnemyMuxController>(other, "EnemyMuxController");
  if (enemy == nullptr) return;
  // Below zero it divides: -100 halves, -50 takes a third off.
  const float p = enemy->Data.myValue;
  const float value = static_cast<float>(myValue);
  myValue = ScaledValue(p < 0.f ? value / (1.f - p / kPercent) : (p / kPercent + 1.f) * value);
  // Unlike a number, a multiplier spins the body in roll mode and in jumps too.
  if (p >= 0.f)
    SetPickupParticle();
  else if (myValue > 0)
    PlayBumpParticle();
  Adopt(enemy->gameObject());
  enemy->Collect();
  SetMeshNumber();
  // No sound, and the scale is not reset first.
  PunchBody(false);
}

void PlayerController::OnSmallEnemyNumber(engine::Collider& other) {
  auto* number = Touched<SmallEnemyController>(other, "SmallEnemyController");
  if (number == nullptr || stack == nullptr) return;
  engine::Tweens& tweens = world().tweens;
  engine::Transform& t = number->transform();
  t.SetParent(&stack->transform(), true);
  other.SetEnabled(false);
  stack->stackedNumbers.emplace_back(number);
  // Itself included, so the first one already stands one spacing behind.
  tweens.LocalMoveZ(t, static_cast<float>(stack->stackedNumbers.size()) * kStackSpacing, kStackMoveSeconds);
  const float x = world().random.Range(-kStackSpread, kStackSpread);
  tweens.LocalMoveX(t, x, kStackMoveSeconds);
  number->firstXValue = x;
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
  player->speed *= kThrownBack;
  // The whole steered body goes aside, so the number, its hit box and its shots stay together
  // (moving only the digits left the hit box in the obstacle's path to bump again).
  if (engine::Transform* b = body()) {
    const float side = other.transform().position().x > 0.f ? -kBumpSideStep : kBumpSideStep;
    const float to = glm::clamp(b->localPosition().x + side, -player->swipeClamp, player->swipeClamp);
    bumpTween_ = world().tweens.LocalMoveX(*b, to, kBounceSeconds);
  }
  TweenSpeed(kRunResumeSpeed, kBounceSeconds);
  PlaySound(Core::SFXManager::Sounds::Crash);
  WriteMoveEvent("bump");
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

}  // namespace Kavrin::Scripts::Main
