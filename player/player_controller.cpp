// PlayerController: the value model, the forward run, the fire loop, roll-mode presentation
// and the small operations others call. The digit display lives in
// player_controller_digits.cpp, the special moves in player_controller_moves.cpp.
#include "player/player_controller.h"

#include <cmath>
#include <glm/common.hpp>
#include <memory>

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/level_manager.h"
#include "core/remote_params.h"
#include "core/saturating.h"
#include "core/services/haptic_manager.h"
#include "core/services/sfx_manager.h"
#include "core/settings_keys.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/presentation.h"
#include "engine/store/store.h"
#include "engine/world/world.h"
#include "player/animator.h"
#include "player/movement/look_rotation.h"
#include "player/movement/player_movement_controller.h"
#include "player/movement/touch_input.h"
#include "player/projectiles/number_stack_controller.h"
#include "player/projectiles/pet_controller.h"
#include "player/projectiles/projectile_controller.h"

namespace Kavrin::Scripts::Main {
namespace {

using Core::CORE;

// Upgrade ids of UpgradeValuesSet, and the store's upgrade index each one reads.
constexpr int kUpgradeStartValue = 0;   // reads upgrade 2 (start count)
constexpr int kUpgradeFireRate = 1;     // reads upgrade 3
constexpr int kUpgradeRange = 2;        // reads upgrade 4
constexpr int kUpgradeBulletValue = 3;  // reads upgrade 0 (bullet count)
constexpr int kStoreBulletCount = 0;
constexpr int kStoreStartCount = 2;
constexpr int kStoreFireRate = 3;
constexpr int kStoreRange = 4;
constexpr float kFireRateUpgradeDivisor = -500.f;  // each level takes 1/500 s off
constexpr float kRangeUpgradeDivisor = 50.f;       // each level adds 1/50 s

// Gate powers.
constexpr float kRangeGateDivisor = 100.f;
constexpr float kFireRateGateDivisor = -80.f;

constexpr float kFightLevelSwipeClamp = 0.8f;
// The real player runs the left half of the fight arena (art/special_level_templates.h).
constexpr float kFightLaneX = -1.75f;
constexpr float kGarbageCollectorBehind = 4.f;
constexpr float kMultiShotDrift = 0.06f;  // odd shots to the left, even ones to the right

// Roll mode.
const glm::vec3 kRollTrailStart{1.45f, 1.f, 0.f};
const glm::vec3 kRollTrailGrown{1.45f, 1.f, 1.3f};
constexpr float kRollTrailGrowSeconds = 1.25f;
constexpr float kRollSpinDegrees = 4.f;  // per physics step
constexpr float kRollTextureStretchTo = 4.5f;
constexpr float kRollTextureStretchSeconds = 2.f;
constexpr float kRollSecondaryMotionBackAt = 1.5f;
constexpr float kRollTextureScroll = 4.f;  // per second
constexpr float kRollShrink = 0.998f;      // per physics step
constexpr float kTurnThreshold = 1.f;      // finger pixels per frame before the ball turns
constexpr float kTurnSide = 1.4f;
constexpr float kTurnSeconds = 0.2f;

// Value punch and pickup spin.
const glm::vec3 kPunch{0.3f, 0.3f, 0.3f};
constexpr float kPunchSeconds = 0.2f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.f;
constexpr float kPickupSpinSeconds = 0.4f;  // a whole turn
constexpr float kFullTurn = 360.f;

// Shop-preview trails.
constexpr float kPreviewTrailDrop = 0.05f;
constexpr float kPreviewTrailStreak = 2.f;
constexpr float kPreviewTrailSeconds = 0.15f;

// The fight opponent's steering.
constexpr int kFakeSteerMin = -100;
constexpr int kFakeSteerMaxExclusive = 100;
constexpr float kFakeSteerSeconds = 0.1f;
constexpr float kFakeWaitMin = 0.1f;
constexpr float kFakeWaitMax = 0.3f;

int StoredInt(const std::string& key, int def) {
  const engine::SettingsStore* store = Core::Context().store;
  return store != nullptr ? store->GetInt(key, def) : def;
}

bool IsFightLevel() { return CORE::LevelManager != nullptr && CORE::LevelManager->isFightLevel; }

void CrossFadeAll(engine::GameObject& root, std::string_view state) {
  for (Animator* animator : root.GetComponentsInChildren<Animator>()) animator->CrossFadeInFixedTime(state, 0.f);
}

engine::TrailRenderer* TrailOf(engine::GameObject* object) {
  return object != nullptr ? object->GetComponentInChildren<engine::TrailRenderer>(true) : nullptr;
}

}  // namespace

// --- creation and start ---

void PlayerController::Awake() {
  if (!isFakePlayer) Instance = this;
}

void PlayerController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PlayerController::Start() {
  // The template's root stands on the road at its feet; the level may start it anywhere along it.
  roadHeight_ = transform().position().y;
  for (int id : {kUpgradeStartValue, kUpgradeFireRate, kUpgradeRange, kUpgradeBulletValue}) UpgradeValuesSet(id);
  vibrationRate = Core::Context().isAndroid ? Core::Remote::Read(Core::Remote::Vibration_Rate_DRD)
                                            : Core::Remote::Read(Core::Remote::Vibration_Rate);
  if (IsFightLevel() && !isFakePlayer) TakeFightLane();
}

void PlayerController::TakeFightLane() {
  if (isFakePlayer) return;
  if (player != nullptr) player->swipeClamp = kFightLevelSwipeClamp;
  const glm::vec3 at = transform().position();
  transform().SetPosition({kFightLaneX, at.y, at.z});
  if (engine::Transform* b = body()) b->SetLocalPosition({0.f, b->localPosition().y, b->localPosition().z});
  // Both runners start the fight from nothing, whatever the start-count upgrade says.
  if (!_isOfferPackUsed) {
    myValue = 0;
    SetMeshNumber();
  }
}

void PlayerController::UpgradeValuesSet(int ID) {
  switch (ID) {
    case kUpgradeStartValue:
      if (_isOfferPackUsed) return;
      myValue = StoredInt(Core::Keys::UpgradeLevel(kStoreStartCount), Core::Keys::UpgradeLevelDefault) - 1;
      if (IsFightLevel()) myValue = 0;
      SetMeshNumber();
      return;
    case kUpgradeFireRate:  // not clamped: only gates are held to the limits
      fireRate += static_cast<float>(StoredInt(Core::Keys::UpgradeLevel(kStoreFireRate),
                                               Core::Keys::UpgradeLevelPlayerFireRateRangeDefault)) /
                  kFireRateUpgradeDivisor;
      return;
    case kUpgradeRange:
      range += static_cast<float>(StoredInt(Core::Keys::UpgradeLevel(kStoreRange),
                                            Core::Keys::UpgradeLevelPlayerFireRateRangeDefault)) /
               kRangeUpgradeDivisor;
      return;
    case kUpgradeBulletValue:
      if (_isOfferPackUsed) return;
      myBulletValue = StoredInt(Core::Keys::UpgradeLevel(kStoreBulletCount), Core::Keys::UpgradeLevelDefault);
      return;
    default: return;
  }
}

// --- the run ---

void PlayerController::Update() {
  const bool playing = CORE::Data != nullptr && Core::IsPlaying(CORE::Data->GameState());
  if (playing && !isJumpState && !isPipeState) {
    if (player != nullptr) {
      const float step = world().time.fixedDeltaTime();
      const glm::vec3 forward = player->transform().forward();
      // Velocity = speed × physics step: 150 runs 3 units a second at 0.02 s.
      float speed = player->speed;
      if (isRuloActive) speed *= player->playerRuloSpeedMultiplier;
      if (player->rb != nullptr) player->rb->velocity = forward * speed * step;
      // On a rail the body rides on a rigid body of its own, still falling onto the rail. Our
      // root carries its children along, so the run is the root's: a forward velocity of the
      // body's own would run it ahead at twice the speed.
      if (isRailState)
        if (engine::Transform* b = body())
          if (auto* bodyRb = b->gameObject().GetComponent<engine::Rigidbody>())
            bodyRb->velocity = {0.f, bodyRb->velocity.y, 0.f};
    }
    if (!isFakePlayer && garbageCollector != nullptr)
      garbageCollector->transform().SetPosition({0.f, 0.f, transform().position().z - kGarbageCollectorBehind});
    // The debug toggle, as the roll gate does it.
    if (world().input.GetKeyDown('F')) Evolve2Roll();
    ApplyRollPresentation();
  }
  vibrationTimer += world().time.deltaTime();
}

void PlayerController::ApplyRollPresentation() {
  if (isChangeSettingsActvated) return;
  isChangeSettingsActvated = true;
  if (isRuloActive) {
    if (digitsTransform != nullptr) digitsTransform->gameObject().SetActive(false);
    if (ruloParent != nullptr) ruloParent->SetActive(true);
    if (ruloTrail != nullptr) {
      if (auto* motion = ruloTrail->GetComponentInParent<engine::SecondaryMotion>()) motion->SetEnabled(false);
      if (engine::Transform* holder = ruloTrail->transform().parent()) {
        holder->SetLocalScale(kRollTrailStart);
        world().tweens.Scale(*holder, kRollTrailGrown, kRollTrailGrowSeconds);
      }
    }
    StopFire();
  } else {
    if (digitsTransform != nullptr) digitsTransform->gameObject().SetActive(true);
    if (ruloParent != nullptr) ruloParent->SetActive(false);
    // A finisher met past the line of a gate-stage finish must not start shots that nothing
    // there takes.
    if (MayShootHere()) StartFire();
  }
}

void PlayerController::FixedUpdate() {
  if (!isRuloActive) return;
  const float step = world().time.fixedDeltaTime();
  if (ruloMesh != nullptr) {
    engine::Transform& mesh = ruloMesh->transform();
    mesh.SetLocalRotation(mesh.localRotation() * glm::angleAxis(glm::radians(kRollSpinDegrees), glm::vec3(1, 0, 0)));
  }
  engine::TrailRenderer* trail = TrailOf(ruloTrail);
  // The trail stretches in; its springiness comes back once it is long enough.
  if (!isTextureChangeSettingsActivated) {
    isTextureChangeSettingsActivated = true;
    world().tweens.Value<float>(*this, 0.f, kRollTextureStretchTo, kRollTextureStretchSeconds, [this](float v) {
      engine::TrailRenderer* t = TrailOf(ruloTrail);
      if (t != nullptr) t->mainTexture.scale = {1.f, v};
      if (v >= kRollSecondaryMotionBackAt && ruloTrail != nullptr)
        if (auto* motion = ruloTrail->GetComponentInParent<engine::SecondaryMotion>()) motion->SetEnabled(true);
    });
  }
  textureOffset += step * kRollTextureScroll;
  if (trail != nullptr) trail->mainTexture.offset = {0.f, textureOffset};
  // Collected numbers give the size back.
  if (ruloParent != nullptr) ruloParent->transform().SetLocalScale(ruloParent->transform().localScale() * kRollShrink);
}

void PlayerController::SetTurnRotation(float xVal) {
  if (!isRuloActive || ruloParent == nullptr) return;
  const float side = xVal > kTurnThreshold ? kTurnSide : (xVal < -kTurnThreshold ? -kTurnSide : 0.f);
  // The finger reports every frame, and our tweens first move in the frame after they are
  // made: restarting the same turn each frame would never let it move.
  if (side == turnSide_ && turnTween_.IsActive()) return;
  world().tweens.Kill(*ruloParent);
  const glm::quat look = Tools::Player::LookRotation(glm::vec3(side, 0.f, 1.f));
  turnSide_ = side;
  turnTween_ =
      world().tweens.Rotate(*ruloParent, engine::Transform::ToEuler(look), kTurnSeconds, engine::RotateMode::Fast);
}

// --- firing ---

void PlayerController::StartFire() {
  if (isPetActive)
    if (PetController* pet = Pet()) pet->StartFire();
  // 4, taken first so that the loop's first wait already reads it.
  if (CORE::Data != nullptr && CORE::Data->isMultiShotEnabled) fireRate = kMultiShotFireRate;
  StartFireLoop();
  CrossFadeAll(gameObject(), "sprint");
  if (isFakePlayer) _fakeCor = world().sequences.Start(*this, FakePlayerSteering());
}

void PlayerController::StartFireLoop() {
  // First shot at once; each wait reads fireRate afresh, so gates apply from the next one.
  auto counter = std::make_shared<int>(0);
  _fireCor = world().sequences.Start(
      *this, engine::Steps().Do([this, counter] { Fire(*counter); }).Wait([this] { return fireRate; }).Loop());
  fireLoopStarted_ = true;
}

void PlayerController::StopFire() {
  if (!fireLoopStarted_) return;
  engine::SequenceHandle running = _fireCor;  // Stop empties the handle it is given; ours stays set
  world().sequences.Stop(running);
  if (isPetActive)
    if (PetController* pet = Pet()) pet->StopFire();
}

bool PlayerController::MayShootHere() const {
  return !isInFinish || (CORE::Data != nullptr && CORE::Data->isHumanGunLevelEndActive);
}

bool PlayerController::ShotsSpendValue() const {
  return isInFinish && CORE::Data != nullptr && CORE::Data->isHumanGunLevelEndActive &&
         !Core::Remote::Read(Core::Remote::LevelEndBlock_Gate_Status);
}

void PlayerController::Fire(int& shotCounter) {
  // The rhythm goes on during jumps and pipe rides; only the shots are left out.
  if (isJumpState || isPipeState) return;
  // Past the line of a combo finish the value is spent on shots, down to nothing, never into
  // debt: with nothing left the run ends where it is (a finish reached, so not a loss). After
  // a revive the shots are the advert's and cost nothing.
  const bool spending = ShotsSpendValue() && !isUsedRevive;
  if (spending && myValue <= 0) {
    LevelEndFeedback();
    return;
  }
  ++shotCounter;
  if (projectilePrefab.empty() || spawnPoint == nullptr) {
    if (!warnedNoProjectile_)
      engine::LogWarn("PLAYER_NO_PROJECTILE", "player '" + gameObject().name() +
                                                  "' has no projectile template or spawn point; it fires nothing");
    warnedNoProjectile_ = true;
  } else if (engine::GameObject* shot = world().pools.Spawn(projectilePrefab, spawnPoint->transform().position(),
                                                            glm::quat(1.f, 0.f, 0.f, 0.f))) {
    if (auto* projectile = shot->GetComponent<ProjectileController>()) {
      const float drift = shotCounter % 2 == 1 ? -kMultiShotDrift : kMultiShotDrift;
      projectile->SetMyDigits(range, myBulletValue, drift, false);
    }
  }
  if (spending) {
    myValue -= 1;
    SetMeshNumber();
    if (myValue == 0) LevelEndFeedback();
  }
}

void PlayerController::SetStatus(float amount, const std::string& type) {
  if (type == "range")
    range += amount / kRangeGateDivisor;
  else if (type == "fire rate")
    fireRate += amount / kFireRateGateDivisor;
  range = glm::clamp(range, kRangeMin, kRangeMax);
  fireRate = glm::clamp(fireRate, kFireRateMin, kFireRateMax);
}

void PlayerController::IncreaseValue(int amount) {
  myValue = Core::AddSaturated(myValue, amount, "PLAYER_VALUE_SATURATED", "the player's value");
  SetMeshNumber();
  if (CORE::SFX != nullptr) CORE::SFX->PlaySound(Core::SFXManager::Sounds::Pop);
  _punchTween.Kill();
  if (engine::Transform* b = body()) {
    b->SetLocalScale(glm::vec3(1.f));
    _punchTween = world().tweens.PunchScale(*b, kPunch, kPunchSeconds, kPunchVibrato, kPunchElasticity);
  }
}

void PlayerController::SetProjectileHaptic() {
  if (vibrationTimer < vibrationRate || isFakePlayer) return;
  if (CORE::Haptics != nullptr) CORE::Haptics->Vibrate(engine::HapticPreset::RigidImpact);
  vibrationTimer = 0.f;
}

// --- trails, pets, pickups ---

void PlayerController::UpdateTrails(int trailID) {
  const std::vector<std::string>* textures = CORE::Data != nullptr ? &CORE::Data->trailTextures : nullptr;
  for (engine::GameObject* parent : trailParents) {
    if (parent == nullptr || parent->transform().childCount() == 0) continue;
    engine::GameObject& trail = parent->transform().GetChild(0)->gameObject();
    trail.SetActive(trailID != 0);
    if (trailID == 0) continue;
    if (textures == nullptr || trailID < 0 || trailID > static_cast<int>(textures->size())) {
      engine::LogWarn("PLAYER_TRAIL_UNKNOWN",
                      "trail " + std::to_string(trailID) + " has no texture; the trail keeps its own");
      continue;
    }
    if (auto* renderer = trail.GetComponent<engine::TrailRenderer>())
      renderer->mainTexture.name = (*textures)[static_cast<size_t>(trailID - 1)];
  }
}

void PlayerController::SetShopTrails(bool status, int trailID) {
  for (engine::ObjectRef& clone : tmpTrailList)
    if (engine::GameObject* object = clone.get()) scene().Destroy(*object);
  tmpTrailList.clear();
  if (!status || trailID == 0) return;
  const std::vector<std::string>* textures = CORE::Data != nullptr ? &CORE::Data->trailTextures : nullptr;
  const bool hasTexture = textures != nullptr && trailID > 0 && trailID <= static_cast<int>(textures->size());
  // Every active trail parent up to the first inactive one.
  for (engine::GameObject* parent : trailParents) {
    if (parent == nullptr || !parent->activeSelf()) break;
    if (parent->transform().childCount() < 2) continue;
    const engine::Transform& marker = *parent->transform().GetChild(1);
    const glm::vec3 at = marker.position();
    engine::GameObject* clone =
        scene().Instantiate(trailPreviewPrefab, at - glm::vec3(0.f, kPreviewTrailDrop, 0.f), marker.rotation());
    if (clone == nullptr) return;  // the scene has said which template is missing
    tmpTrailList.emplace_back(clone);
    clone->SetActive(true);
    if (hasTexture)
      if (engine::TrailRenderer* renderer = TrailOf(clone))
        renderer->mainTexture.name = (*textures)[static_cast<size_t>(trailID - 1)];
    // The trail streaks out behind the standing player.
    world()
        .tweens.Move(*clone, at + glm::vec3(0.f, 0.f, -kPreviewTrailStreak), kPreviewTrailSeconds)
        .SetEase(engine::Ease::Linear);
  }
}

void PlayerController::SetActivePet(int petIndex) {
  isPetActive = true;
  PetController* pet = Pet();
  if (pet == nullptr) return;
  pet->SetPet(petIndex);
  if (fireLoopStarted_) pet->StartFire();
}

void PlayerController::SetPickupParticle() {
  // The number turns, not the whole body: a turning hit box sweeps its corners out and back in,
  // meeting what stands beside it (a pipe's mouth, a pit) a second time or by surprise.
  engine::Transform* spun = numbersTransform != nullptr ? numbersTransform : body();
  if (spun != nullptr) SpinNumber(*spun);
  if (pickUpParticle != nullptr) pickUpParticle->Play();
}

void PlayerController::SpinNumber(engine::Transform& spun) {
  // One turn about the up axis that always comes to rest facing the camera. A pickup during a
  // turn carries that turn on to the next whole turn (half a turn more at least): a second turn
  // stacked on a running one ended where it started, so the number stayed turned away, edge-on
  // or mirrored.
  pickupSpin_.Kill();
  const float from = pickupSpinDegrees_;
  float to = std::ceil((from - kFullTurn) / kFullTurn) * kFullTurn;
  if (to > from - kFullTurn * 0.5f) to -= kFullTurn;
  engine::Transform* turned = &spun;
  pickupSpin_ = world()
                    .tweens
                    .Value<float>(*this, from, to, kPickupSpinSeconds * (from - to) / kFullTurn,
                                  [this, turned](float degrees) {
                                    pickupSpinDegrees_ = degrees;
                                    turned->SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
                                  })
                    .OnComplete([this, turned] {
                      pickupSpinDegrees_ = 0.f;
                      turned->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
                    });
}

PetController* PlayerController::Pet() const { return gameObject().GetComponentInChildren<PetController>(true); }

void PlayerController::SetSteering(bool on) {
  if (auto* touch = gameObject().GetComponent<Tools::Player::TouchInput>()) touch->SetEnabled(on);
}

engine::Transform* PlayerController::body() const {
  return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

// --- contacts ---

void PlayerController::CollectStackedNumbers() {
  if (stack != nullptr) world().sequences.Start(*this, stack->MergeWithMainCourutine());
}

// The opponent steers at random: a nudge of frame time × [-100, 99] × sensitivity, every
// 0.1 to 0.3 s.
engine::Steps PlayerController::FakePlayerSteering() {
  return engine::Steps()
      .Do([this] {
        engine::Transform* b = body();
        if (b == nullptr || player == nullptr) return;
        const int r = world().random.Range(kFakeSteerMin, kFakeSteerMaxExclusive);
        const float x =
            glm::clamp(b->localPosition().x + world().time.deltaTime() * static_cast<float>(r) * player->sensivity,
                       -player->swipeClamp, player->swipeClamp);
        world().tweens.LocalMove(*b, {x, b->localPosition().y, b->localPosition().z}, kFakeSteerSeconds);
      })
      .Wait([this] { return world().random.Range(kFakeWaitMin, kFakeWaitMax); })
      .Loop();
}

}  // namespace Kavrin::Scripts::Main
