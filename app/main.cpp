// digitrunner's entry point: parse the command line, pick the backend, run. Native builds
// open a window (or run headless with --headless); the web build hands the loop to the page.
#include "app/command_line.h"
#include "app/game_app.h"
#include "app/script_runner.h"
#include "engine/platform/platform.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (parsed.action == app::ParseResult::Action::Help) {
    std::fputs(parsed.message.c_str(), stdout);
    return 0;
  }
  if (parsed.action == app::ParseResult::Action::Error) {
    std::fputs(parsed.message.c_str(), stderr);
    return parsed.exitCode();
  }
  const app::Options& options = parsed.options;
  namespace platform = engine::platform;

  if (platform::IsWebBuild()) {
    // The page outlives main(): the game must too.
    static app::GameApp* game = new app::GameApp(options);
    return platform::RunWeb(*game, {});
  }
  app::GameApp game(options);
  if (!options.scriptPath.empty()) {
    // A broken script is a bad command line: nothing runs.
    app::ScriptParseResult script = app::LoadScriptFile(options.scriptPath);
    if (!script.script) {
      std::fputs(("digitrunner: " + script.error + "\n\n" + app::UsageText()).c_str(), stderr);
      return 2;
    }
    game.SetScript(std::move(*script.script));
  }
  const bool driven = !options.scriptPath.empty() || options.autopilot;
  const double headlessSeconds = driven ? app::kDefaultScriptSeconds : app::kDefaultHeadlessSeconds;
  if (options.headless)
    return platform::RunHeadless(game, {.maxSeconds = options.maxSeconds.value_or(headlessSeconds)});
  // With a script the app photographs each dump itself and the script's quit ends the run.
  const bool shotPerDump = !options.scriptPath.empty();
  return platform::RunNative(game, {.maxSeconds = options.maxSeconds.value_or(0.0),
                                    .screenshotPath = shotPerDump ? std::string() : options.screenshotPath,
                                    // With --max-seconds the shot is taken then, later into a run.
                                    .screenshotAfterSeconds = options.maxSeconds.value_or(1.0)});
}
