// The event log: one JSON object per line, for headless runs, tests and people reading a run.
// Every line starts with "t" (simulated seconds, from the time source the app sets, rounded to
// microseconds so a sum of fixed steps prints as 3.02) and "type", then the event's own fields
// in key order:
//   {"t":3.02,"type":"state","from":"PreGame","to":"OnGame"}
//   {"t":9.6,"type":"store","key":"Money","value":450}
//
// Outputs: a file (truncated on open, flushed after every line so a reader or a killed process
// only ever sees whole lines) and any number of in-memory listeners. With neither, Write
// returns before formatting anything; callers that build costly fields can test enabled().
// AttachLogRecords forwards engine log records (Info and above) as "log" events.
// Leaves out: rotation, reading logs back, threads.
#pragma once

#include "engine/core/json_fwd.h"
#include "engine/core/log.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
struct EventListeners;
}

// Ends a listener's subscription when destroyed; safe to outlive the log.
class EventConnection {
 public:
  EventConnection() = default;
  EventConnection(std::weak_ptr<detail::EventListeners> owner, int id) : owner_(std::move(owner)), id_(id) {}
  EventConnection(EventConnection&& other) noexcept;
  EventConnection& operator=(EventConnection&& other) noexcept;
  EventConnection(const EventConnection&) = delete;
  EventConnection& operator=(const EventConnection&) = delete;
  ~EventConnection();

 private:
  void Disconnect();

  std::weak_ptr<detail::EventListeners> owner_;
  int id_ = 0;
};

class EventLog {
 public:
  // The whole event: "t", "type" and the fields in one object.
  using Listener = std::function<void(const Json& event)>;

  EventLog();
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void SetTimeSource(std::function<double()> now) { now_ = std::move(now); }  // unset: t is 0

  // Starts a new file at `path` (truncating it); false and EVENT_LOG_OPEN_FAILED when it cannot.
  bool OpenFile(const std::string& path);
  void CloseFile();

  [[nodiscard]] EventConnection Subscribe(Listener listener);
  [[nodiscard]] bool enabled() const;

  // `fields` is an object (or null for none) and holds neither "t" nor "type".
  void Write(std::string_view type, const Json& fields);
  void Write(std::string_view type);

 private:
  std::function<double()> now_;
  std::FILE* file_ = nullptr;
  std::shared_ptr<detail::EventListeners> listeners_;
};

// Collects every event while alive; for tests.
class EventCapture {
 public:
  explicit EventCapture(EventLog& log);
  ~EventCapture();
  [[nodiscard]] const std::vector<Json>& events() const { return events_; }
  // The events of one type, in order.
  [[nodiscard]] std::vector<Json> OfType(std::string_view type) const;

 private:
  std::vector<Json> events_;
  EventConnection connection_;
};

// Forwards log records of `minLevel` and above as {"type":"log","level","code","message"}
// until the connection is destroyed. The log must outlive the connection.
[[nodiscard]] LogConnection AttachLogRecords(EventLog& log, LogLevel minLevel = LogLevel::Info);

}  // namespace engine
