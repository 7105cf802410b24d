// EnemyMuxController: a multiplier enemy. It shows a multiplier or divisor (x1.5, /2) instead of
// a number; its stored value is a percentage p: p >= 0 multiplies by 1 + p/100, p < 0 divides by
// 1 + (−p)/100. Projectiles raise p; the player, running into it, scales its own value by the
// stored p (clamped or not: the clamp to ±201 happens only when the digits redraw), re-parents
// the enemy under itself and calls Collect.
//
// Template layout: the level object's root is a container; its first child carries this
// component, a trigger collider tagged "EnemyMux", the digit rig and the character rigs
// (Animator "run2"). A running multiplier enemy moves its container; that move is bound to
// this enemy's own object, so the shake of a hit (which kills its tweens) stops the run.
// Record properties: each field of Data has an accessor of the same name; `Multiplier` reads
// p/100 and writes p := value × 100 (there is no property for p itself).
// The throttle timers, resting scale, punch and collection moves are TrackNumber's.
// Leaves out the authoring-time preview (LoadParameters only stores the record).
#pragma once

#include "level_objects/enemies/track_number.h"

#include <string>
#include <string_view>

namespace Kavrin::Scripts::Main {

class EnemyMuxController : public TrackNumber {
 public:
  struct PrefabData {
    float myValue = 0.f;              // percentage p
    bool canMove = false;             // runs once play starts; cleared when the run starts
    bool isMoving = false;            // canMove as it was at scene start; nothing reads it
    bool isLastInLevel = false;       // stored only
    bool isFinishlineNumber = false;  // removed once p reaches 0 or more
    friend bool operator==(const PrefabData&, const PrefabData&) = default;
  };

  static constexpr float kRunDistance = 30.f;  // units ahead along its forward ...
  static constexpr float kRunSeconds = 20.f;   // ... covered in this time, then it is gone

  PrefabData Data;

  // --- record properties ---
  bool& canMove() { return Data.canMove; }
  [[nodiscard]] bool canMove() const { return Data.canMove; }
  bool& isMoving() { return Data.isMoving; }
  [[nodiscard]] bool isMoving() const { return Data.isMoving; }
  bool& isLastInLevel() { return Data.isLastInLevel; }
  [[nodiscard]] bool isLastInLevel() const { return Data.isLastInLevel; }
  bool& isFinishlineNumber() { return Data.isFinishlineNumber; }
  [[nodiscard]] bool isFinishlineNumber() const { return Data.isFinishlineNumber; }
  [[nodiscard]] float Multiplier() const { return Data.myValue / 100.f; }
  void SetMultiplier(float value) { Data.myValue = value * 100.f; }

  // --- runtime ---
  bool _isCollected = false;

  void Start() override;
  void Update() override;

  [[nodiscard]] std::string SaveParameters() const override;
  void LoadParameters(std::string_view json) override;

  // p += value; a finish-line multiplier at 0 or more is destroyed at the end of the frame;
  // then a shake and a redraw.
  void IncreaseMyValue(int value);
  // Punches its own scale by 0.1, at most once per shakeRate, after killing its tweens.
  void ShakeIt();
  // The collection animation, once the player has taken the multiplier and adopted the enemy.
  void Collect();
  // Clamps p to ±201 in the record, then draws "x…" or "/…", at most once per 0.015 s.
  void SetMeshNumber();

 private:
  void StartRunning();
};

}  // namespace Kavrin::Scripts::Main
