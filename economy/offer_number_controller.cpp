// OfferNumberController: the three show-room demonstrations and the offer number's digits.
#include "economy/offer_number_controller.h"

#include "economy/detail/economy_steps.h"

#include "core/settings_keys.h"
#include "player/digit_mesh_display.h"
#include "player/player_controller.h"
#include "player/projectiles/projectile_controller.h"

#include "engine/physics/physics.h"
#include "engine/world/world.h"

namespace {

using Kavrin::Core::CORE;
using Kavrin::Core::ItemTypes;
using Kavrin::Scripts::Main::PlayerController;
using Kavrin::Scripts::Main::ProjectileController;
namespace Keys = Kavrin::Core::Keys;
namespace Display = Kavrin::Scripts::Main::DigitMeshDisplay;

// Start count.
constexpr float kStartPopSeconds = 0.4f;
constexpr float kTargetShownSeconds = 2.f;
constexpr float kOwnShownSeconds = 1.f;
// Distance the particle sits below the digits, along world y.
constexpr float kParticleBelow = 0.15f;
// Bullet count.
constexpr int kBulletShooterValue = 100;
constexpr int kOwnShots = 4;
constexpr float kOwnShotGap = 0.2f;
constexpr int kOfferShots = 15;
constexpr float kOfferShotGap = 0.3f;
constexpr float kChangePause = 0.5f;
// With these values a bullet turn lasts 0.8 s of own shots, 1 s around the particle, 4.5 s of
// offered shots and this 3 s rest, 9.3 s in all.
constexpr float kTurnRest = 3.f;
constexpr float kShotUp = 1.f;
constexpr float kShotLeft = 0.4f;
constexpr float kShotSpeed = 8.f;
// Multishot.
constexpr int kFanShots = 50;
constexpr float kFanShotGap = 0.1f;
constexpr float kFanSide = 0.8f;
// Every show-room shot.
constexpr float kShotScale = 0.8f;
constexpr float kShotLife = 0.75f;
constexpr glm::vec3 kPop{0.25f};
// Shorter than kStartPopSeconds, so a start-count pop has ended before the next step changes the
// number.
constexpr float kPopSeconds = 0.35f;

int PlayerValue() { return PlayerController::Instance != nullptr ? PlayerController::Instance->myValue : 0; }
// Without a player the shots carry 1, while the shown number above falls back to 0.
int PlayerBulletValue() {
  return PlayerController::Instance != nullptr ? PlayerController::Instance->myBulletValue : 1;
}
int StoredLevel(int upgrade) {
  return economy::detail::Store().GetInt(Keys::UpgradeLevel(upgrade), Keys::UpgradeLevelDefault);
}

}  // namespace

void OfferNumberController::StartItemAnimation() {
  engine::Sequences& sequences = world().sequences;
  // _demoCor holds whichever sequence is current, opening or turn, so this one stop is enough to
  // keep two demonstrations from driving the same number.
  sequences.Stop(_demoCor);
  switch (itemType) {
    case ItemTypes::StartCount: _demoCor = sequences.Start(*this, StartCountSteps()); return;
    case ItemTypes::BulletCount: _demoCor = sequences.Start(*this, BulletCountSteps()); return;
    case ItemTypes::MultiShot: _demoCor = sequences.Start(*this, MultiShotSteps()); return;
  }
}

// Built as two sequences because Loop repeats a whole one. The last step of the opening starts the
// turn and puts its handle in _demoCor; without that, a restart could not stop the loop.
engine::Steps OfferNumberController::StartCountSteps() {
  // The opening (0 and a pop) runs once; the turn from the particle on repeats.
  engine::Steps turn;
  // The lambdas read targetValue and the player's value when their step runs, not when the steps
  // are built, so a changed value shows in the next turn. One turn takes 2 + 1 + 0.4 = 3.4 s.
  turn.Do([this] {
        PlayChangeParticle();
        SetMeshNumber(targetValue);
      })
      .Wait(kTargetShownSeconds)
      .Do([this] { SetMeshNumber(PlayerValue()); })
      .Wait(kOwnShownSeconds)
      .Do([this] { PlayAnimation(); })
      .Wait(kStartPopSeconds)
      .Loop();
  return engine::Steps()
      .Do([this] {
        SetMeshNumber(0);
        PlayAnimation();
      })
      .Wait(kStartPopSeconds)
      .Do([this, turn] { _demoCor = world().sequences.Start(*this, turn); });
}

