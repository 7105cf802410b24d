// TutorialManager: starting the tutorial.
#include "core/states/tutorial_manager.h"

#include "core/CORE.h"
#include "core/game_data.h"

namespace Kavrin::Tools::States {

// Starts the tutorial at walk unless live game data marks it finished; missing data counts as
// unfinished. The unique_ptr members own the states, while the machine holds raw pointers.
void TutorialManager::Start() {
  const Core::GameData* data = Core::CORE::Data;
  if (data != nullptr && data->TutorialFinished()) return;
  walk = std::make_unique<Tutorial_Walk>(*this);
  run = std::make_unique<Tutorial_Run>(*this);
  jump = std::make_unique<Tutorial_Jump>(*this);
  ChangeState(walk.get());
}

}  // namespace Kavrin::Tools::States
