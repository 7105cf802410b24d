// Debug console: the line buffer, command table, the built-in commands and the frame line.
#include "engine/services/debug_console.h"

#include "engine/core/json.h"
#include "engine/core/number_text.h"
#include "engine/services/event_log.h"
#include "engine/store/store.h"

#include <cstdio>
#include <sstream>
#include <utility>

namespace engine {
namespace {

// Same smoothing as the game's frame counter: steady enough to read, quick to follow a stall.
constexpr float kFrameSmoothing = 0.1f;

// Stream extraction splits on runs of whitespace, so leading, trailing or doubled spaces give no
// empty words. A blank line yields an empty vector, which Execute relies on to do nothing.
std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string word; in >> word;) words.push_back(std::move(word));
  return words;
}

// Puts exactly one space between words whatever the input had, so `set name a    b` stores "a b".
// A `from` past the end gives an empty string.
std::string Join(const std::vector<std::string>& words, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < words.size(); ++i) {
    if (i > from) out += ' ';
    out += words[i];
  }
  return out;
}

// Strings are shown without JSON quotes. JSON holds floats as double, where 0.1f reads
// 0.10000000149011612, so the value is narrowed back to float before it is formatted.
std::string ShowValue(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_float()) return FloatText(static_cast<float>(value.get<double>()));
  return DumpJson(value);
}

// A new key takes the first type its text parses as: 5 becomes an int, 0.5 a float, abc a string.
// An existing key keeps its type, so 0.5 is refused for an int key and 5 stays text for a string
// key.
std::string SetStoreValue(SettingsStore& store, const std::vector<std::string>& args) {
  if (args.size() < 2) return "usage: set KEY VALUE";
  const std::string& key = args[0];
  const std::string text = Join(args, 1);
  const Json all = store.ToJson();
  // The iterator points into `all`, so the snapshot has to stay a named local for as long as
  // `existing` is used.
  const auto existing = all.find(key);
  const bool isNew = existing == all.end();
  const std::optional<int> asInt = ParseIntText(text);
  const std::optional<float> asFloat = ParseFloatText(text);
  // Integers must be tested first: is_number() is true for them too, and the float branch would
  // otherwise take over int keys.
  if ((isNew && asInt) || (!isNew && existing->is_number_integer())) {
    if (!asInt) return key + " holds an int; '" + text + "' is not one";
    store.SetInt(key, *asInt);
  } else if ((isNew && asFloat) || (!isNew && existing->is_number())) {
    if (!asFloat) return key + " holds a float; '" + text + "' is not one";
    store.SetFloat(key, *asFloat);
  } else {
    store.SetString(key, text);
  }
  // Read back from the store rather than echoing `text`, so the reply shows what is now held.
  return key + " = " + ShowValue(store.ToJson()[key]);
}

std::string GetStoreValue(const SettingsStore& store, const std::vector<std::string>& args) {
  if (args.size() != 1) return "usage: get KEY";
  const Json all = store.ToJson();
  const auto it = all.find(args[0]);
  return it == all.end() ? args[0] + " is not set" : args[0] + " = " + ShowValue(*it);
}

}  // namespace

DebugConsole::DebugConsole(DebugConsoleDesc desc) : desc_(desc) {
  // With a limit of 0, AddLine would drop each line right after adding it.
  if (desc_.maxLines == 0) desc_.maxLines = 1;
  // The sink captures `this`, which stays valid because the console can be neither copied nor
  // moved.
  logSink_ = AddLogSink([this](const LogRecord& r) {
    if (r.level < desc_.minLogLevel) return;
    AddLine(std::string("[") + ToString(r.level) + "] " + r.code + ": " + r.message);
  });
  Put("help", "help: list the commands", [this](const std::vector<std::string>&) { return Help(); });
}

// Each call uses up a fresh id, even when it replaces a name. That lets a connection tell its own
// entry from a later one.
void DebugConsole::Put(std::string name, std::string help, Handler handler) {
  const int id = commands_->nextId++;
  commands_->byName.insert_or_assign(std::move(name), Command{id, std::move(help), std::move(handler)});
}

