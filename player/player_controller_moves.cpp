// PlayerController's special moves, each with the contact that starts it: the roll-mode toggle,
// the pipe ride, the jumps (jumper platform and in-game jumper), the wall hold and the rail ride,
// the stair climb with its drop back to the road, the stop and the collapse. Each one is a few
// tweens and scheduled calls that take the player's position over while `isJumpState` or
// `isPipeState` keeps the forward drive and the shots off (player_controller.cpp).
// Where a move starts it writes a `move` line to the event log (pipe, jumper, platform, rail,
// roll, stairs).
// Leaves out the contact dispatch (player_controller_contacts.cpp) and the roll presentation,
// which the frame update applies.
#include "player/player_controller.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/services/sfx_manager.h"
#include "core/settings_keys.h"
#include "level_objects/props/in_game_jumper.h"
#include "level_objects/props/jumper_platform.h"
#include "level_objects/props/pipe_controller.h"
#include "player/animator.h"
#include "player/movement/player_movement_controller.h"
#include "player/player_contact_helpers.h"
#include "player/position_constraint.h"
#include "player/projectiles/pet_controller.h"

#include "engine/core/json.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/services/event_log.h"
#include "engine/store/store.h"
#include "engine/world/world.h"

#include <string_view>

namespace Kavrin::Scripts::Main {
namespace {

using contacts::CrossFadeAll;
using contacts::PlaySound;
using contacts::Touched;
using contacts::Vibrate;
using contacts::WriteMoveEvent;

// Walls hold the player against their side of the track.
constexpr std::string_view kRightWallName = "Right";
constexpr float kWallHoldX = 0.75f;
constexpr float kWallSlideSeconds = 0.3f;

// Jumper platform: one jump with a forward somersault of the number.
constexpr float kPlatformJumpSeconds = 1.2f;
constexpr int kPlatformJumps = 1;
constexpr float kSomersaultDegrees = 360.f;

// Rails: the body's box is as wide as the number.
constexpr int kRailNarrowestDigits = 2;
constexpr float kRailWidthPerDigit = 0.4f;
constexpr float kRailNarrowestWidth = 0.8f;
constexpr float kRailTurnBackSeconds = 0.2f;
constexpr float kRailCentreSeconds = 0.15f;

// Pipe ride.
constexpr float kPipeGatherSeconds = 0.25f;  // numbers to the pipe's centre, then the slots close up
constexpr float kPipeBobRise = 1.f;
constexpr float kPipeBobSeconds = 0.25f;
constexpr int kPipeBobLoops = 6;
constexpr float kPipeRideSpeed = 8.f;  // units per second along the path
constexpr int kPipePathResolution = 10;
constexpr float kPipeSlotX = -0.65f;  // every slot in one column to fit the pipe
constexpr float kPipeSlotSeconds = 0.1f;
constexpr float kPipeExitForward = 20.f;
constexpr float kPipeExitSeconds = 2.5f;
constexpr std::string_view kDanceState = "idle3_dance1";
constexpr std::string_view kSprintState = "sprint";

// In-game jumper.
const glm::vec3 kJumpConstraintScale{2.f, 2.f, 2.f};
constexpr float kJumpHalfSeconds = 0.7f;  // up, then as long down
constexpr float kJumpLandingY = -0.55f;   // the digits' resting height
const glm::vec3 kConstraintRestPosition{0.f, 1.f, 0.f};

// Stairway: each stair is this high and this deep, and takes this long to climb.
constexpr float kStairHeight = 0.15f;
constexpr float kStairDepth = 0.15f;
constexpr float kStairSeconds = 0.05f;
constexpr float kStairKillSeconds = 0.075f;  // per stair, when the drop stops a climb still running
constexpr float kClimbSideSeconds = 0.25f;
constexpr float kClimbRightX = 0.75f;  // the two sides are not symmetric
constexpr float kClimbLeftX = -0.85f;
constexpr float kDropBeyond = 1.f;  // past the top stair
constexpr float kDropJumpPower = 2.f;
constexpr int kDropJumps = 1;
constexpr float kDropSeconds = 0.5f;

// Stop and collapse.
constexpr float kStopSeconds = 0.1f;
constexpr int kCollapse = 2;       // "randomN": 0 normal, 2 collapse
constexpr int kDarkSkinIndex = 6;  // the seventh skin darkens when it collapses
const glm::vec4 kDarkSkinColour{0.2f, 0.2f, 0.2f, 1.f};
constexpr float kDarkenSeconds = 1.f;

}  // namespace

// --- roll mode ---

void PlayerController::Evolve2Roll() {
  // The next frame applies the presentation, so two toggles in one frame cancel out.
  isRuloActive = !isRuloActive;
  if (isRuloActive) WriteMoveEvent("roll");
  isChangeSettingsActvated = false;
  isTextureChangeSettingsActivated = false;
}

void PlayerController::Evolve2Normal() { Evolve2Roll(); }

// --- pipe ride ---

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

void PlayerController::PipeMovement(const std::vector<glm::vec3>& path, engine::GameObject* pipe) {
  WriteMoveEvent("pipe");
  engine::Tweens& tweens = world().tweens;
  // The body comes to the middle as well: the number rides in the tube, its hit box and
  // shots' spawn with it.
  if (engine::Transform* b = body()) tweens.LocalMoveX(*b, 0.f, kPipeGatherSeconds);
  if (numbersTransform != nullptr) {
    tweens.LocalMove(*numbersTransform, glm::vec3(0.f), kPipeGatherSeconds);
    tweens.LocalMoveZ(*numbersTransform, kPipeBobRise, kPipeBobSeconds)
        .SetRelative()
        .SetDelay(kPipeGatherSeconds)
        .SetLoops(kPipeBobLoops, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutBounce);
  }
  // 4, before the path so that the x list is complete when the path ends.
  std::vector<float> slotsX;
  slotsX.reserve(DigitTransforms.size());
  for (engine::Transform* slot : DigitTransforms) {
    if (slot == nullptr) continue;
    slotsX.push_back(slot->localPosition().x);
    tweens.LocalMoveX(*slot, kPipeSlotX, kPipeSlotSeconds).SetDelay(kPipeGatherSeconds);
    RotateDigits(*slot);
  }
  // Constant speed: linear in time along the arc length.
  engine::Ref<PlayerController> self(this);
  engine::ObjectRef pipeRef(pipe);
  pipeRidden_ = pipeRef;
  pipeSlotsX_ = slotsX;
  pipeRide_ = tweens.Path(transform(), path, kPipeRideSpeed, engine::PathType::Linear, kPipePathResolution)
                  .SetSpeedBased()
                  .SetEase(engine::Ease::Linear)
                  .OnComplete([self, pipeRef, slotsX] {
                    if (PlayerController* p = self.get()) p->LeavePipe(pipeRef, slotsX);
                  });
}

void PlayerController::LeavePipe(const engine::ObjectRef& pipe, const std::vector<float>& slotsX) {
  engine::Tweens& tweens = world().tweens;
  // 5.1-5.2
  CrossFadeAll(gameObject(), kDanceState);
  if (engine::GameObject* p = pipe.get()) p->SetActive(false);
  // 5.3 A dancing glide out of the pipe, down onto the road; 6. the run resumes when it ends.
  tweens.MoveY(transform(), roadHeight_, kPipeExitSeconds);
  engine::Ref<PlayerController> self(this);
  pipeGlide_ =
      tweens.MoveZ(transform(), transform().position().z + kPipeExitForward, kPipeExitSeconds).OnComplete([self] {
        PlayerController* p = self.get();
        if (p == nullptr) return;
        p->isJumpState = false;
        CrossFadeAll(p->gameObject(), kSprintState);
      });
  // 5.4 The slot spins stop at their next turn.
  isPipeState = false;
  isJumpState = true;
  SetSteering(true);
  // 5.5
  RevertDigitsToNormal(slotsX);
}

void PlayerController::StopPipeAtDoor() {
  if (pipeRide_.IsActive()) {
    pipeRide_.Kill();
    LeavePipe(pipeRidden_, pipeSlotsX_);
  }
  if (pipeGlide_.IsActive()) {
    pipeGlide_.Kill();
    isJumpState = false;
  }
}

// --- jumps ---

void PlayerController::OnJumperPlatform(engine::Collider& other) {
  auto* platform = Touched<JumperPlatform>(other, "JumperPlatform");
  if (platform == nullptr) return;
  const float jumpPower = platform->jumpPower;
  platform->SetAnimation();
  Vibrate(*this, engine::HapticPreset::RigidImpact);
  isJumpState = true;
  PlaySound(Core::SFXManager::Sounds::Trampoline);
  WriteMoveEvent("platform");
  auto* rb = gameObject().GetComponent<engine::Rigidbody>();
  if (rb != nullptr) rb->isKinematic = true;
  engine::Tweens& tweens = world().tweens;
  // One forward somersault of the number.
  if (digitsTransform != nullptr)
    tweens.Rotate(*digitsTransform,
                  engine::Transform::ToEuler(transform().rotation()) + glm::vec3(kSomersaultDegrees, 0.f, 0.f),
                  kPlatformJumpSeconds, engine::RotateMode::FastBeyond360);
  // Onto the target's height and place along the track. The root stays on the track's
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

void PlayerController::InGameJumperSystem(bool isGoingUp, float jumpPower) {
  if (digitsTransform == nullptr) return;
  if (isGoingUp) WriteMoveEvent("jumper");
  engine::Transform* digits = digitsTransform;
  const float from = digits->localPosition().y;
  const float to = isGoingUp ? jumpPower : kJumpLandingY;
  engine::Ref<PlayerController> self(this);
  world()
      .tweens
      .Value<float>(*digits, from, to, kJumpHalfSeconds,
                    [digits](float y) {
                      const glm::vec3 at = digits->localPosition();
                      digits->SetLocalPosition({at.x, y, at.z});
                    })
      .SetEase(isGoingUp ? engine::Ease::OutSine : engine::Ease::InSine)
      .OnComplete([self, isGoingUp, jumpPower] {
        PlayerController* p = self.get();
        if (p == nullptr) return;
        if (isGoingUp)
          p->InGameJumperSystem(false, jumpPower);
        else
          p->LandInGameJump();
      });
  // The digit characters stop animating in the air.
  SetDigitAnimators(false);
}

void PlayerController::LandInGameJump() {
  isJumpState = false;
  if (auto* constraint = gameObject().GetComponentInChildren<PositionConstraint>(true)) {
    constraint->constraintActive = false;
    constraint->transform().SetLocalScale(glm::vec3(1.f));
    constraint->transform().SetLocalPosition(kConstraintRestPosition);
  }
  SetSteering(true);
  SetDigitAnimators(true);
}

void PlayerController::SetDigitAnimators(bool on) {
  if (digitsTransform == nullptr) return;
  for (int i = 0; i < digitsTransform->childCount(); ++i)
    if (auto* animator = digitsTransform->GetChild(i)->gameObject().GetComponent<Animator>()) animator->SetEnabled(on);
}

// --- walls and rails ---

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

void PlayerController::OnRailTrigger(engine::Collider& /*other*/) {
  if (isRailState) return;  // already riding: the root's own trigger box meets the rail too
  engine::Transform* b = body();
  if (b == nullptr) return;
  isRailState = true;
  WriteMoveEvent("rail");
  // The body rides on its own rigid body, as wide as the number, held on the rail by gravity.
  if (auto* box = b->gameObject().GetComponent<engine::BoxCollider>()) {
    box->SetEnabled(true);
    glm::vec3 size = box->size();
    size.x = static_cast<float>(activeDigitCount - kRailNarrowestDigits) * kRailWidthPerDigit + kRailNarrowestWidth;
    box->SetSize(size);
  }
  auto& rideBody = b->gameObject().AddComponent<engine::Rigidbody>();
  rideBody.freezeRotationX = true;
  rideBody.freezeRotationY = true;
  // The root keeps receiving contacts while the body moves on its own.
  gameObject().AddComponent<engine::BoxCollider>().SetTrigger(true);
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

// --- stairway ---

void PlayerController::ClimbTheStairs(int stairCount) {
  WriteMoveEvent("stairs");
  const auto n = static_cast<float>(stairCount);
  isJumpState = true;
  engine::Ref<PlayerController> self(this);
  climbTween = world()
                   .tweens
                   .Move(transform(), transform().position() + glm::vec3(0.f, n * kStairHeight, n * kStairDepth),
                         n * kStairSeconds)
                   .OnComplete([self] {
                     if (PlayerController* p = self.get()) p->isJumpState = false;
                   });
  if (engine::Transform* b = body())
    world().tweens.LocalMoveX(*b, b->localPosition().x > 0.f ? kClimbRightX : kClimbLeftX, kClimbSideSeconds);
  SetSteering(false);
}

void PlayerController::DropBackToRoad(int stairCount) {
  const auto n = static_cast<float>(stairCount);
  world().scheduler.Invoke(*this, "KillClimbTween", n * kStairKillSeconds, [this] { KillClimbTween(); });
  // The landing is measured now, from where the climb started, and lies on the road: the
  // root has no gravity to bring it down later.
  const glm::vec3 at = transform().position();
  const glm::vec3 landing{at.x, roadHeight_, at.z + n * kStairDepth + kDropBeyond};
  engine::Ref<PlayerController> self(this);
  world()
      .tweens.Jump(transform(), landing, kDropJumpPower, kDropJumps, kDropSeconds)
      .SetDelay(n * kStairSeconds)
      // The climb's end clears the flag in the step the drop begins; the drop is a jump too.
      .OnUpdate([self] {
        if (PlayerController* p = self.get()) p->isJumpState = true;
      })
      .OnComplete([self] {
        PlayerController* p = self.get();
        if (p == nullptr) return;
        p->isJumpState = false;
        p->SetSteering(true);
      });
}

void PlayerController::KillClimbTween() { climbTween.Kill(); }

// --- stop and collapse ---

void PlayerController::StopChar() {
  // The tween brakes whatever speed a later drive would use; the body stops at once.
  if (player != nullptr) {
    Tools::Player::PlayerMovementController* movement = player;
    TweenSpeed(0.f, kStopSeconds).OnUpdate([movement] {
      if (movement->rb != nullptr)
        movement->rb->velocity =
            movement->transform().forward() * movement->speed * movement->world().time.fixedDeltaTime();
    });
    if (movement->rb != nullptr) movement->rb->velocity = glm::vec3(0.f);
  }
  if (fireLoopStarted_) StopFire();
  // Whether or not the player's loop ran.
  if (isPetActive)
    if (PetController* pet = Pet()) pet->StopFire();
}

void PlayerController::DropPlayer() {
  for (Animator* animator : gameObject().GetComponentsInChildren<Animator>(true))
    animator->SetInteger("randomN", kCollapse);
  // Only the seventh skin darkens.
  const engine::SettingsStore* store = Core::Context().store;
  if (store == nullptr || store->GetString(Core::Keys::SkinPanelItem(kDarkSkinIndex), "") != "Selected") return;
  for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
    // Bound to the renderer: the tween dies with it, so the pointer never dangles.
    world().tweens.To<glm::vec4>(
        *renderer, [renderer] { return renderer->material().GetColor("_Color"); },
        [renderer](glm::vec4 c) { renderer->material().SetColor("_Color", c); }, kDarkSkinColour, kDarkenSeconds);
  }
}

}  // namespace Kavrin::Scripts::Main
