// Tutorial_Jump: the tutorial's "jump" step. It does nothing yet: the tutorial is a placeholder
// the flow never advances, kept so a tutorial can be built on the machine later.
#pragma once

#include "core/states/state.h"

namespace Kavrin::Tools::States {

class TutorialManager;

class Tutorial_Jump : public State {
 public:
  explicit Tutorial_Jump(TutorialManager& manager) : State("Tutorial_Jump"), tutorial(manager) {}

  void OnStart() override {}
  void OnStop() override {}
  void OnUpdate() override {}

  TutorialManager& tutorial;
};

}  // namespace Kavrin::Tools::States
