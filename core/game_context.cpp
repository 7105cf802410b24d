/*
 * Holds one context pointer for the whole process: SetContext swaps it, and Context asserts it is
 * set before dereferencing.
 */
#include "core/game_context.h"

#include "engine/core/assert.h"

namespace Kavrin::Core {
namespace {
GameContext* current = nullptr;
}

GameContext& Context() {
  ENGINE_ASSERT(current != nullptr, "no GameContext installed: the app (or the test) sets one first");
  return *current;
}

void SetContext(GameContext* context) { current = context; }

}  // namespace Kavrin::Core
