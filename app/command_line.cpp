// Command-line parsing by hand: a dozen options do not need a library, and the rules (what
// is a number, what exits 2) stay visible in one place.
#include "app/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {
namespace {

// Succeeds only for a string of 1 to 20 digits that fits 64 bits, and leaves `out` untouched
// otherwise. Twenty is the length of the largest value, 18446744073709551615, so a longer string
// is refused even if it is only zero-padded.
bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
  if (text.empty() || text.size() > 20) return false;
  // strtoull would skip leading spaces and accept a sign, turning "-1" into a huge number, so
  // every character is checked first.
  for (char c : text)
    if (c < '0' || c > '9') return false;
  // strtoull sets errno on overflow but does not clear it on success; a leftover ERANGE would
  // reject a good number. Twenty digits can still overflow: 99999999999999999999 passes the length
  // check and is caught here.
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE) return false;
  out = v;
  return true;
}

// "5", "5." and ".5" all pass. `out` is written before the last check, so use it only when this
// returns true.
bool ParseSeconds(const std::string& text, double& out) {
  // Digits with at most one decimal point; no sign, exponent, inf or nan.
  bool digit = false, point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // Catches "" and ".", which the loop lets through.
  if (!digit) return false;
  out = std::strtod(text.c_str(), nullptr);
  // A long enough run of digits overflows to infinity in strtod.
  return std::isfinite(out);
}

// The options in this result are plain defaults; whatever was parsed before the error is dropped.
ParseResult Error(const std::string& what) {
  ParseResult r;
  r.action = ParseResult::Action::Error;
  r.message = "digitrunner: " + what + "\n\n" + UsageText();
  return r;
}

}  // namespace

// The limits and defaults in this text are typed by hand, so a change to the constants in the
// header must be repeated here.
std::string UsageText() {
  return "usage: digitrunner [options]\n"
         "  --headless            run without a window or sound, as fast as possible\n"
         "  --seed N              seed of the game's random generator (default 1)\n"
         "  --data-dir DIR        folder of the saved settings (default: the user's data folder)\n"
         "  --remote-config FILE  remote configuration JSON to read at start\n"
         "  --events FILE         write the JSON-lines event log to FILE\n"
         "  --max-seconds T       stop after T seconds, above 0 and at most 10000000 (simulated when\n"
         "                        headless; default 60 there, 3600 with a script)\n"
         "  --screenshot FILE     window only: draw for about a second, save a PNG, exit\n"
         "  --script FILE         play a JSON scenario script (see docs/scenarios.md)\n"
         "  --assets DIR          folder of the game's data files (default: the built-in one)\n"
         "  --autopilot           let the autopilot play (after the script, if there is one)\n"
         "  --autopilot-wins N    with --autopilot: end the run once N levels are won and claimed\n"
         "                        (1 to 100000)\n"
         "  --autopilot-weak      with --autopilot: play as a weaker player (late reaction, short sight,\n"
         "                        now and then the wrong lane; seeded by --seed)\n"
         "  --autopilot-upgrades  with --autopilot: buy the upgrades the money affords before each level\n"
         "  --help                show this text\n"
         "exit codes: 0 ok, 1 could not start (e.g. no display), 2 bad command line\n";
}

// Reads left to right and stops at the first error or help request. A repeated option keeps its
// last value. Rules between options wait until after the loop, so their order on the command line
// does not matter.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help wins over anything after it, but an error earlier on the line is reported instead.
    if (arg == "--help" || arg == "-h") {
      ParseResult help;
      help.action = ParseResult::Action::Help;
      help.message = UsageText();
      return help;
    }
    if (arg == "--headless") {
      o.headless = true;
      continue;
    }
    if (arg == "--autopilot") {
      o.autopilot = true;
      continue;
    }
    if (arg == "--autopilot-weak" || arg == "--autopilot-upgrades") {
      (arg == "--autopilot-weak" ? o.autopilotWeak : o.autopilotUpgrades) = true;
      continue;
    }
    // A new option with a value needs a place in this list and a branch below; without the branch
    // its value would land in the final else, as the screenshot path.
    const bool takesValue = arg == "--seed" || arg == "--data-dir" || arg == "--remote-config" || arg == "--events" ||
                            arg == "--max-seconds" || arg == "--screenshot" || arg == "--script" || arg == "--assets" ||
                            arg == "--autopilot-wins";
    if (!takesValue) return Error("unknown option '" + arg + "'");
    // "--events --headless" is a forgotten value, not a file named "--headless".
    if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0)
      return Error(arg + " needs a value");
    // Advancing `i` here keeps the value from being read as an option. A single dash gets this
    // far, so "--seed -5" fails as a bad number, not as a missing value.
    const std::string& value = args[++i];
    if (arg == "--seed") {
      if (!ParseUnsigned(value, o.seed)) return Error("--seed needs a whole number from 0, not '" + value + "'");
    } else if (arg == "--max-seconds") {
      double seconds = 0;
      if (!ParseSeconds(value, seconds) || seconds <= 0.0 || seconds > kMaxRunSeconds)
        return Error("--max-seconds needs a number of seconds above 0 and at most 10000000, not '" + value + "'");
      o.maxSeconds = seconds;
    } else if (arg == "--autopilot-wins") {
      std::uint64_t wins = 0;
      // The range is checked in 64 bits before the cast; narrowed first, 4294967297 would
      // typically become 1 and pass.
      if (!ParseUnsigned(value, wins) || wins < 1 || wins > static_cast<std::uint64_t>(kMaxAutopilotWins))
        return Error("--autopilot-wins needs a whole number from 1 to " + std::to_string(kMaxAutopilotWins) +
                     ", not '" + value + "'");
      o.autopilotWins = static_cast<int>(wins);
    } else if (arg == "--data-dir") {
      o.dataDir = value;
    } else if (arg == "--remote-config") {
      o.remoteConfigPath = value;
    } else if (arg == "--events") {
      o.eventsPath = value;
    } else if (arg == "--script") {
      o.scriptPath = value;
    } else if (arg == "--assets") {
      o.assetsDir = value;
    } else {
      // Only --screenshot is left by now.
      o.screenshotPath = value;
    }
  }
  // Zero wins is refused above, so a count above 0 means the option was given.
  if (o.autopilotWins > 0 && !o.autopilot) return Error("--autopilot-wins goes with --autopilot");
  // When both options are given, the message names only --autopilot-weak.
  if ((o.autopilotWeak || o.autopilotUpgrades) && !o.autopilot)
    return Error(std::string(o.autopilotWeak ? "--autopilot-weak" : "--autopilot-upgrades") + " goes with --autopilot");
  if (o.headless && !o.screenshotPath.empty())
    return Error("--screenshot needs a window; it cannot go with --headless");
  return result;
}

}  // namespace app
