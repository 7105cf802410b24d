// TrackNumber: what the three number characters on the track have in common — enemy numbers,
// multiplier enemies and small enemies. Each is a level object with a digit rig that
// projectiles hit and the player runs into, and each keeps the same two hit throttles: its
// digits redraw at most every 0.015 s (meshTimer) and its punch restarts at most every
// shakeRate seconds (shakingTimer); both timers advance with the frame time.
//
// Shared here, as steps the classes call from their own rules:
//   PlayHasStarted / AdvanceThrottleTimers   the two halves of every frame
//   CrossFadeAnimators, RunForward           the run towards the player once play starts
//   PunchFromRest                            the punch of a shake, once its throttle passed
//   PlayCollection                           the shrink into the player
//   EnemyDigitSet, PreviewEnemyDigits        the digit set they draw with, and the preview
// Each class keeps what makes it that kind of number: its record and properties, what its
// value does on a hit, which tweens its shake kills, what ends its run and how it draws.
// Leaves out the record (each class has its own PrefabData) and the drawing itself
// (player/digit_mesh_display.h).
#pragma once

#include "core/character_data.h"
#include "core/level_data/i_level_object.h"
#include "player/digit_mesh_display.h"
#include "player/digit_rig.h"

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

#include <glm/glm.hpp>

#include <functional>
#include <string_view>

namespace Kavrin::Scripts::Main {

class TrackNumber : public engine::Component, public Tools::LevelEditor::Independent::ILevelObject, public DigitRig {
 public:
  // The punch of a hit.
  static constexpr float kHitShakePower = 0.1f;
  static constexpr float kShakeSeconds = 0.2f;
  static constexpr int kShakeVibrato = 10;
  static constexpr float kShakeElasticity = 1.f;
  // The collection, once the player has adopted the number.
  static constexpr glm::vec3 kCollectedPosition{0.f, 0.25f, -0.2f};  // in the player
  static constexpr float kCollectedLiftY = 0.45f;
  static constexpr float kCollectMoveSeconds = 0.2f;
  static constexpr const char* kRunState = "run2";

  // --- runtime ---
  glm::vec3 _initializedScale{1.f};  // the local scale a punch starts again from
  engine::TweenHandle punchTween;
  float shakingTimer = 0.f;
  float shakeRate = 0.f;
  float meshTimer = DigitMeshDisplay::kMeshTimerStart;  // starts high: the first draw is never throttled

 protected:
  // Where a run's tween lives. On the container it goes on through shakes; on the number
  // itself, a shake that kills the number's tweens stops the run as well.
  enum class RunTweenOn { Container, Number };

  // Tutorial or OnGame: the moment a number with canMove starts its run.
  [[nodiscard]] static bool PlayHasStarted();
  void AdvanceThrottleTimers();

  // Every animator under the number, with no transition.
  void CrossFadeAnimators(std::string_view state);
  // The level object's root: the parent of the object carrying the number, or that object.
  [[nodiscard]] engine::Transform& ParentOrSelf() const;
  // Moves `container` over `seconds` to `distance` ahead of the number along its forward;
  // `arrived` runs at the end, only while the number is still there.
  void RunForward(engine::Transform& container, float distance, float seconds, RunTweenOn tweenOn,
                  std::function<void()> arrived);

  // The shake after its throttle passed and the caller killed what it kills: back to the
  // resting scale, then `shakeObject`'s scale punched by `shakePower`, kept in punchTween.
  void PunchFromRest(engine::GameObject& shakeObject, float shakePower);

  // Colliders off, the punch stopped (the shrink owns the scale), a move to
  // kCollectedPosition and then up to kCollectedLiftY, while shrinking to nothing; `shrunk`
  // runs when the shrink ends.
  void PlayCollection(std::function<void()> shrunk);

  // The game data's EnemyData; an empty set when there is no game data.
  [[nodiscard]] static const Core::CharacterData& EnemyDigitSet();
  // Authoring: draws `value` at once as an enemy number, with the game data and shop found in
  // the scene; without game data logs `warnCode` and leaves the digits as they are.
  void PreviewEnemyDigits(int value, std::string_view warnCode, std::string_view subject);

  // Projectile bursts may push a value far; it stops at the ends of int instead of wrapping.
  [[nodiscard]] static int SaturatingAdd(int value, int amount);
};

}  // namespace Kavrin::Scripts::Main
