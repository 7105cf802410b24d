// EnemyNumberController: a number character on the track. Projectiles raise its value; the
// player, running into it, takes the value and collects it. Variants by its parameter record:
// running towards the player once play starts, armoured behind a shield of pieces that must be
// shot away first, a finish-line number that vanishes once shot up to zero, a small one; and
// after the level list has been played through more than once its value is shifted at random.
//
// Template layout: the level object's root is a container; its first child carries this
// component, a trigger collider tagged "EnemyNumber", a kinematic rigid body (so the running
// enemy meets pipes and stairway grounds), the digit rig and the character rigs (Animator:
// "run2", "idle3_dance1", "sprint"). The shield is a further child of the container: collider
// tagged "Shield", pieces with MeshMaterials whose first material is the crack overlay.
//
// Contacts come from the other side: a projectile on "EnemyNumber" calls BreakTheShield when
// isArmored, then IncreaseMyValue when isPassable (read after that call), unless isInsidePipe;
// the player adds myValue() to its own, re-parents the enemy under itself and calls Collect.
// The enemy's own contact is the pipe ("Pipe").
//
// Record properties: each field of Data has an accessor of the same name that reads and
// writes Data directly, e.g. `enemy.myValue() = 40; enemy.SetMeshNumber();`.
// Throttles (TrackNumber's timers): digits redraw at most every 0.015 s (meshTimer), shakes
// restart at most every shakeRate seconds (shakingTimer); requests in between are dropped.
// Leaves out the authoring-time preview refresh on LoadParameters (there is no edit mode; an
// authoring tool calls PreviewMeshNumber itself) and the look of the character rigs.
#pragma once

