// The digitrunner command line:
//   digitrunner [--headless] [--seed N] [--data-dir DIR] [--remote-config FILE]
//               [--events FILE] [--max-seconds T] [--screenshot FILE] [--script FILE]
//               [--assets DIR] [--autopilot] [--autopilot-wins N]
//               [--autopilot-weak] [--autopilot-upgrades] [--help]
// Parsing never exits the process: it returns what to do, and main() acts on it. Bad input
// (unknown option, missing value, a number that is not one or lies outside its range) gives
// the usage text for stderr and exit code 2; --help gives it for stdout and exit code 0.
// Options are documented for people in docs/headless.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::uint64_t seed = 1;
  std::string dataDir;               // empty: the platform's default data folder
  std::string remoteConfigPath;      // empty: no remote configuration file
  std::string eventsPath;            // empty: no event log
  std::optional<double> maxSeconds;  // simulated seconds headless, real seconds in a window
  std::string screenshotPath;        // native window only
  std::string scriptPath;            // empty: no scenario script (app/script_runner.h)
  std::string assetsDir;             // empty: the game's own assets folder
  bool autopilot = false;            // play with the autopilot (app/autopilot.h), after any script
  int autopilotWins = 0;             // > 0: end the run at the load after this many won levels
  bool autopilotWeak = false;        // the autopilot plays as the weaker player (AutopilotDesc::Weaker)
  bool autopilotUpgrades = false;    // the autopilot buys upgrades before each level
};

// Headless runs stop after this much simulated time unless --max-seconds says otherwise.
inline constexpr double kDefaultHeadlessSeconds = 60.0;
// With a script the script's {"quit": true} ends the run; this only stops a runaway one.
inline constexpr double kDefaultScriptSeconds = 3600.0;
// The longest run --max-seconds asks for: ten million seconds, about 116 days (600 million
// headless frames). Far larger values would overflow the frame count.
inline constexpr double kMaxRunSeconds = 1e7;
// The most wins --autopilot-wins waits for.
inline constexpr int kMaxAutopilotWins = 100000;

struct ParseResult {
  enum class Action { Run, Help, Error };
  Action action = Action::Run;
  Options options;
  std::string message;  // Help: the usage text; Error: what was wrong, then the usage text
  [[nodiscard]] int exitCode() const { return action == Action::Error ? 2 : 0; }
};

// `args` without the program name.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
