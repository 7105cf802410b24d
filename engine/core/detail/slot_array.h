// Things reached by index + generation, shared by the scene (objects), the tween manager and the
// sequence runner (their records). Each slot holds its thing on the heap, so the address stays
// put while callbacks add more; freeing a slot moves its generation on (0 is never used), so old
// handles to what lived there resolve to nothing. The last slot freed is the next one taken.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::detail {

template <class T>
class SlotArray {
 public:
  // A free slot, or a new one holding nothing. What it holds is the caller's to set up: the scene
  // puts a new object there, the managers reuse the record a freed slot kept.
  std::uint32_t Acquire() {
    if (!free_.empty()) {
      const std::uint32_t index = free_.back();
      free_.pop_back();
      return index;
    }
    slots_.emplace_back();
    return static_cast<std::uint32_t>(slots_.size() - 1);
  }

  // Gives the slot back; handles of its present generation stop resolving. What it holds stays.
  void Release(std::uint32_t index) {
    std::uint32_t& generation = slots_[index].generation;
    generation = generation == UINT32_MAX ? 1 : generation + 1;
    free_.push_back(index);
  }

  [[nodiscard]] std::unique_ptr<T>& at(std::uint32_t index) { return slots_[index].value; }
  [[nodiscard]] const std::unique_ptr<T>& at(std::uint32_t index) const { return slots_[index].value; }
  [[nodiscard]] std::uint32_t generation(std::uint32_t index) const { return slots_[index].generation; }

  // What the slot holds when `generation` is still its own, else null (also for a bad index).
  [[nodiscard]] T* Find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slots_.size() || slots_[index].generation != generation) return nullptr;
    return slots_[index].value.get();
  }

 private:
  struct Slot {
    std::unique_ptr<T> value;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

// For the managers: drops finished records from `order` (live slots in start order) and frees
// their slots; a freed record is reset at once, so its callbacks and what they hold go now.
template <class Record>
void CompactSlotOrder(std::vector<std::uint32_t>& order, SlotArray<Record>& slots) {
  std::size_t kept = 0;
  for (std::uint32_t index : order) {
    Record& r = *slots.at(index);
    if (r.live) {
      order[kept++] = index;
      continue;
    }
    r = Record{};
    slots.Release(index);
  }
  order.resize(kept);
}

// For the managers: a slot whose record is fresh (default values), reusing the one it held.
template <class Record>
std::uint32_t AcquireRecord(SlotArray<Record>& slots) {
  const std::uint32_t index = slots.Acquire();
  std::unique_ptr<Record>& record = slots.at(index);
  if (record == nullptr)
    record = std::make_unique<Record>();
  else
    *record = Record{};
  return index;
}

}  // namespace engine::detail
