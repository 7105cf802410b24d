// GameStates: where a level stands. A freshly loaded scene is PreGame; only the level manager
// moves it on (OnGame when play starts, Win or Fail when the level ends). Tutorial is a valid
// playing state that the current flow never sets.
#pragma once

#include <cstdint>

namespace Kavrin::Core {

enum class GameStates : std::int32_t {
  PreGame = 0,
  Tutorial = 1,
  OnGame = 2,
  Win = 3,
  Fail = 4,
};

// The one test for "a level is being played" (Tutorial or OnGame), written as state − 1 < 2 on
// the unsigned value so every caller agrees on it.
[[nodiscard]] constexpr bool IsPlaying(GameStates state) { return static_cast<std::uint32_t>(state) - 1u < 2u; }

// The enumerator's name ("OnGame"), for the event log; "?" for a value outside the enum.
[[nodiscard]] constexpr const char* ToString(GameStates state) {
  switch (state) {
    case GameStates::PreGame: return "PreGame";
    case GameStates::Tutorial: return "Tutorial";
    case GameStates::OnGame: return "OnGame";
    case GameStates::Win: return "Win";
    case GameStates::Fail: return "Fail";
  }
  return "?";
}

}  // namespace Kavrin::Core
