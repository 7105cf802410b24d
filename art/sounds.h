// The game's sound effects, synthesised at start-up: no sample files ship with the game.
// SynthesiseGameSounds gives the seven clips in SFXManager::Sounds order — win jingle, pop,
// trampoline boing, key chime, crash, shot, the wheel's tick — short, soft-edged and mono; LoadGameSounds loads
// them into an Audio and returns the ids for SFXManager::SoundList (load once per run: every
// call loads new copies).
// The small synth below is deliberately tiny: a few oscillators, an envelope, a seeded noise
// source and a one-pole filter. Left out: music, reverb, anything streamed.
#pragma once

#include "engine/audio/audio.h"

#include <vector>

namespace art {

inline constexpr int kSoundSampleRate = 44100;

// Same samples on every call and every machine (the noise is seeded).
[[nodiscard]] std::vector<engine::AudioClip> SynthesiseGameSounds();
[[nodiscard]] std::vector<engine::Audio::ClipId> LoadGameSounds(engine::Audio& audio);

}  // namespace art
