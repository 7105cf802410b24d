// Track numbers: the frame halves, the run, the punch, the collection and the enemy digit set
// that enemy numbers, multiplier enemies and small enemies share.
#include "level_objects/enemies/track_number.h"

#include "core/CORE.h"
#include "core/game_data.h"
#include "economy/shop_controller.h"
#include "player/animator.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/world/world.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace Kavrin::Scripts::Main {

namespace Display = DigitMeshDisplay;

// --- frames ---

bool TrackNumber::PlayHasStarted() {
  // The null test must stay first: short-circuiting keeps the state read off a missing game data,
  // so a scene without one counts as not started.
  return Core::CORE::Data != nullptr && Core::IsPlaying(Core::CORE::Data->GameState());
}

void TrackNumber::AdvanceThrottleTimers() {
  // Both timers only count up here; the throttle checks put them back. With frames of 0.02 s and a
  // shakeRate of 0.05, a shake passes on the third frame, at 0.06.
  const float dt = world().time.deltaTime();
  shakingTimer += dt;
  meshTimer += dt;
}

// --- the run ---

void TrackNumber::CrossFadeAnimators(std::string_view state) {
  for (Animator* animator : gameObject().GetComponentsInChildren<Animator>())
    animator->CrossFadeInFixedTime(state, 0.f);
}

engine::Transform& TrackNumber::ParentOrSelf() const {
  return transform().parent() != nullptr ? *transform().parent() : transform();
}

void TrackNumber::RunForward(engine::Transform& container, float distance, float seconds, RunTweenOn tweenOn,
                             std::function<void()> arrived) {
  // Position and forward are read once, in world space, so turning the number later does not bend
  // its run.
  const glm::vec3 target = transform().position() + transform().forward() * distance;
  // A container tween outlives this component when the number is destroyed (a finish-line
  // number shot up to zero): the arrival checks that the number is still there.
  const engine::Ref<TrackNumber> self(this);
  auto arrive = [self, arrived = std::move(arrived)] {
    if (self.get() != nullptr) arrived();
  };
  if (tweenOn == RunTweenOn::Container) {
    world().tweens.Move(container, target, seconds).OnComplete(std::move(arrive));
    return;
  }
  // The tween is registered on this component but moves another object, so both lambdas look the
  // container up through a reference each time; if it is gone, the read gives zero and the write
  // does nothing.
  const engine::ObjectRef mover(&container.gameObject());
  world()
      .tweens
      .To<glm::vec3>(
          *this,
          [mover] {
            const engine::GameObject* c = mover.get();
            return c != nullptr ? c->transform().position() : glm::vec3(0.f);
          },
          [mover](glm::vec3 p) {
            if (engine::GameObject* c = mover.get()) c->transform().SetPosition(p);
          },
          target, seconds)
      .OnComplete(std::move(arrive));
}

// --- hits ---

void TrackNumber::PunchFromRest(engine::GameObject& shakeObject, float shakePower) {
  // A punch killed halfway leaves the scale off its resting value. Without this reset the next
  // punch would start from there, and repeated hits would make the size drift. _initializedScale
  // must be set before the first shake.
  transform().SetLocalScale(_initializedScale);
  punchTween =
      world().tweens.PunchScale(shakeObject, glm::vec3(shakePower), kShakeSeconds, kShakeVibrato, kShakeElasticity);
}

int TrackNumber::SaturatingAdd(int value, int amount) {
  // The sum is taken in 64 bits because a signed int overflow is undefined. With a 32-bit int,
  // 2147483647 + 1 becomes 2147483648 here and is clamped back to 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// --- collection ---

void TrackNumber::PlayCollection(std::function<void()> shrunk) {
  for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>()) collider->SetEnabled(false);
  punchTween.Kill();  // the shrink owns the scale from now on
  engine::Tweens& tweens = world().tweens;
  // Move and shrink start together and both last 0.2 s, so `shrunk` runs about when the lift
  // begins, not after it. The targets are local, so the number must already be the player's child.
  tweens.LocalMove(transform(), kCollectedPosition, kCollectMoveSeconds).OnComplete([this] {
    world().tweens.LocalMoveY(transform(), kCollectedLiftY, kCollectMoveSeconds);
  });
  tweens.Scale(transform(), 0.f, kCollectMoveSeconds).OnComplete(std::move(shrunk));
}

// --- digits ---

const Core::CharacterData& TrackNumber::EnemyDigitSet() {
  // Static because the function returns a reference, which has to outlive the call.
  static const Core::CharacterData kNone;
  return Core::CORE::Data != nullptr ? Core::CORE::Data->EnemyData : kNone;
}

void TrackNumber::PreviewEnemyDigits(int value, std::string_view warnCode, std::string_view subject) {
  const auto* data = scene().FindObjectOfType<Core::GameData>(true);
  if (data == nullptr) {
    engine::LogWarn(warnCode, "no GameData in the scene to preview " + std::string(subject) +
                                  " with; the digits are left as they are");
    return;
  }
  const auto* shop = scene().FindObjectOfType<ShopController>(true);
  // Draws without testing or resetting meshTimer, so a preview is not throttled.
  Display::DrawEnemyNumber(*this, value, data->EnemyData, Display::SelectedMoneySymbol(shop));
}

}  // namespace Kavrin::Scripts::Main
