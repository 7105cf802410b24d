// Headless scenario scripts: a JSON list of inputs played into the running game, one frame
// at a time, so tests and people can drive whole levels without a screen.
//
//   {"steps": [ {"wait": 1.5}, {"tap": "buttonPlay"}, {"drag": [120, 0], "frames": 10},
//               {"release": true}, {"key": "F"}, {"advert": "skip"}, {"adverts_available": false},
//               {"console": "money 500"}, {"dump": "after-win"}, {"quit": true} ]}
//
// Steps run in order before frames. Instant steps (tap, release, advert, adverts_available,
// console, dump) run back to back before the same frame; the others take frames:
//   wait N       lets N simulated seconds of frames pass (the frames' own length, so adverts
//                that stop the game's clock still count); {"wait": N, "autopilot": true}
//                lets the autopilot (--autopilot) play through those frames
//   drag [dx,dy] finger 0 moves by (dx, dy) pixels spread evenly over "frames" frames
//                (default 1); a finger not yet down first goes down, in a frame of its own,
//                at the middle of the screen a little below the centre, where a thumb steers
//   key K        presses K for one frame ("F", "7", "space", "escape", "enter", "left",
//                "right", "up", "down", "backquote")
//   quit         ends the run after the frames so far
// A tap is what a finger could do: the control must take clicks (engine/ui/script_click.h)
// and be the topmost thing at its centre, so a tap through the loading screen or on a play
// button that does not take touches yet is refused. A refusal or an unknown name is a
// "log" event (UI_CLICK_REFUSED, UI_CLICK_NOT_FOUND) and the script goes on.
// A dump writes {"type":"dump","label":...} plus what the app's dump function adds.
// After the last step the game keeps running until the run's time limit.
// Left out: several fingers, conditional steps, loops.
#pragma once

#include "engine/core/json.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DebugConsole;
class EventLog;
class RewardedAdProvider;
class Scene;
class World;
}  // namespace engine

namespace app {

// A script longer than this is not one a person or a test wrote.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{4} << 20;
// A drag moves the finger at most this many pixels either way: far past any screen.
inline constexpr float kMaxDragPixels = 100000.f;

struct ScriptStep {
  enum class Kind { Wait, Tap, Drag, Release, Key, Advert, AdvertsAvailable, Console, Dump, Quit };
  Kind kind = Kind::Wait;
  double seconds = 0.0;  // wait
  std::string text;      // tap: object name; console: command line; dump: label; advert: answer word
  glm::vec2 delta{0.f};  // drag
  int frames = 1;        // drag
  int key = 0;           // key
  bool flag = false;     // adverts_available; wait: the autopilot plays meanwhile
};

struct Script {
  std::vector<ScriptStep> steps;
};

struct ScriptParseResult {
  std::optional<Script> script;
  std::string error;  // when no script: what is wrong, naming the step ("step 3 ...")
};

[[nodiscard]] ScriptParseResult ParseScript(std::string_view text);
// Reads and parses a script file; the error names the file too.
[[nodiscard]] ScriptParseResult LoadScriptFile(const std::string& path);

// Taps the control named `name` as a finger would (see above); false when refused (logged).
bool TapByName(engine::Scene& scene, std::string_view name);
// Whether TapByName would tap the control now; logs nothing (the autopilot looks before it taps).
[[nodiscard]] bool CanTap(const engine::Scene& scene, std::string_view name);

struct ScriptTarget {
  engine::World* world = nullptr;
  engine::EventLog* events = nullptr;
  engine::RewardedAdProvider* ads = nullptr;  // advert steps do nothing without one
  engine::DebugConsole* console = nullptr;    // console steps do nothing without one
  // The fields of a dump event besides "label".
  std::function<void(engine::Json& dump)> fillDump;
};

class ScriptRunner {
 public:
  ScriptRunner(Script script, ScriptTarget target);

  // Call before each frame with its length: runs the steps due. False once the script quit.
  bool BeforeFrame(double frameSeconds);
  [[nodiscard]] bool done() const { return next_ >= script_.steps.size(); }
  // True while the current step is a wait that lets the autopilot play.
  [[nodiscard]] bool autopilotWaiting() const;

 private:
  void RunInstant(const ScriptStep& step);
  void Advance();

  Script script_;
  ScriptTarget target_;
  std::size_t next_ = 0;
  double waited_ = 0.0;  // of the current wait
  int dragFrames_ = 0;   // of the current drag
  bool fingerDown_ = false;
  glm::vec2 finger_{0.f};
  std::optional<int> keyToRelease_;
};

}  // namespace app
