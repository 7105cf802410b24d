// Event log: the exact line shape ("t" and "type" first), a file that holds whole lines after
// every write, listeners, log records forwarded, and no work when nobody listens.
#include "engine/services/event_log.h"

#include "engine/core/json.h"
#include "engine/store/store.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Checks how an event gets from EventLog::Write to a file and to subscribed listeners. The fixture
// gives each test a path of its own and reads the file back through a second stream while the log
// still has it open. The plain tests look at the same events in memory, through EventCapture or
// Subscribe. SetTimeSource puts a chosen clock in place, so "t" can be compared exactly. The last
// two tests feed the log from log records and from a settings store's write listener.
class EventLogFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name and the process id keep tests, and test runs side by side, from writing to the
    // same file.
    path_ = ::testing::TempDir() + "events-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
            std::to_string(getpid()) + ".jsonl";
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // The file as another reader sees it right now.
  std::vector<std::string> Lines() const {
    std::ifstream in(path_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string Contents() const {
    // getline drops line ends, so Lines() cannot tell whether the last line was finished. The raw
    // text keeps the final newline for an exact comparison.
    std::ifstream in(path_);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  std::string path_;
};

TEST_F(EventLogFile, LinesStartWithTimeAndTypeAndAreReadableAfterEachWrite) {
  {
    // The inner scope closes this stream, so the old text is on disk before the log opens the
    // path. The exact comparison further down then fails if OpenFile appends instead of starting
    // the file afresh.
    std::ofstream old(path_);
    old << "left over from the last run\n";
  }
  EventLog log;
  double now = 0.0;
  for (int step = 0; step < 151; ++step) now += 0.02;  // 3.0200000000000014
  // The lambda holds now by reference, so each later assignment to now sets the time of the next
  // event.
  log.SetTimeSource([&] { return now; });
  ASSERT_TRUE(log.OpenFile(path_));

  // The fields go in as "to", "from" and are expected as "from", "to": after the two leading keys
  // the rest are in sorted order.
  log.Write("state", Json{{"to", "OnGame"}, {"from", "PreGame"}});
  // Still open: the line must already be complete on disk.
  EXPECT_EQ(Contents(), "{\"t\":3.02,\"type\":\"state\",\"from\":\"PreGame\",\"to\":\"OnGame\"}\n");

  now = 9.6;
  // "type_hint" shares a prefix with the leading "type" key but must stay an ordinary field,
  // sorted between "key" and "value".
  log.Write("store", Json{{"value", 450}, {"key", "Money"}, {"type_hint", Json::array({1, "a"})}});
  now = 10.0;
  log.Write("quit");
  // A tiny negative time rounds to zero and must print as 0.0, not -0.0.
  now = -0.0000001;
  log.Write("early", Json::object());
  const std::vector<std::string> expected = {
      R"({"t":3.02,"type":"state","from":"PreGame","to":"OnGame"})",
      R"({"t":9.6,"type":"store","key":"Money","type_hint":[1,"a"],"value":450})",
      R"({"t":10.0,"type":"quit"})",
      R"({"t":0.0,"type":"early"})",
  };
  EXPECT_EQ(Lines(), expected);
  log.CloseFile();
  EXPECT_EQ(Lines(), expected);
}

TEST_F(EventLogFile, AnUnopenableFileIsReportedAndWritesStayHarmless) {
  EventLog log;
  LogCapture records;
  EXPECT_FALSE(log.OpenFile(::testing::TempDir() + "no-such-folder-" + std::to_string(getpid()) + "/events.jsonl"));
  EXPECT_TRUE(records.Has("EVENT_LOG_OPEN_FAILED"));
  EXPECT_FALSE(log.enabled());
  // There is neither a file nor a listener here, so the test passes if this call simply returns.
  log.Write("state", Json{{"to", "OnGame"}});
}

TEST(EventLog, NothingIsDoneWhenNobodyListens) {
  EventLog log;
  // Counts clock reads as a sign of work: an event that nobody receives must not even ask for the
  // time.
  int clockReads = 0;
  log.SetTimeSource([&] {
    ++clockReads;
    return 1.0;
  });
  EXPECT_FALSE(log.enabled());
  log.Write("state", Json{{"to", "OnGame"}});
  EXPECT_EQ(clockReads, 0);
  {
    EventCapture capture(log);
    EXPECT_TRUE(log.enabled());
    log.Write("state", Json{{"to", "OnGame"}});
  }
  EXPECT_EQ(clockReads, 1);
  EXPECT_FALSE(log.enabled()) << "a destroyed capture unsubscribes";
  log.Write("state");
  EXPECT_EQ(clockReads, 1);
}

TEST(EventLog, ListenersGetTheWholeEventAndMayOutliveTheLog) {
  // Held by pointer so the log can be destroyed while the capture declared below is still alive.
  auto log = std::make_unique<EventLog>();
  log->SetTimeSource([] { return 2.5; });
  EventCapture first(*log);
  std::vector<Json> later;
  EventConnection second = log->Subscribe([&](const Json& e) { later.push_back(e); });
  log->Write("haptic", Json{{"preset", "RigidImpact"}});
  // Assigning an empty connection drops the old one and ends its subscription. So later holds only
  // the haptic event, while first holds both.
  second = EventConnection();
  log->Write("offer", Json{{"name", "ShowStartOffer"}});

  ASSERT_EQ(first.events().size(), 2u);
  EXPECT_EQ(first.events()[0], (Json{{"t", 2.5}, {"type", "haptic"}, {"preset", "RigidImpact"}}));
  EXPECT_EQ(first.OfType("offer").size(), 1u);
  EXPECT_EQ(later.size(), 1u);
  log.reset();  // the capture's connection now points at nothing, and must not crash
}

TEST(EventLog, LogRecordsOfInfoAndAboveBecomeLogEvents) {
  EventLog log;
  EventCapture capture(log);
  {
    // Forwarding lasts as long as this connection. The closing brace ends it, which is why
    // AFTER_DETACH is absent from the two events counted below.
    LogConnection forward = AttachLogRecords(log);
    Log(LogLevel::Debug, "TOO_CHATTY", "not forwarded");
    LogInfo("LEVEL_LOADED", "level 4");
    LogWarn("LEVEL_TEMPLATE_UNKNOWN", "template 'Gate9' is unknown; skipped");
  }
  LogWarn("AFTER_DETACH", "not forwarded");
  const std::vector<Json> events = capture.OfType("log");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["level"], "info");
  EXPECT_EQ(events[0]["code"], "LEVEL_LOADED");
  EXPECT_EQ(events[1]["level"], "warn");
  EXPECT_EQ(events[1]["code"], "LEVEL_TEMPLATE_UNKNOWN");
  EXPECT_EQ(events[1]["message"], "template 'Gate9' is unknown; skipped");
}

TEST(EventLog, StoreWritesBecomeStoreEventsTheWayTheStoreHeaderShows) {
  EventLog events;
  events.SetTimeSource([] { return 9.6; });
  EventCapture capture(events);
  // Declared after events, so it is destroyed first and its listener never refers to a log that is
  // gone.
  SettingsStore store;
  store.SetWriteListener([&events](std::string_view key, const Json& value) {
    events.Write("store", {{"key", key}, {"value", value}});
  });
  store.SetInt("Money", 450);
  store.DeleteKey("Money");
  ASSERT_EQ(capture.events().size(), 2u);
  EXPECT_EQ(capture.events()[0], (Json{{"t", 9.6}, {"type", "store"}, {"key", "Money"}, {"value", 450}}));
  // A delete is reported through the same listener, with null as the value.
  EXPECT_TRUE(capture.events()[1]["value"].is_null());
}

}  // namespace
}  // namespace engine
