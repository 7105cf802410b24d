// OpenAL backend: device and context set-up, clip buffers, a small voice pool. The web
// build adds the unlock hook (browsers start the AudioContext suspended).
#include "engine/platform/openal/openal_audio.h"

#include "engine/core/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/js_imports.h"
#else
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cstdint>

namespace engine::platform {

struct OpenAlAudio::Handles {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::vector<ALuint> buffers;  // per clip; 0 = plays nothing
  std::vector<ALuint> voices;
  std::vector<std::uint64_t> voiceStarted;  // play serial, to find the oldest voice
  std::uint64_t playSerial = 0;
};

namespace {

void Unavailable(const std::string& why) { LogWarn("AUDIO_UNAVAILABLE", why + "; the game runs silent"); }

#ifndef __EMSCRIPTEN__
struct LoopbackFns {
  LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
  LPALCISRENDERFORMATSUPPORTEDSOFT formatSupported = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;
};

LoopbackFns LoadLoopback() {
  LoopbackFns f;
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return f;
  f.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  f.formatSupported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  f.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (f.open == nullptr || f.formatSupported == nullptr || f.render == nullptr) return {};
  return f;
}
#endif

}  // namespace

bool OpenAlAudio::LoopbackSupported() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return LoadLoopback().open != nullptr;
#endif
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::Open(const OpenAlDesc& desc) {
  auto h = std::make_unique<Handles>();
  std::vector<ALCint> attributes;
  if (desc.loopback) {
#ifdef __EMSCRIPTEN__
    Unavailable("no loopback device in the browser");
    return nullptr;
#else
    const LoopbackFns fns = LoadLoopback();
    if (fns.open == nullptr) {
      Unavailable("this OpenAL has no ALC_SOFT_loopback");
      return nullptr;
    }
    h->device = fns.open(nullptr);
    if (h->device == nullptr ||
        fns.formatSupported(h->device, desc.loopbackSampleRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT) != ALC_TRUE) {
      if (h->device != nullptr) alcCloseDevice(h->device);
      Unavailable("the loopback device cannot render mono float samples");
      return nullptr;
    }
    attributes = {ALC_FORMAT_CHANNELS_SOFT,
                  ALC_MONO_SOFT,
                  ALC_FORMAT_TYPE_SOFT,
                  ALC_FLOAT_SOFT,
                  ALC_FREQUENCY,
                  desc.loopbackSampleRate,
                  0};
#endif
  } else {
    h->device = alcOpenDevice(desc.deviceName.empty() ? nullptr : desc.deviceName.c_str());
    if (h->device == nullptr) {
      Unavailable(desc.deviceName.empty() ? std::string("no sound device could be opened")
                                          : "the sound device '" + desc.deviceName + "' could not be opened");
      return nullptr;
    }
  }
  h->context = alcCreateContext(h->device, attributes.empty() ? nullptr : attributes.data());
  if (h->context == nullptr || alcMakeContextCurrent(h->context) != ALC_TRUE) {
    if (h->context != nullptr) alcDestroyContext(h->context);
    alcCloseDevice(h->device);
    Unavailable("no audio context could be made on the sound device");
    return nullptr;
  }
  const int voiceCount = std::max(1, desc.voices);
  h->voices.resize(static_cast<size_t>(voiceCount));
  h->voiceStarted.assign(static_cast<size_t>(voiceCount), 0);
  alGenSources(voiceCount, h->voices.data());
  for (ALuint v : h->voices) {
    // Relative at the listener: no panning, no distance fall-off.
    alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v, AL_POSITION, 0.f, 0.f, 0.f);
  }
  if (alGetError() != AL_NO_ERROR) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(h->context);
    alcCloseDevice(h->device);
    Unavailable("the sound device gave no voices");
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  digitrunner_audio_install_unlock();
#endif
  return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(h), desc.loopback));
}

OpenAlAudio::OpenAlAudio(std::unique_ptr<Handles> handles, bool loopback)
    : handles_(std::move(handles)), loopback_(loopback) {}

OpenAlAudio::~OpenAlAudio() {
  Handles& h = *handles_;
  alcMakeContextCurrent(h.context);
  for (ALuint v : h.voices) alSourceStop(v);
  alDeleteSources(static_cast<ALsizei>(h.voices.size()), h.voices.data());
  for (ALuint b : h.buffers)
    if (b != 0) alDeleteBuffers(1, &b);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(h.context);
  alcCloseDevice(h.device);
}

Audio::ClipId OpenAlAudio::Load(const AudioClip& clip) {
  Handles& h = *handles_;
  ALuint buffer = 0;
  if (!clip.samples.empty() && clip.sampleRate > 0) {
    std::vector<std::int16_t> pcm(clip.samples.size());
    for (size_t i = 0; i < pcm.size(); ++i)
      pcm[i] = static_cast<std::int16_t>(std::clamp(clip.samples[i], -1.f, 1.f) * 32767.f);
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
      LogWarn("AUDIO_CLIP_REJECTED", "OpenAL refused the clip '" + clip.name + "'; it will play nothing");
      if (buffer != 0) alDeleteBuffers(1, &buffer);
      buffer = 0;
    }
  }
  h.buffers.push_back(buffer);
  return static_cast<ClipId>(h.buffers.size()) - 1;
}

void OpenAlAudio::Play(ClipId clip, float volume) {
  Handles& h = *handles_;
  if (clip < 0 || clip >= static_cast<ClipId>(h.buffers.size())) return;
  const ALuint buffer = h.buffers[static_cast<size_t>(clip)];
  if (buffer == 0 || muted() || suspended() || locked()) return;
  // A free voice, else the one that started longest ago.
  size_t pick = 0;
  for (size_t i = 0; i < h.voices.size(); ++i) {
    ALint state = AL_STOPPED;
    alGetSourcei(h.voices[i], AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      pick = i;
      break;
    }
    if (h.voiceStarted[i] < h.voiceStarted[pick]) pick = i;
  }
  const ALuint voice = h.voices[pick];
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(voice, AL_GAIN, std::clamp(volume, 0.f, 1.f));
  alSourcePlay(voice);
  h.voiceStarted[pick] = ++h.playSerial;
}

bool OpenAlAudio::locked() const {
#ifdef __EMSCRIPTEN__
  return digitrunner_audio_locked() != 0;
#else
  return false;
#endif
}

void OpenAlAudio::MutedChanged() {
  alListenerf(AL_GAIN, muted() || suspended() ? 0.f : 1.f);
  if (muted())
    for (ALuint v : handles_->voices) alSourceStop(v);
}

void OpenAlAudio::SuspendedChanged() {
  alListenerf(AL_GAIN, muted() || suspended() ? 0.f : 1.f);
  if (suspended())
    for (ALuint v : handles_->voices) alSourceStop(v);
#ifdef __EMSCRIPTEN__
  // The browser's own audio thread rests too.
  digitrunner_audio_suspend(suspended() ? 1 : 0);
#endif
}

bool OpenAlAudio::RenderLoopback(float* out, int frames) {
#ifdef __EMSCRIPTEN__
  (void)out;
  (void)frames;
  return false;
#else
  if (!loopback_ || frames <= 0) return false;
  static const LoopbackFns fns = LoadLoopback();
  if (fns.render == nullptr) return false;
  fns.render(handles_->device, out, frames);
  return true;
#endif
}

std::unique_ptr<Audio> OpenDeviceAudio() {
  if (auto audio = OpenAlAudio::Open()) return audio;
  return std::make_unique<SilentAudio>();
}

}  // namespace engine::platform
