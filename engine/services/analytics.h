// AnalyticsSinks: the local backends of the three outside reporting services — the
// publisher's analytics (level events, custom events, money transactions, the privacy view),
// the mobile analytics SDK (named events with values) and the attribution SDK (events by
// token). Each call becomes one event-log line; nothing leaves the machine.
//   {"type":"analytics","event":"level_started","level":1,"params":{}}
//   {"type":"analytics","event":"custom","name":"lvl75","level":75,"params":{}}
//   {"type":"analytics","event":"transaction","currency":"money","level":3,"amount":75,"final":450,"source":"claim_x1"}
//   {"type":"mobile_analytics","name":"Watched Rewarded","params":{"COUNT":1}}
//   {"type":"attribution","token":"ab12cd"}
// Parameters are a JSON object of name -> int, double or text; the calls without them send {}.
#pragma once

#include "engine/core/json_fwd.h"

#include <string_view>

namespace engine {

class EventLog;

class AnalyticsSinks {
 public:
  explicit AnalyticsSinks(EventLog& log) : log_(log) {}

  // Publisher's analytics service.
  void LevelStarted(int level, const Json& params);
  void LevelStarted(int level);
  void LevelCompleted(int level, const Json& params);
  void LevelCompleted(int level);
  void LevelFailed(int level, const Json& params);
  void LevelFailed(int level);
  void Custom(std::string_view name, int level, const Json& params);
  void Custom(std::string_view name, int level);
  void Transaction(std::string_view currency, int level, int amount, int finalAmount, std::string_view source);
  void OpenPrivacySettings();
  // Mobile analytics SDK.
  void MobileEvent(std::string_view name, const Json& params);
  void MobileEvent(std::string_view name);
  // Attribution SDK.
  void Attribution(std::string_view token);

 private:
  EventLog& log_;
};

}  // namespace engine
