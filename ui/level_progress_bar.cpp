// LevelProgressBar: the fill follows LevelProgress every frame of play.
#include "ui/level_progress_bar.h"

#include "core/CORE.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "ui/level_progress.h"

namespace Kavrin::Core {

// Records the player's z on the first playing frame that has a player, then sets the fill from the
// progress since that point.
void LevelProgressBar::Update() {
  const GameData* data = CORE::Data;
  const bool playing = data != nullptr && IsPlaying(data->GameState());
  // Set once and then kept, so progress stays measured from the same place if play stops and
  // resumes.
  if (playing && !startZ_) startZ_ = PlayerTrackPosition();
  const std::optional<float> progress = playing && startZ_ ? LevelProgress(scene(), *startZ_) : std::optional<float>{};
  if (engine::GameObject* b = bar.get(); b != nullptr && b->activeSelf() != progress.has_value())
    b->SetActive(progress.has_value());
  if (engine::Image* image = fill.get(); image != nullptr && progress) image->fillAmount = *progress;
}

}  // namespace Kavrin::Core
