// Named log records: every recoverable failure (bad level file, missing template, no audio
// device, corrupt store) is logged with a stable code so tests and the event log can tell
// which one fired. Programmer mistakes use ENGINE_ASSERT instead (engine/core/assert.h).
//
// Records go to stderr (Warn and above, unless silenced) and to every attached sink.
// Not thread-safe: everything runs on the main thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

struct LogRecord {
  LogLevel level;
  std::string code;     // stable, SCREAMING_SNAKE, e.g. "STORE_CORRUPT_MOVED_ASIDE"
  std::string message;  // for people: what happened and what was done instead
};

const char* ToString(LogLevel level);

void Log(LogLevel level, std::string_view code, std::string_view message);
inline void LogInfo(std::string_view code, std::string_view message) { Log(LogLevel::Info, code, message); }
inline void LogWarn(std::string_view code, std::string_view message) { Log(LogLevel::Warn, code, message); }
inline void LogError(std::string_view code, std::string_view message) { Log(LogLevel::Error, code, message); }

// Minimum level printed to stderr (default Warn). Sinks receive every level.
void SetStderrLevel(LogLevel level);

// A sink receives every record until the returned connection is destroyed.
using LogSink = std::function<void(const LogRecord&)>;
class LogConnection {
 public:
  LogConnection() = default;
  explicit LogConnection(int id) : id_(id) {}
  LogConnection(LogConnection&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  LogConnection& operator=(LogConnection&& other) noexcept;
  LogConnection(const LogConnection&) = delete;
  LogConnection& operator=(const LogConnection&) = delete;
  ~LogConnection();

 private:
  int id_ = 0;
};
[[nodiscard]] LogConnection AddLogSink(LogSink sink);

// Collects records while alive; for tests that check which named record fired.
class LogCapture {
 public:
  LogCapture();
  [[nodiscard]] bool Has(std::string_view code) const;
  [[nodiscard]] int Count(std::string_view code) const;
  [[nodiscard]] const std::vector<LogRecord>& records() const { return records_; }

 private:
  std::vector<LogRecord> records_;
  LogConnection connection_;
};

}  // namespace engine
