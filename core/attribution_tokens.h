// The attribution SDK's event tokens: configuration values, one per milestone (6 lowercase
// letters or digits each). Play-time milestones are sent by the game data at quit, level
// milestones when play starts on levels 10, 20, 30, 40, 50 and 75, rewarded milestones after
// the 3rd, 4th, 8th, 15th and 20th finished rewarded advert.
// Leaves out when each milestone is reached; that lives with its sender.
#pragma once

#include <array>
#include <string_view>

namespace Kavrin::Core::Attribution {

struct Milestone {
  int at;  // seconds of play, level number (LastLevel + 1) or finished-advert count
  std::string_view token;
};

inline constexpr std::array<Milestone, 4> kPlayTime{{
    {480, "p8k3tz"},
    {720, "p12wq7"},
    {1200, "p20m4x"},
    {2400, "p40r9c"},
}};

inline constexpr std::array<Milestone, 6> kLevelStart{{
    {10, "lv10ah"},
    {20, "lv20bn"},
    {30, "lv30cs"},
    {40, "lv40dk"},
    {50, "lv50ej"},
    {75, "lv75fu"},
}};

inline constexpr std::array<Milestone, 5> kRewarded{{
    {3, "rw03gy"},
    {4, "rw04hm"},
    {8, "rw08jq"},
    {15, "rw15kv"},
    {20, "rw20lx"},
}};

// The token of the milestone reached at `at` in `table`, or empty when `at` is none of them.
template <std::size_t N>
[[nodiscard]] constexpr std::string_view TokenAt(const std::array<Milestone, N>& table, int at) {
  for (const Milestone& m : table)
    if (m.at == at) return m.token;
  return {};
}

}  // namespace Kavrin::Core::Attribution
