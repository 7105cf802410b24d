// Counts every heap allocation of the process, for benchmarks that promise none in a warm
// step: read Allocations() before and after and report the difference.
// It replaces the global operator new and delete, so include it in exactly one file of a
// benchmark executable (each bench/*_bench.cpp is an executable of its own).
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> gAllocations{0};
[[nodiscard]] inline long long Allocations() { return gAllocations.load(); }
}  // namespace bench

void* operator new(std::size_t size) {
  bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  std::abort();
}
// g++ 12 takes the replaced pair for a mismatch (it sees new-expressions freed with free).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
