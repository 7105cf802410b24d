/*
 * Prints the failed condition, its message and its place to stderr, then aborts, so control never
 * returns.
 */
#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, condition, message);
  std::abort();
}

}  // namespace engine::detail