#include "level_objects/enemies/track_number.h"
#include "player/feedback_sequence.h"

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Kavrin::Scripts::Main {

class EnemyNumberController : public TrackNumber {
 public:
  struct PrefabData {
    int myValue = 0;
    bool canMove = false;              // runs once play starts; cleared when the run starts
    bool isMoving = false;             // canMove as it was at scene start; nothing reads it
    bool isLastInLevel = false;        // exempt from the repeat-pass shift
    bool isFinishlineNumber = false;   // removed once its value reaches 0 or more
    bool isArmored = false;            // has a shield
    bool isSmallNumber = false;        // the container at three quarters of its size
    int hitRequiredToBreakShield = 0;  // hits that together remove every shield piece
    friend bool operator==(const PrefabData&, const PrefabData&) = default;
  };

  // Rules, as the game tunes them (the punch and the collection moves: TrackNumber).
  static constexpr float kRunDistance = 60.f;  // units ahead along the enemy's forward ...
  static constexpr float kRunSeconds = 40.f;   // ... covered in this time, then it is gone
  static constexpr float kSmallNumberScale = 0.75f;
  static constexpr float kCrackFadeSeconds = 0.25f;
  static constexpr float kPieceShrinkSeconds = 0.25f;
  // The shield opens once this many pieces or fewer remain, whatever the total.
  static constexpr int kOpenShieldPieces = 15;
  static constexpr float kShieldSinkY = -2.f;
  static constexpr float kShieldSinkSeconds = 0.5f;
  static constexpr float kPipeRideSpeed = 8.f;  // units per second
  static constexpr float kPipePathDrop = 0.5f;  // the ride runs this far below the pipe path
  static constexpr int kPipePathResolution = 10;
  static constexpr float kPipeSlotDelay = 0.25f;
  static constexpr float kPipeSlotX = -0.65f;
  static constexpr float kPipeSlotMoveSeconds = 0.1f;
  static constexpr float kAfterPipeSeconds = 2.5f;
  static constexpr float kAfterPipeForward = 20.f;

  // One row of the repeat-pass shift: applies when LastLevel > passes × N + offset, adding a
  // uniform integer in [minAdd, maxAdd]. The first row that holds wins.
  struct RepeatPassBand {
    int passes;
    int offset;
    int minAdd;
    int maxAdd;
  };
  static constexpr std::array<RepeatPassBand, 6> kRepeatPassBands{{
      {6, -3, -200, 149},
      {5, -3, -480, 47},
      {4, -3, -350, 49},
      {3, -3, -200, 79},
      {2, -3, -100, 49},
      {1, 0, -50, 19},
  }};
  // The band for stored last level `lastLevel` and `levelCount` levels; null: no shift.
  [[nodiscard]] static const RepeatPassBand* RepeatPassBandFor(int lastLevel, int levelCount);

  PrefabData Data;

  // --- record properties ---
  int& myValue() { return Data.myValue; }
  [[nodiscard]] int myValue() const { return Data.myValue; }
  bool& canMove() { return Data.canMove; }
  [[nodiscard]] bool canMove() const { return Data.canMove; }
  bool& isMoving() { return Data.isMoving; }
  [[nodiscard]] bool isMoving() const { return Data.isMoving; }
  bool& isLastInLevel() { return Data.isLastInLevel; }
  [[nodiscard]] bool isLastInLevel() const { return Data.isLastInLevel; }
  bool& isFinishlineNumber() { return Data.isFinishlineNumber; }
  [[nodiscard]] bool isFinishlineNumber() const { return Data.isFinishlineNumber; }
  bool& isArmored() { return Data.isArmored; }
  [[nodiscard]] bool isArmored() const { return Data.isArmored; }
  bool& isSmallNumber() { return Data.isSmallNumber; }
  [[nodiscard]] bool isSmallNumber() const { return Data.isSmallNumber; }
  int& hitRequiredToBreakShield() { return Data.hitRequiredToBreakShield; }
  [[nodiscard]] int hitRequiredToBreakShield() const { return Data.hitRequiredToBreakShield; }

  // --- template ---
  engine::ObjectRef shield;
  std::vector<engine::ObjectRef> shieldPieces;  // remaining; shot-away pieces leave the list
  engine::Ref<FeedbackSequence> shieldEfects;   // played once, when the shield opens
  bool isFightOfferNumber = false;              // a display in the fight offer: no shift
  bool isOfferNumber = false;                   // a display in an offer: no shift

  // --- runtime (the throttle timers, resting scale and punch: TrackNumber) ---
  bool isPassable = false;  // projectiles may change the value and the player may collect it
  bool _isCollected = false;
  float hitCount = 0.f;  // shield hits not yet turned into removed pieces
  bool cracksEnabled = false;
  float hitPoint = 0.f;  // hits per shield piece
  bool isInsidePipe = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  [[nodiscard]] std::string SaveParameters() const override;
  void LoadParameters(std::string_view json) override;

  // Adds `value` (may be negative); a finish-line number at 0 or more is destroyed at the end
  // of the frame; then a shake and a redraw.
  void IncreaseMyValue(int value);
  // One projectile hit on the shield.
  void BreakTheShield();
  // Punches `shakeObject`'s scale, at most once per shakeRate.
  void ShakeIt(engine::GameObject& shakeObject, float shakePower);
  // The collection animation, once the player has taken the value and adopted the enemy.
  void Collect();
  // Draws myValue with the enemy digit set, at most once per 0.015 s.
  void SetMeshNumber();
  // Authoring: draws at once, with the game data and shop found in the scene.
  void PreviewMeshNumber();

 private:
  [[nodiscard]] engine::Transform& container() const;
  void ApplyRepeatPassShift();
  void StartRunning();
  void RideThroughPipe(engine::GameObject& pipeObject);
  void LeavePipe();
  void HideWithShield();
  [[nodiscard]] engine::GameObject* NearestShieldPiece();
  void FadeInCracks();
  void OpenShield();

  engine::ObjectRef container_;        // the level object's root, remembered at scene start
  std::vector<float> slotPositionsX_;  // digit slots' local x when the pipe ride began
  engine::TweenHandle shieldSink_;
};

}  // namespace Kavrin::Scripts::Main