ListenerConnection DebugConsole::Register(std::string name, std::string help, Handler handler) {
  // Read before Put, which gives this same id to the new entry and then advances the counter.
  const int id = commands_->nextId;
  // Copied because `name` is moved into Put, while the disconnect function still needs the key.
  const std::string key = name;
  Put(std::move(name), std::move(help), std::move(handler));
  // A weak pointer lets the connection outlive the console; disconnecting then does nothing.
  std::weak_ptr<Commands> weak = commands_;
  return ListenerConnection([weak, key, id] {
    auto commands = weak.lock();
    if (!commands) return;
    // Only our own registration: a newer one under the same name stays.
    auto it = commands->byName.find(key);
    // If "money" was registered with id 2 and again with id 3, ending the first connection finds
    // id 3 and leaves it. The replaced command is not brought back when the newer one goes.
    if (it != commands->byName.end() && it->second.id == id) commands->byName.erase(it);
  });
}

bool DebugConsole::Has(std::string_view name) const { return commands_->byName.contains(name); }

// The handlers keep a reference to `store`, so it must stay alive for as long as they can be run.
// No connection is returned; the commands stay in the table until replaced.
void DebugConsole::AddStoreCommands(SettingsStore& store) {
  Put("set", "set KEY VALUE: write a setting (an existing key keeps its type)",
      [&store](const std::vector<std::string>& args) { return SetStoreValue(store, args); });
  Put("get", "get KEY: read a setting",
      [&store](const std::vector<std::string>& args) { return GetStoreValue(store, args); });
}

std::string DebugConsole::Help() const {
  std::string out;
  for (const auto& [name, command] : commands_->byName) {
    if (!out.empty()) out += '\n';
    out += command.help.empty() ? name : command.help;
  }
  return out;
}

std::string DebugConsole::Execute(std::string_view line) {
  std::vector<std::string> words = SplitWords(line);
  if (words.empty()) return {};
  const std::string commandLine = Join(words, 0);
  // Echoed before the handler runs, so records logged by the handler appear between the command
  // and its reply.
  AddLine("> " + commandLine);
  std::string reply;
  const auto it = commands_->byName.find(words[0]);
  if (it == commands_->byName.end()) {
    reply = "unknown command '" + words[0] + "'; type help";
  } else {
    // A copy: the handler may register or drop commands, its own too.
    const Handler handler = it->second.handler;
    // Handlers get only the arguments. The full text was already saved in `commandLine` for the
    // event.
    words.erase(words.begin());
    reply = handler(words);
  }
  if (!reply.empty()) AddLine(reply);
  // Unknown commands and empty replies are recorded too; only blank lines, which returned earlier,
  // are not.
  if (desc_.events != nullptr) desc_.events->Write("console", {{"command", commandLine}, {"reply", reply}});
  return reply;
}

void DebugConsole::AddLine(std::string line) {
  lines_.push_back(std::move(line));
  while (lines_.size() > desc_.maxLines) lines_.pop_front();
}

// The first positive frame time is taken whole, so the average does not climb up from 0. Later
// ones move it a tenth of the way: from 0.016, a frame of 0.036 gives 0.018.
void DebugConsole::Update(float unscaledDt) {
  if (unscaledDt <= 0.f) return;
  smoothedFrame_ =
      smoothedFrame_ <= 0.f ? unscaledDt : smoothedFrame_ + (unscaledDt - smoothedFrame_) * kFrameSmoothing;
}

std::string DebugConsole::frameTimeLine() const {
  // Also keeps the division below away from zero. A smoothed time of 0.02 prints "20.0 ms  50
  // FPS".
  if (smoothedFrame_ <= 0.f) return "-- ms";
  char text[48];
  std::snprintf(text, sizeof text, "%.1f ms  %.0f FPS", static_cast<double>(smoothedFrame_ * 1000.f),
                static_cast<double>(1.f / smoothedFrame_));
  return text;
}

}  // namespace engine
