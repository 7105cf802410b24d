// Handles for things that can die. An ObjectId is a slot index plus a generation: once the
// object is destroyed its slot's generation moves on and old ids resolve to nothing, so
// pooled objects, tween targets and UI references never dangle.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 = never valid

  [[nodiscard]] bool valid() const { return generation != 0; }
  friend bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  std::size_t operator()(engine::ObjectId id) const noexcept {
    // Shifted in 64 bits: size_t is 32 bits on the web (there the index alone is the hash).
    return static_cast<std::size_t>((static_cast<std::uint64_t>(id.generation) << 32) ^ id.index);
  }
};
