// Event log: line formatting with "t" and "type" first, the file output and the listeners.
#include "engine/services/event_log.h"

#include "engine/core/assert.h"
#include "engine/core/json.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {
namespace detail {

// The log owns this list through a shared pointer and connections hold weak ones, so either side
// may go first. Ids start at 1, which leaves 0 for a connection that holds nothing.
struct EventListeners {
  struct Entry {
    int id;
    EventLog::Listener listener;
  };
  std::vector<Entry> entries;
  int nextId = 1;
};

}  // namespace detail

// The source is left with no owner and id 0, so its destructor cannot end the subscription that
// moved here.
EventConnection::EventConnection(EventConnection&& other) noexcept
    : owner_(std::move(other.owner_)), id_(std::exchange(other.id_, 0)) {}

EventConnection& EventConnection::operator=(EventConnection&& other) noexcept {
  if (this != &other) {
    // Ends the subscription held so far; overwriting it would leave its listener in the list with
    // no connection to remove it.
    Disconnect();
    owner_ = std::move(other.owner_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

EventConnection::~EventConnection() { Disconnect(); }

void EventConnection::Disconnect() {
  // The lock fails when the log is already gone or this connection is empty, and then there is
  // nothing to remove. Clearing both members afterwards makes a second call harmless.
  if (auto owner = owner_.lock()) {
    std::erase_if(owner->entries, [this](const detail::EventListeners::Entry& e) { return e.id == id_; });
  }
  owner_.reset();
  id_ = 0;
}

EventLog::EventLog() : listeners_(std::make_shared<detail::EventListeners>()) {}

EventLog::~EventLog() { CloseFile(); }

bool EventLog::OpenFile(const std::string& path) {
  CloseFile();
  // Binary mode keeps "\n" as a single byte on Windows as well.
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    // This record can come back through AttachLogRecords as an event. `file_` is null by now, so
    // it reaches listeners only.
    LogWarn("EVENT_LOG_OPEN_FAILED",
            "cannot write the event log to '" + path + "' (" + std::strerror(errno) + "); events go unrecorded");
    return false;
  }
  return true;
}

void EventLog::CloseFile() {
  if (file_ != nullptr) std::fclose(file_);
  // Nulling the pointer makes repeated calls harmless and tells enabled() and Write that there is
  // no file.
  file_ = nullptr;
}

EventConnection EventLog::Subscribe(Listener listener) {
  const int id = listeners_->nextId++;
  listeners_->entries.push_back({id, std::move(listener)});
  return EventConnection(listeners_, id);
}

bool EventLog::enabled() const { return file_ != nullptr || !listeners_->entries.empty(); }

// A null Json stands for no fields; Write accepts it beside an object.
void EventLog::Write(std::string_view type) { Write(type, Json()); }

void EventLog::Write(std::string_view type, const Json& fields) {
  if (!enabled()) return;
  ENGINE_ASSERT(fields.is_null() || fields.is_object(), "event fields must be a JSON object");
  // Read once, so the file line and the listeners' object carry the same time.
  double t = now_ ? now_() : 0.0;
  // Sums of fixed steps drift in the last bits (3.0200000000000014); + 0.0 turns -0 into 0.
  if (std::isfinite(t)) t = std::round(t * 1e6) / 1e6 + 0.0;
  const Json typeJson = std::string(type);

  if (file_ != nullptr) {
    // The line is put together by hand because "t" and "type" must come first, whatever place
    // their names would get among an object's keys.
    std::string line = "{\"t\":" + DumpJson(t) + ",\"type\":" + DumpJson(typeJson);
    if (fields.is_object()) {
      for (const auto& [key, value] : fields.items()) {
        ENGINE_ASSERT(key != "t" && key != "type", "event fields may not be named t or type");
        line += ',';
        line += DumpJson(key);
        line += ':';
        line += DumpJson(value);
      }
    }
    line += "}\n";
    // fwrite may only fill the buffer, so a full disk can show up as late as the flush. Either
    // failure closes the file, while listeners still get this event below.
    const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
    if (!written || std::fflush(file_) != 0) {
      // Closed before logging: the log record may come back here as an event.
      CloseFile();
      LogWarn("EVENT_LOG_WRITE_FAILED", "the event log file could not be written; later events are not saved");
    }
  }

  if (listeners_->entries.empty()) return;
  // A copy, since "t" and "type" are added to it and the caller's `fields` must stay unchanged.
  Json event = fields.is_object() ? fields : Json::object();
  ENGINE_ASSERT(!event.contains("t") && !event.contains("type"), "event fields may not be named t or type");
  event["t"] = t;
  event["type"] = typeJson;
  // A listener may subscribe or disconnect others: deliver by id to those still there.
  std::vector<int> ids;
  ids.reserve(listeners_->entries.size());
  for (const auto& entry : listeners_->entries) ids.push_back(entry.id);
  // Holds the list through the loop even if a listener destroys the log; from here on only locals
  // are used.
  const std::shared_ptr<detail::EventListeners> keepAlive = listeners_;
  for (int id : ids) {
    auto it = std::find_if(keepAlive->entries.begin(), keepAlive->entries.end(),
                           [id](const detail::EventListeners::Entry& e) { return e.id == id; });
    // An earlier listener disconnected this one during the same event. Listeners added meanwhile
    // are not in `ids` and first hear a later event.
    if (it == keepAlive->entries.end()) continue;
    // Called through a copy: a listener that disconnects itself, or adds another and makes the
    // vector reallocate, would otherwise destroy the function while it runs.
    const Listener listener = it->listener;
    listener(event);
  }
}

// `events_` is declared before `connection_`, so it exists before the first event can arrive.
// Destruction runs in reverse, ending the subscription before the vector goes.
EventCapture::EventCapture(EventLog& log)
    : connection_(log.Subscribe([this](const Json& event) { events_.push_back(event); })) {}

EventCapture::~EventCapture() = default;

// Returns copies, so the result stays valid while further events are captured.
std::vector<Json> EventCapture::OfType(std::string_view type) const {
  std::vector<Json> matching;
  for (const Json& event : events_) {
    if (JsonString(event, "type") == type) matching.push_back(event);
  }
  return matching;
}

LogConnection AttachLogRecords(EventLog& log, LogLevel minLevel) {
  return AddLogSink([&log, minLevel](const LogRecord& record) {
    // Testing enabled() here avoids building the JSON object when nobody would receive it.
    if (record.level < minLevel || !log.enabled()) return;
    log.Write("log", Json{{"level", ToString(record.level)}, {"code", record.code}, {"message", record.message}});
  });
}

}  // namespace engine
