// Runs the built digitrunner binary headless and reads back its JSON-lines event log, for the
// end-to-end tests of tests/app, and writes the steps of a scenario script. Leaves out
// anything about what a run should contain.
#pragma once

#include "engine/core/json.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef DIGITRUNNER_EXE
#error "app_tests are built with DIGITRUNNER_EXE"
#endif

namespace app::testing {

struct GameRun {
  int exitCode = -1;
  std::vector<engine::Json> events;
  std::string errors;  // stderr

  [[nodiscard]] std::vector<engine::Json> OfType(const std::string& type) const {
    std::vector<engine::Json> out;
    for (const engine::Json& e : events)
      if (e.value("type", "") == type) out.push_back(e);
    return out;
  }
  [[nodiscard]] std::vector<engine::Json> Analytics(const std::string& event) const {
    std::vector<engine::Json> out;
    for (const engine::Json& e : OfType("analytics"))
      if (e.value("event", "") == event) out.push_back(e);
    return out;
  }
  [[nodiscard]] std::vector<int> AnalyticsLevels(const std::string& event) const {
    std::vector<int> out;
    for (const engine::Json& e : Analytics(event)) out.push_back(e.value("level", 0));
    return out;
  }
  [[nodiscard]] std::vector<std::string> LogCodes() const {
    std::vector<std::string> out;
    for (const engine::Json& e : OfType("log")) out.push_back(e.value("code", ""));
    return out;
  }
  // The dump step of that label (a test failure and an empty object without one).
  [[nodiscard]] engine::Json Dump(const std::string& label) const {
    for (const engine::Json& e : OfType("dump"))
      if (e.value("label", "") == label) return e;
    ADD_FAILURE() << "no dump '" << label << "'";
    return engine::Json::object();
  }
};

// Scenario script steps (docs/scenarios.md).
inline std::string Steps(const std::vector<std::string>& steps) {
  std::string out = R"({"steps": [)";
  for (std::size_t i = 0; i < steps.size(); ++i) out += (i > 0 ? ", " : "") + steps[i];
  return out + "]}";
}
inline std::string Tap(const std::string& name) { return R"({"tap": ")" + name + R"("})"; }
inline std::string Dump(const std::string& label) { return R"({"dump": ")" + label + R"("})"; }
inline std::string Wait(double seconds) { return R"({"wait": )" + std::to_string(seconds) + "}"; }
inline std::string Advert(const std::string& answer) { return R"({"advert": ")" + answer + R"("})"; }
inline std::string Console(const std::string& line) { return R"({"console": ")" + line + R"("})"; }

// An autopilot run's --max-seconds, per level it should win: a level takes about a minute of
// play, claim included, so a stuck run stops long before this adds up.
inline constexpr int kSecondsPerLevelAtMost = 120;

// `args` after the binary, each quoted; events and stderr go to files under `dir`.
inline GameRun RunDigitrunner(const std::filesystem::path& dir, const std::string& name,
                              const std::vector<std::string>& args) {
  const std::filesystem::path events = dir / (name + ".jsonl");
  const std::filesystem::path errors = dir / (name + ".stderr");
  std::string command = std::string("'") + DIGITRUNNER_EXE + "' --headless --events '" + events.string() + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " 2> '" + errors.string() + "'";
  GameRun run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(events);
  for (std::string line; std::getline(in, line);) {
    std::optional<engine::Json> event = engine::ParseJson(line);
    EXPECT_TRUE(event.has_value()) << line;
    if (event) run.events.push_back(std::move(*event));
  }
  std::ostringstream text;
  text << std::ifstream(errors).rdbuf();
  run.errors = text.str();
  return run;
}

}  // namespace app::testing
