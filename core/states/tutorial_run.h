// Tutorial_Run: the tutorial's "run" step. It does nothing yet: the tutorial is a placeholder
// the flow never advances, kept so a tutorial can be built on the machine later.
#pragma once

#include "core/states/state.h"

namespace Kavrin::Tools::States {

class TutorialManager;

class Tutorial_Run : public State {
 public:
  explicit Tutorial_Run(TutorialManager& manager) : State("Tutorial_Run"), tutorial(manager) {}

  void OnStart() override {}
  void OnStop() override {}
  void OnUpdate() override {}

  TutorialManager& tutorial;
};

}  // namespace Kavrin::Tools::States
