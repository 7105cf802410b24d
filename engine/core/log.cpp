/*
 * Prints a record to stderr when its level is high enough, then hands it to the attached sinks
 * whatever the level. The sinks sit in one process-wide list under ids; a LogConnection owns an id
 * and takes that sink off the list when destroyed or assigned over. LogCapture attaches a sink
 * that keeps records to be counted by code.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
  int id;
  LogSink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  LogLevel stderrLevel = LogLevel::Warn;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

void RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log(LogLevel level, std::string_view code, std::string_view message) {
  LogState& state = State();
  if (level >= state.stderrLevel) {
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", ToString(level), static_cast<int>(code.size()), code.data(),
                 static_cast<int>(message.size()), message.data());
  }
  if (state.sinks.empty()) return;
  const LogRecord record{level, std::string(code), std::string(message)};
  // A sink may add or remove sinks; deliver to a snapshot.
  const std::vector<SinkEntry> sinks = state.sinks;
  // A sink removed during this loop still gets this record; one added starts with the next.
  for (const SinkEntry& entry : sinks) entry.sink(record);
}

void SetStderrLevel(LogLevel level) { State().stderrLevel = level; }

LogConnection& LogConnection::operator=(LogConnection&& other) noexcept {
  if (this != &other) {
    if (id_ != 0) RemoveSink(id_);
    // Zero means no connection, so the moved-from object removes nothing later.
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

LogConnection::~LogConnection() {
  if (id_ != 0) RemoveSink(id_);
}

LogConnection AddLogSink(LogSink sink) {
  LogState& state = State();
  const int id = state.nextId++;
  state.sinks.push_back({id, std::move(sink)});
  return LogConnection(id);
}

// records_ is declared before connection_, so on destruction the sink is detached before the
// vector it writes to goes.
LogCapture::LogCapture() : connection_(AddLogSink([this](const LogRecord& r) { records_.push_back(r); })) {}

bool LogCapture::Has(std::string_view code) const { return Count(code) > 0; }

int LogCapture::Count(std::string_view code) const {
  return static_cast<int>(
      std::count_if(records_.begin(), records_.end(), [code](const LogRecord& r) { return r.code == code; }));
}

}  // namespace engine