engine::Steps OfferNumberController::BulletCountSteps() {
  // Worked out again for each shot, so the shots follow the number if it moves or turns. The
  // offsets run along its own axes.
  const auto muzzle = [this] {
    const engine::Transform& t = transform();
    return t.position() + t.up() * kShotUp - t.right() * kShotLeft;
  };
  engine::Steps turn;
  for (int i = 0; i < kOwnShots; ++i)
    turn.Do([this, muzzle] { Fire(muzzle(), transform().forward() * kShotSpeed, PlayerBulletValue()); })
        .Wait(kOwnShotGap);
  turn.Wait(kChangePause).Do([this] { PlayChangeParticle(); }).Wait(kChangePause);
  // The offer is added to the player's value: an offer of 5 with a bullet value of 2 fires shots
  // of 7.
  for (int i = 0; i < kOfferShots; ++i)
    turn.Do([this, muzzle] { Fire(muzzle(), transform().forward() * kShotSpeed, targetValue + PlayerBulletValue()); })
        .Wait(kOfferShotGap);
  // The target is cleared after the rest, so the total stays readable for 3 s and the next turn
  // counts from 0 again.
  turn.Wait(kTurnRest).Do([this] { SetEnc(0); }).Loop();
  return engine::Steps()
      .Do([this] {
        // The 100 is only what the shooter displays; its shots take their values from the turn's
        // steps.
        SetMeshNumber(kBulletShooterValue);
        SetEnc(0);
      })
      .Do([this, turn] { _demoCor = world().sequences.Start(*this, turn); });
}

engine::Steps OfferNumberController::MultiShotSteps() {
  // The target restarts one below the stored level: level 3 gives 2.
  const auto reset = [this] { SetEnc(StoredLevel(2) - 1); };
  engine::Steps turn;
  // The loop lays out all 50 shots as separate steps, and each lambda keeps its own copy of the
  // shot number. Shot 1 leans left, shot 2 right. Together they take 5 s.
  for (int shot = 1; shot <= kFanShots; ++shot)
    turn.Do([this, shot] {
          const engine::Transform& t = transform();
          const float side = shot % 2 == 1 ? -kFanSide : kFanSide;  // odd shots to the left
          Fire(t.position(), t.up() + t.right() * side, myValue);
        })
        .Wait(kFanShotGap);
  turn.Wait(kChangePause).Do([this] { PlayChangeParticle(); }).Wait(kChangePause).Do(reset).Loop();
  return engine::Steps()
      .Do([this, reset] {
        // Set here because the fan's shots carry myValue, read as each one is fired. The turn
        // starts without a wait, so the first shot leaves while the pop still plays.
        myValue = StoredLevel(0);
        SetMeshNumber(myValue);
        reset();
        PlayAnimation();
      })
      .Do([this, turn] { _demoCor = world().sequences.Start(*this, turn); });
}

void OfferNumberController::SetMeshNumber(int val) {
  // Stored before the checks, so myValue is right even when nothing can be drawn.
  myValue = val;
  const Kavrin::Core::GameData* data = CORE::Data;
  // The check for an empty list must come before front(), which has no defined result on an empty
  // vector.
  if (data == nullptr || data->allCharacterSets.empty() || digitsTransform == nullptr) return;
  Display::DrawOfferNumber(*this, val, data->allCharacterSets.front(), Display::SelectedMoneySymbol());
}

void OfferNumberController::PlayAnimation() {
  if (!animationEnabled || digitsParent == nullptr) return;
  engine::Tweens& tweens = world().tweens;
  // A pop cut short would leave the digits at an odd scale, and the next punch would start from
  // there. Ending the old tween and restoring scale 1 first keeps pops from adding up.
  tweens.Kill(digitsParent->gameObject());
  digitsParent->SetLocalScale(glm::vec3(1.f));
  tweens.PunchScale(*digitsParent, kPop, kPopSeconds);
}

void OfferNumberController::PlayChangeParticle() {
  engine::ParticleSystem* particle = changeParticle.get();
  if (particle == nullptr) return;
  // Placed again at each play, so it follows the digits; with no digitsParent it plays where it
  // stands.
  if (digitsParent != nullptr)
    particle->transform().SetPosition(digitsParent->position() - glm::vec3(0.f, kParticleBelow, 0.f));
  particle->Play();
}

void OfferNumberController::SetEnc(int value) {
  Kavrin::Scripts::Main::EnemyNumberController* target = enc.get();
  if (target == nullptr) return;
  // The value goes in first, because the target's SetMeshNumber takes no argument.
  target->Data.myValue = value;
  target->SetMeshNumber();
}

void OfferNumberController::Fire(glm::vec3 at, glm::vec3 velocity, int value) {
  engine::GameObject* shot = world().pools.Spawn(projectile, at, transform().rotation());
  // With nothing spawned this shot is dropped and the sequence carries on.
  if (shot == nullptr) return;
  shot->transform().SetLocalScale(shot->transform().localScale() * kShotScale);
  if (auto* body = shot->GetComponent<engine::Rigidbody>()) body->velocity = velocity;
  if (auto* controller = shot->GetComponent<ProjectileController>())
    controller->SetMyDigits(kShotLife, value, 0.f, true);
}
