// What the fuzz targets share: a failed property aborts, so libFuzzer keeps the input that broke
// it, and the game's own log lines (bad input is logged by design) stay off stderr.
#pragma once

#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// libFuzzer counts an abort as a crash and writes the input out as crash-<hash>.
[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
  std::abort();
}

// Warnings are what bad input is meant to give; errors still show.
inline void QuietLog() { engine::SetStderrLevel(engine::LogLevel::Error); }

}  // namespace fuzz

#define FUZZ_CHECK(cond) ((cond) ? static_cast<void>(0) : ::fuzz::Fail(#cond, __FILE__, __LINE__))
