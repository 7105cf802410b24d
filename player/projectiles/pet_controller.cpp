// PetController: following, choosing the pet, and the two fire loops.
#include "player/projectiles/pet_controller.h"

#include <cmath>
#include <string>

#include "core/remote_params.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/presentation.h"
#include "engine/world/world.h"
#include "player/animator.h"
#include "player/player_controller.h"
#include "player/projectiles/pet_body.h"
#include "player/projectiles/projectile_controller.h"

namespace Kavrin::Scripts::Main {
namespace {

constexpr float kShowroomTurnDegrees = 180.f;
constexpr std::string_view kShopOfferLayer = "ShopOffer";

// Steps toward the target without overshooting: from 0 to 0.4 with a step of 0.1 it gives 0.1, and
// once the rest is no larger than the step it returns the target itself, so the pet settles
// instead of trembling around it.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

void PetController::Awake() { distanceVal = 1.f; }

void PetController::Start() { distanceVal = kSideOffset; }

void PetController::Update() {
  if (isShowroomPet || targetObject == nullptr) return;
  // The side is chosen from the local x, while the position below uses world coordinates. Between
  // -0.52 and 0.52 neither branch runs and the last side stays: a body that reached 0.6 keeps the
  // offset at -0.4 on its way back through 0, until it passes -0.52.
  const float followedLocalX = targetObject->localPosition().x;
  if (followedLocalX > kSwitchSideAt)
    distanceVal = -kSideOffset;
  else if (followedLocalX < -kSwitchSideAt)
    distanceVal = kSideOffset;
  const glm::vec3 followed = targetObject->position();
  // Only x is eased; y and z are copied from the body each frame. With the body steering no
  // further, a change of side covers 0.8 units and takes 0.16 s.
  const float x =
      MoveTowards(transform().position().x, followed.x + distanceVal, world().time.deltaTime() * kSlideSpeed);
  transform().SetPosition({x, followed.y, followed.z - kBehind});
}

void PetController::SetPet(int petIndex) {
  // Checked before any pet is hidden, so a bad index leaves the current pet and its shot value as
  // they were.
  if (petIndex < 0 || petIndex >= static_cast<int>(allPets.size()) ||
      allPets[static_cast<size_t>(petIndex)] == nullptr) {
    engine::LogWarn("PET_INDEX_UNKNOWN", "pet " + std::to_string(petIndex) + " is not among the " +
                                             std::to_string(allPets.size()) + " pets; the pet is unchanged");
    return;
  }
  for (engine::GameObject* pet : allPets)
    if (pet != nullptr) pet->SetActive(false);
  activePetObject = allPets[static_cast<size_t>(petIndex)];
  activePetObject->SetActive(true);
  if (auto* petBody = activePetObject->GetComponent<PetBody>(); petBody != nullptr && petBody->foot != nullptr)
    petBody->foot->SetActive(Core::Remote::Read(Core::Remote::Collectable_Pet_Leg_Status));
  myValue = petIndex + 1;
}

void PetController::StartFire() {
  if (activePetObject != nullptr)
    if (auto* animator = activePetObject->GetComponentInChildren<Animator>())
      animator->CrossFadeInFixedTime("sprint", 0.f);
  if (fireLoopStarted_) return;
  fireLoopStarted_ = true;
  // The loop fires first and waits afterwards. The wait is given as a function that reads
  // fireRate, not as a number fixed when the loop is built.
  _fireCor =
      world().sequences.Start(*this, engine::Steps().Do([this] { Fire(); }).Wait([this] { return fireRate; }).Loop());
}

void PetController::StopFire() {
  // The handle is emptied by Stop; fireLoopStarted_ keeps it "set" for StartFire.
  if (fireLoopStarted_) world().sequences.Stop(_fireCor);
}

// Takes the shot value from the item, whatever SetPet chose. The loop's handle is not stored in
// _fireCor, so StopFire does not reach it.
void PetController::StartShowRoomFire(int itemID) {
  myValue = itemID + 1;
  world().sequences.Start(*this,
                          engine::Steps().Do([this] { FireInShowRoom(); }).Wait([this] { return fireRate; }).Loop());
}

void PetController::Fire() {
  const PlayerController* real = PlayerController::Instance;
  // Skips this shot only; the loop keeps running, so shooting resumes by itself on a later round
  // once the jump or pipe ride is over.
  if (real == nullptr || real->isJumpState || real->isPipeState || activePetObject == nullptr) return;
  const glm::vec3 at = activePetObject->transform().position() + glm::vec3(0.f, kShotHeight, kShotAhead);
  engine::GameObject* shot = world().pools.Spawn(projectilePrefab, at, glm::quat(1.f, 0.f, 0.f, 0.f));
  if (shot == nullptr) return;
  // Comes after the spawn has placed the shot, because SetMyDigits records the current position as
  // the launch point.
  if (auto* projectile = shot->GetComponent<ProjectileController>())
    projectile->SetMyDigits(real->range, myValue, 0.f, false);
  shot->transform().SetLocalScale(shot->transform().localScale() * kShotScale);
}

void PetController::FireInShowRoom() {
  const PlayerController* real = PlayerController::Instance;
  if (real == nullptr || activePetObject == nullptr) return;
  const engine::Transform& pet = activePetObject->transform();
  const glm::vec3 at = pet.position() + glm::vec3(0.f, kShotHeight, kShowroomShotAhead);
  engine::GameObject* shot = world().pools.Spawn(projectilePrefab, at, glm::quat(1.f, 0.f, 0.f, 0.f));
  if (shot == nullptr) return;
  // Passed as an ordinary shot, not an offer shot, so ProjectileController::FixedUpdate moves it.
  // That reads the rotation on each physics step, which is why the turn set below also decides
  // where it flies.
  if (auto* projectile = shot->GetComponent<ProjectileController>())
    projectile->SetMyDigits(real->range, myValue, 0.f, false);
  // Turned back toward the show-room camera.
  shot->transform().SetRotation(pet.rotation() *
                                glm::angleAxis(glm::radians(kShowroomTurnDegrees), glm::vec3(0.f, 1.f, 0.f)));
  const int layer = world().physics.NameToLayer(kShopOfferLayer);
  // The shot is already placed, valued and turned here, so without the layer it still flies. The
  // flag keeps the loop from repeating the warning for each shot.
  if (layer < 0) {
    if (!warnedNoShopLayer_)
      engine::LogWarn("PET_NO_SHOP_LAYER", "the scene names no layer 'ShopOffer'; show-room shots keep their layer");
    warnedNoShopLayer_ = true;
    return;
  }
  shot->SetLayer(layer);
  // Only the first child gets the layer as well; deeper or further children keep theirs.
  if (shot->transform().childCount() > 0) shot->transform().GetChild(0)->gameObject().SetLayer(layer);
}

}  // namespace Kavrin::Scripts::Main
