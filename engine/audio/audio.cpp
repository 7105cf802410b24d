// The silent backend; the real ones live in engine/platform/openal/.
#include "engine/audio/audio.h"

namespace engine {

Audio::ClipId SilentAudio::Load(const AudioClip& clip) {
  names_.push_back(clip.name);
  return static_cast<ClipId>(names_.size()) - 1;
}

void SilentAudio::Play(ClipId clip, float /*volume*/) {
  if (clip >= 0 && clip < clipCount() && !muted() && !suspended()) ++plays_;
}

}  // namespace engine
