// SFXManager: the scene's sound-effect player, reached as CORE::SFX. Both forms of PlaySound
// obey the player's sound switch (GameData::Sound); plays overlap freely.
// Left out: positional sound (the engine's audio plays every clip flat, so "at the main
// camera" and "on the manager's own source" sound the same), volume, music.
#pragma once

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

#include <vector>

namespace Kavrin::Core {

class SFXManager : public engine::Component {
 public:
  // Indices into SoundList.
  enum class Sounds : int {
    Win = 0,         // the win sequence
    Pop = 1,         // player collisions
    Trampoline = 2,  // jumper platforms
    KeyCollect = 3,  // the chest key
    Crash = 4,       // player collisions
    Shooting = 5,    // has a slot and no caller
    Tick = 6,        // the reward wheel's ticker
  };

  // Clip ids loaded into Context().audio, indexed by Sounds; set by the scene (art/sounds.h).
  std::vector<engine::Audio::ClipId> SoundList;

  void Awake() override;
  void OnDestroy() override;

  // SoundList[sound] once, when sound is on. A slot the scene left empty: SFX_SOUND_MISSING.
  void PlaySound(Sounds sound);
  // `clip` once, when sound is on.
  void PlaySound(engine::Audio::ClipId clip);
};

}  // namespace Kavrin::Core
