// Debugger: registration, starting the console, the settings commands and the frame time.
#include "core/services/debugger.h"

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/remote_params.h"

#include "engine/services/debug_console.h"
#include "engine/world/world.h"

namespace Kavrin::Core {

void Debugger::Awake() {
  if (CORE::Debug == nullptr) CORE::Debug = this;
  engine::DebugConsole* console = Context().console;
  if (console == nullptr) return;
  if (Remote::Read(Remote::Debugger)) console->Start();
  // The store lives for the whole run, so the commands may stay after this scene.
  if (!console->Has("set") && Context().store != nullptr) console->AddStoreCommands(*Context().store);
}

void Debugger::Update() {
  if (CORE::Debug != this) return;
  if (engine::DebugConsole* console = Context().console) console->Update(world().time.unscaledDeltaTime());
}

void Debugger::OnDestroy() { CORE::Unregister(CORE::Debug, this); }

}  // namespace Kavrin::Core
