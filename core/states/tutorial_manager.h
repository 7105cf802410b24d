// TutorialManager: the tutorial's state machine. When the scene starts and the tutorial is not
// finished, it makes its three states and starts at walk; nothing moves it on afterwards.
#pragma once

#include "core/states/state_machine.h"
#include "core/states/tutorial_jump.h"
#include "core/states/tutorial_run.h"
#include "core/states/tutorial_walk.h"

#include <memory>

namespace Kavrin::Tools::States {

class TutorialManager : public StateMachine {
 public:
  void Start() override;

 private:
  std::unique_ptr<Tutorial_Walk> walk;
  std::unique_ptr<Tutorial_Run> run;
  std::unique_ptr<Tutorial_Jump> jump;
};

}  // namespace Kavrin::Tools::States
