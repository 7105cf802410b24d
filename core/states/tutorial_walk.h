// Tutorial_Walk: the tutorial's "walk" step. It does nothing yet: the tutorial is a placeholder
// the flow never advances, kept so a tutorial can be built on the machine later.
#pragma once

#include "core/states/state.h"

namespace Kavrin::Tools::States {

class TutorialManager;

class Tutorial_Walk : public State {
 public:
  explicit Tutorial_Walk(TutorialManager& manager) : State("Tutorial_Walk"), tutorial(manager) {}

  void OnStart() override {}
  void OnStop() override {}
  void OnUpdate() override {}

  TutorialManager& tutorial;
};

}  // namespace Kavrin::Tools::States
