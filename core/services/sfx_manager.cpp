// SFXManager: registration and the two sound-switch-guarded plays.
#include "core/services/sfx_manager.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/services/player_switches.h"

#include "engine/core/log.h"

#include <string>

namespace Kavrin::Core {

// Sounds play only while SoundOn says so. The named form turns its enum value into a clip id and
// passes it to the clip form, which does the playing.
void SFXManager::Awake() { CORE::SFX = this; }

void SFXManager::OnDestroy() { CORE::Unregister(CORE::SFX, this); }

void SFXManager::PlaySound(Sounds sound) {
  if (!SoundOn()) return;
  const int index = static_cast<int>(sound);
  // A SoundList of five clips asked for Tick (6) ends in the warning instead of a read past the
  // end.
  if (index < 0 || index >= static_cast<int>(SoundList.size())) {
    engine::LogWarn("SFX_SOUND_MISSING",
                    "sound " + std::to_string(index) + " has no clip in SoundList; nothing played");
    return;
  }
  PlaySound(SoundList[static_cast<size_t>(index)]);
}

void SFXManager::PlaySound(engine::Audio::ClipId clip) {
  if (!SoundOn()) return;
  if (engine::Audio* audio = Context().audio) audio->Play(clip);
}

}  // namespace Kavrin::Core
