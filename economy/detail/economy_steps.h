// Small steps the economy's controllers share: the settings store, showing a referenced
// object, and asking for a rewarded advert whose answer goes back to a method of a
// controller that may be gone by then. No guarantees: economy/ internals.
#pragma once

#include "ads_analytics/sdk.h"
#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"

#include <string>
#include <string_view>

namespace economy::detail {

inline engine::SettingsStore& Store() { return *Kavrin::Core::Context().store; }

// The level number players see and analytics carry: LastLevel + 1.
inline int LevelShown() { return Kavrin::Core::CORE::Data != nullptr ? Kavrin::Core::CORE::Data->LastLevel() + 1 : 1; }

inline void SetShown(const engine::ObjectRef& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// The advert's answer reaches `answer` on `self` if it still lives. Without an SDK in the
// scene `code` is logged and nothing happens (the screen keeps its way out).
template <class T>
void AskForAdvert(T& self, void (T::*answer)(int), std::string_view code) {
  Kavrin::Core::SDK* sdk = Kavrin::Core::CORE::SDK;
  if (sdk == nullptr) {
    engine::LogWarn(code, "the scene has no SDK to show a rewarded advert; the offer stays as it is");
    return;
  }
  sdk->ShowAds([ref = engine::Ref<T>(&self), answer](int val) {
    if (T* target = ref.get()) (target->*answer)(val);
  });
}

}  // namespace economy::detail
