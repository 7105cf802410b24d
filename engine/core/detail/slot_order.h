// Shared by the tween and sequence managers: records live in stable heap slots reached by
// index + generation, and `order` lists the slots still running in start order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::detail {

// Drops finished records from `order` and frees their slots: the record is reset (dropping its
// callbacks) and its generation moves on, so old handles to it resolve to nothing (0 is never
// a valid generation).
template <class Record>
void CompactSlotOrder(std::vector<std::uint32_t>& order, std::vector<std::unique_ptr<Record>>& slots,
                      std::vector<std::uint32_t>& freeSlots) {
  std::size_t kept = 0;
  for (std::uint32_t index : order) {
    Record& r = *slots[index];
    if (r.live) {
      order[kept++] = index;
      continue;
    }
    const std::uint32_t next = r.generation + 1 == 0 ? 1 : r.generation + 1;
    r = Record{};
    r.generation = next;
    freeSlots.push_back(index);
  }
  order.resize(kept);
}

}  // namespace engine::detail
