// PetController: the companion that runs behind and beside the player and shoots shots of
// its own, worth its pet index + 1, every `fireRate` seconds (none while the player jumps or
// rides a pipe). It keeps 0.4 to one side of the followed body and changes sides when the
// body steers past ±0.52, sliding at 5 units a second. In the shop's show room
// (`isShowroomPet`) it stands still and shoots toward the camera.
// Once stopped, the pet's fire loop is not restarted in that level (StartFire only restarts
// the run animation): as the original played.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/sequence/sequence.h"

namespace Kavrin::Scripts::Main {

class PetController : public engine::Component {
 public:
  static constexpr float kSideOffset = 0.4f;
  static constexpr float kSwitchSideAt = 0.52f;
  static constexpr float kSlideSpeed = 5.f;   // units a second
  static constexpr float kBehind = 0.65f;     // behind the followed body
  static constexpr float kShotScale = 0.75f;  // of the projectile template's scale
  static constexpr float kShotHeight = 0.5f;
  static constexpr float kShotAhead = 0.2f;
  static constexpr float kShowroomShotAhead = 0.1f;

  std::vector<engine::GameObject*> allPets;   // one per pet, all hidden but the active one
  engine::Transform* targetObject = nullptr;  // what the pet follows (the player's body)
  std::string projectilePrefab;
  engine::GameObject* activePetObject = nullptr;
  float fireRate = 0.5f;  // the template sets it
  int myValue = 1;        // value of each shot: pet index + 1
  engine::SequenceHandle _fireCor;
  float distanceVal = 1.f;  // sideways offset from the followed object
  bool isShowroomPet = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void SetPet(int petIndex);
  void StartFire();
  void StopFire();
  void StartShowRoomFire(int itemID);
  [[nodiscard]] bool fireLoopStarted() const { return fireLoopStarted_; }

 private:
  void Fire();
  void FireInShowRoom();

  bool fireLoopStarted_ = false;  // _fireCor was set once (Stop empties our handles)
  bool warnedNoShopLayer_ = false;
};

}  // namespace Kavrin::Scripts::Main
