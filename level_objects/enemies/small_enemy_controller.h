// SmallEnemyController: a small number the player picks up into a stack behind itself instead
// of adding it at once; the stack (player/projectiles/number_stack_controller.h) merges it into
// the player's value at a merge gate or the finish. Projectiles raise its value.
//
// Template layout: the level object's root is a container; its first child carries this
// component, a trigger collider tagged "SmallEnemyNumber", the digit rig and the character
// rigs (Animator "run2"). A running small enemy moves its container, as enemy numbers do.
// The player's contact re-parents it under the stack, sets firstXValue and isInTheStack and
// calls Bounce; from then on it drifts sideways after the stack's follow target by at most
// 2 units a second.
// SetMeshNumber draws meshes only: the renderers keep the materials they have (from the
// template or the last preview); PreviewMeshNumber sets the materials too.
// The throttle timers, resting scale and punch are TrackNumber's.
// Leaves out the merge itself (the stack's) and an authoring-time refresh on LoadParameters
// (an authoring tool calls PreviewMeshNumber).
#pragma once

#include "level_objects/enemies/track_number.h"

#include <string>
#include <string_view>

namespace Kavrin::Scripts::Main {

class SmallEnemyController : public TrackNumber {
 public:
  struct PrefabData {
    int myValue = 0;  // added to the player when the stack is merged
    friend bool operator==(const PrefabData&, const PrefabData&) = default;
  };

  static constexpr float kRunDistance = 60.f;  // as enemy numbers
  static constexpr float kRunSeconds = 40.f;
  static constexpr float kStackDriftSpeed = 2.f;  // units per second, sideways
  static constexpr float kBounceDelay = 0.25f;
  static constexpr float kBounceHeight = 0.25f;
  static constexpr float kBounceSeconds = 0.25f;  // each way

  PrefabData Data;

  // --- template ---
  bool canMove = false;  // runs once play starts (not part of the record)

  // --- runtime ---
  bool isInTheStack = false;
  float firstXValue = 0.f;  // sideways place in the stack, chosen by the player

  int& myValue() { return Data.myValue; }
  [[nodiscard]] int myValue() const { return Data.myValue; }

  void Start() override;
  void Update() override;

  [[nodiscard]] std::string SaveParameters() const override;
  void LoadParameters(std::string_view json) override;

  // Adds `value`, shakes itself and redraws. There is no finish-line rule.
  void IncreaseMyValue(int value);
  // Punches `shakeObject`'s scale, at most once per shakeRate, after killing its own tweens.
  void ShakeIt(engine::GameObject& shakeObject, float shakePower);
  // After 0.25 s, bobs 0.25 up and down, 0.25 s each way, for ever (its ride in the stack).
  void Bounce();
  // Draws myValue + money symbol, at most once per 0.015 s.
  void SetMeshNumber();
  // Authoring: draws at once, with the game data and shop found in the scene.
  void PreviewMeshNumber();

 private:
  void StartRunning();
  void FollowStack(float dt);

  engine::TweenHandle bounce_;
};

}  // namespace Kavrin::Scripts::Main
