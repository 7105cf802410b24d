// ENGINE_ASSERT: a programmer's mistake, never bad input. Stays on in release builds.
#pragma once

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}

#define ENGINE_ASSERT(cond, msg) \
  ((cond) ? static_cast<void>(0) : ::engine::detail::AssertFailed(#cond, msg, __FILE__, __LINE__))
