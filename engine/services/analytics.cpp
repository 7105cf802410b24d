/*
 * Turns gameplay, purchase and attribution calls into JSON records and writes them to the event
 * log, one record per call. The log channel tells the kinds apart: "analytics", "mobile_analytics"
 * or "attribution". Overloads without params forward to the full ones with an empty object, so
 * each record's shape is set in one place. The calls share only log_ and keep nothing between
 * them.
 */
#include "engine/services/analytics.h"

#include "engine/core/json.h"
#include "engine/services/event_log.h"

#include <string>

namespace engine {
namespace {

// Params that are not an object (null, an array, a number) are replaced by {}, so a reader of the
// log finds an object there: level 3 with null params gives {"event": "level_started", "level": 3,
// "params": {}}.
Json LevelEvent(const char* event, int level, const Json& params) {
  return Json{{"event", event}, {"level", level}, {"params", params.is_object() ? params : Json::object()}};
}

}  // namespace

void AnalyticsSinks::LevelStarted(int level) { LevelStarted(level, Json::object()); }
void AnalyticsSinks::LevelCompleted(int level) { LevelCompleted(level, Json::object()); }
void AnalyticsSinks::LevelFailed(int level) { LevelFailed(level, Json::object()); }
void AnalyticsSinks::Custom(std::string_view name, int level) { Custom(name, level, Json::object()); }
void AnalyticsSinks::MobileEvent(std::string_view name) { MobileEvent(name, Json::object()); }

void AnalyticsSinks::LevelStarted(int level, const Json& params) {
  log_.Write("analytics", LevelEvent("level_started", level, params));
}

void AnalyticsSinks::LevelCompleted(int level, const Json& params) {
  log_.Write("analytics", LevelEvent("level_completed", level, params));
}

void AnalyticsSinks::LevelFailed(int level, const Json& params) {
  log_.Write("analytics", LevelEvent("level_failed", level, params));
}

void AnalyticsSinks::Custom(std::string_view name, int level, const Json& params) {
  // The name goes beside "params", not into it, so a caller's own "name" param is kept.
  Json fields = LevelEvent("custom", level, params);
  fields["name"] = std::string(name);
  log_.Write("analytics", fields);
}

// A flat record without "params"; both amounts are written as given, with no check that they
// agree.
void AnalyticsSinks::Transaction(std::string_view currency, int level, int amount, int finalAmount,
                                 std::string_view source) {
  log_.Write("analytics", Json{{"event", "transaction"},
                               {"currency", std::string(currency)},
                               {"level", level},
                               {"amount", amount},
                               {"final", finalAmount},
                               {"source", std::string(source)}});
}

void AnalyticsSinks::OpenPrivacySettings() { log_.Write("analytics", Json{{"event", "privacy_settings"}}); }

// Has no "event" or "level" key: here the name alone identifies the event.
void AnalyticsSinks::MobileEvent(std::string_view name, const Json& params) {
  log_.Write("mobile_analytics",
             Json{{"name", std::string(name)}, {"params", params.is_object() ? params : Json::object()}});
}

void AnalyticsSinks::Attribution(std::string_view token) {
  log_.Write("attribution", Json{{"token", std::string(token)}});
}

}  // namespace engine
