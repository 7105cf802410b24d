// The player's sound and vibration switches, and the level number analytics events carry, as
// the services read them: through the live GameData, or straight from the settings store when
// a service runs before (or without) one, with the same keys and defaults — so a sound at
// scene start obeys the switch too. For the services in core/services and ads_analytics.
#pragma once

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"
#include "core/settings_keys.h"

#include "engine/store/store.h"

namespace Kavrin::Core {

[[nodiscard]] inline bool SoundOn() {
  if (CORE::Data != nullptr) return CORE::Data->Sound();
  const engine::SettingsStore* store = Context().store;
  return store == nullptr || store->GetInt(Keys::Sound, Keys::SoundDefault) == 1;
}

[[nodiscard]] inline bool VibrationOn() {
  if (CORE::Data != nullptr) return CORE::Data->Vibration();
  const engine::SettingsStore* store = Context().store;
  return store == nullptr || store->GetInt(Keys::Vibration, Keys::VibrationDefault) == 1;
}

// LastLevel + 1, the level number every analytics event carries.
[[nodiscard]] inline int LevelNumber() {
  if (CORE::Data != nullptr) return CORE::Data->LastLevel() + 1;
  const engine::SettingsStore* store = Context().store;
  return GameData::CountedLastLevel(store != nullptr ? store->GetInt(Keys::LastLevel, Keys::LastLevelDefault)
                                                     : Keys::LastLevelDefault) +
         1;
}

}  // namespace Kavrin::Core
