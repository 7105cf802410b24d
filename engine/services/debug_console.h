// DebugConsole: the in-game debug console. It keeps the last lines of the engine log and of
// its own commands, runs text commands, and carries the frame-time line; a renderer draws it
// as an overlay later (started(): a small corner readout, visible(): the whole panel).
//
//   console.Start();                                     // the game's Debugger switch
//   auto money = console.Register("money", "money N: set the money to N",
//       [this](const std::vector<std::string>& args) { ...; return std::string("money = 500"); });
//   console.Execute("money 500");                        // -> "money = 500"
//
// Commands run whether or not the console was started: headless scripts drive the game
// through Execute. A command is registered for as long as its connection lives (a scene
// component keeps it as a member, so a reload never leaves a command calling a dead object);
// registering a taken name replaces the older command. Built in: "help", and once
// AddStoreCommands is called, "get KEY" and "set KEY VALUE" on the settings store (an existing
// key keeps its type; a new one becomes an int, else a float, else text).
// Each Execute puts "> command" and the reply into the buffer, and, with an event log,
//   {"type":"console","command":"money 500","reply":"money = 500"}
// Left out: history, completion, quoting in arguments, drawing.
#pragma once

#include "engine/core/log.h"
#include "engine/services/listeners.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EventLog;
class SettingsStore;

struct DebugConsoleDesc {
  std::size_t maxLines = 200;
  LogLevel minLogLevel = LogLevel::Info;  // engine log records below this are not kept
  EventLog* events = nullptr;             // optional; must outlive the console
};

class DebugConsole {
 public:
  // The reply is shown under the command; arguments exclude the command's name.
  using Handler = std::function<std::string(const std::vector<std::string>& args)>;

  explicit DebugConsole(DebugConsoleDesc desc = {});
  DebugConsole(const DebugConsole&) = delete;
  DebugConsole& operator=(const DebugConsole&) = delete;

  [[nodiscard]] ListenerConnection Register(std::string name, std::string help, Handler handler);
  [[nodiscard]] bool Has(std::string_view name) const;
  // "get"/"set" on `store`, for the console's life (a second call rebinds them).
  void AddStoreCommands(SettingsStore& store);

  // Runs one line; an empty line does nothing and returns "".
  std::string Execute(std::string_view line);

  // The lines of the buffer, oldest first, at most desc.maxLines.
  [[nodiscard]] const std::deque<std::string>& lines() const { return lines_; }
  void AddLine(std::string line);

  // Overlay state.
  void Start() { started_ = true; }
  [[nodiscard]] bool started() const { return started_; }
  void SetVisible(bool visible) { visible_ = visible && started_; }
  void Toggle() { SetVisible(!visible_); }
  [[nodiscard]] bool visible() const { return visible_; }

  // Smooths the unscaled frame time, once per frame.
  void Update(float unscaledDt);
  // "16.7 ms  60 FPS"; "-- ms" before the first frame.
  [[nodiscard]] std::string frameTimeLine() const;

 private:
  struct Command {
    int id;
    std::string help;
    Handler handler;
  };
  struct Commands {
    std::map<std::string, Command, std::less<>> byName;
    int nextId = 1;
  };

  void Put(std::string name, std::string help, Handler handler);
  [[nodiscard]] std::string Help() const;

  DebugConsoleDesc desc_;
  std::shared_ptr<Commands> commands_ = std::make_shared<Commands>();
  std::deque<std::string> lines_;
  LogConnection logSink_;
  bool started_ = false;
  bool visible_ = false;
  float smoothedFrame_ = 0.f;
};

}  // namespace engine
