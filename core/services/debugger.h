// Debugger: the starter of the in-game debug console (engine/services/debug_console.h),
// reached as CORE::Debug. The first Debugger of a scene takes the field; on creation it
// starts the console when the remote parameter Debugger is true and gives the console the
// "get"/"set" settings commands. While registered it feeds the console its frame time.
// Left out: the game's own commands ("win", "lose", "money N"), which the level flow and
// the UI register on the console next to what they act on.
#pragma once

#include "engine/scene/component.h"

namespace Kavrin::Core {

class Debugger : public engine::Component {
 public:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Kavrin::Core
