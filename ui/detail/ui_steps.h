// Small steps the UI manager's files share: showing and hiding a referenced object, popping
// one in from scale 0, the scene's game data and settings store, the level's base reward, and
// asking for a rewarded advert whose answer goes back to the UI manager if it still lives.
// No guarantees: ui/ internals.
#pragma once

#include "ads_analytics/sdk.h"
#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

#include <string>

namespace Kavrin::Core::detail {

// Every level pays this on top of the money picked up on the track.
inline constexpr int kLevelBaseReward = 75;

inline GameData& Data() {
  ENGINE_ASSERT(CORE::Data != nullptr, "the UI manager needs the scene's GameData");
  return *CORE::Data;
}

inline engine::SettingsStore& Store() { return *Context().store; }

inline void SetShown(const engine::ObjectRef& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}
inline void Show(const engine::ObjectRef& object) { SetShown(object, true); }
inline void Hide(const engine::ObjectRef& object) { SetShown(object, false); }

// Shows `object` at scale 0 and grows it to 1 after `delay`; the tween, for callbacks.
inline engine::TweenHandle PopIn(engine::Tweens& tweens, const engine::ObjectRef& object, float seconds,
                                 float delay = 0.f, engine::Ease ease = engine::Ease::Linear) {
  engine::GameObject* o = object.get();
  if (o == nullptr) return {};
  tweens.Kill(*o);
  o->transform().SetLocalScale(glm::vec3(0.f));
  o->SetActive(true);
  return tweens.Scale(*o, 1.f, seconds).SetDelay(delay).SetEase(ease);
}

// `answer` of `ui` gets the advert's answer. Without an SDK in the scene: a log line naming
// `what`, and the screen keeps its no thanks.
template <class T>
void AskForAdvert(T& ui, void (T::*answer)(int), const char* what) {
  SDK* sdk = CORE::SDK;
  if (sdk == nullptr) {
    engine::LogWarn("UI_NO_ADVERT_SERVICE",
                    std::string(what) + " asked for an advert but the scene has no SDK; no thanks is the way on");
    return;
  }
  sdk->ShowAds([self = engine::Ref<T>(&ui), answer](int val) {
    if (T* m = self.get()) (m->*answer)(val);
  });
}

}  // namespace Kavrin::Core::detail
