// Debug console: command table and replies, registration lifetime and replacement, the
// settings commands with their type rules, the bounded log buffer, the overlay flags, the
// event-log line and the frame-time line.
#include "engine/services/debug_console.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/services/event_log.h"
#include "engine/store/store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(DebugConsole, RunsARegisteredCommandWithItsArguments) {
  DebugConsole console;
  std::vector<std::string> seen;
  // The connection has to be kept in a variable, since the command goes away with it. The handler
  // gets the arguments without the command's name.
  ListenerConnection money =
      console.Register("money", "money N: set the money", [&](const std::vector<std::string>& a) {
        seen = a;
        return "money = " + a.at(0);
      });
  EXPECT_EQ(console.Execute("  money   500 "), "money = 500");
  EXPECT_EQ(seen, (std::vector<std::string>{"500"}));
  // The echo is rebuilt from the split words, so extra spaces are gone, and it is stored just
  // before the reply.
  EXPECT_EQ(console.lines().at(console.lines().size() - 2), "> money 500");
  EXPECT_EQ(console.lines().back(), "money = 500");
  EXPECT_EQ(console.Execute(""), "");
  // A mistyped name gives a reply that quotes it, not an error or an empty string.
  EXPECT_NE(console.Execute("monee 5").find("unknown command 'monee'"), std::string::npos);
  EXPECT_NE(console.Execute("help").find("money N: set the money"), std::string::npos);
}

TEST(DebugConsole, CommandLivesAsLongAsItsConnection) {
  DebugConsole console;
  {
    ListenerConnection win = console.Register("win", "", [](const std::vector<std::string>&) { return "won"; });
    EXPECT_TRUE(console.Has("win"));
  }
  EXPECT_FALSE(console.Has("win"));
  EXPECT_NE(console.Execute("win").find("unknown command"), std::string::npos);
}

TEST(DebugConsole, NewerRegistrationReplacesAndSurvivesTheOlderOnesEnd) {
  DebugConsole console;
  // Held by pointer so the test can end it at a chosen moment, after the newer one exists. Its end
  // must remove only its own registration: removal by name alone would take the new command away.
  auto older = std::make_unique<ListenerConnection>(
      console.Register("win", "", [](const std::vector<std::string>&) { return "old scene"; }));
  ListenerConnection newer = console.Register("win", "", [](const std::vector<std::string>&) { return "new scene"; });
  older.reset();  // the old scene's component dies after the new one registered
  EXPECT_EQ(console.Execute("win"), "new scene");
}

TEST(DebugConsole, HandlerMayDropItsOwnCommand) {
  DebugConsole console;
  ListenerConnection once;
  // The handler removes itself while it is running, so the console must keep the function alive
  // until the call returns, and the reply must still come through.
  once = console.Register("once", "", [&](const std::vector<std::string>&) {
    once.Disconnect();
    return std::string("done");
  });
  EXPECT_EQ(console.Execute("once"), "done");
  EXPECT_FALSE(console.Has("once"));
}

TEST(DebugConsole, SetAndGetFollowTheStoredType) {
  SettingsStore store;
  // One key of each stored type, because an existing key's type decides which values set accepts.
  // The store is declared before the console, whose commands work on it, and so outlives it.
  store.SetInt("LastLevel", 3);
  store.SetFloat("LifetimePT", 1.5f);
  store.SetString("selectedName", "Bo");
  DebugConsole console;
  console.AddStoreCommands(store);

  struct Case {
    const char* line;
    const char* reply;
  };
  // The lines run in order on one store: the refused 7.5 must leave the 7 set before it, which the
  // later get reads. A key not yet set takes its type from the text: 4 is an int, 0.25 a float,
  // and anything else is text with its words joined.
  const Case cases[] = {
      {"set LastLevel 7", "LastLevel = 7"},
      {"set LastLevel 7.5", "LastLevel holds an int; '7.5' is not one"},
      {"set LifetimePT 600", "LifetimePT = 600"},
      {"set LifetimePT many", "LifetimePT holds a float; 'many' is not one"},
      {"set selectedName 12", "selectedName = 12"},
      {"set NewInt 4", "NewInt = 4"},
      {"set NewFloat 0.25", "NewFloat = 0.25"},
      {"set NewText hello there", "NewText = hello there"},
      {"set LastLevel", "usage: set KEY VALUE"},
      {"get LastLevel", "LastLevel = 7"},
      {"get Missing", "Missing is not set"},
      {"get", "usage: get KEY"},
  };
  for (const Case& c : cases) EXPECT_EQ(console.Execute(c.line), c.reply) << c.line;

  // The typed getters check what was stored, not just the reply: 600 looks like an int but must
  // stay a float under LifetimePT.
  EXPECT_EQ(store.GetInt("LastLevel"), 7);
  EXPECT_FLOAT_EQ(store.GetFloat("LifetimePT"), 600.f);
  EXPECT_EQ(store.GetString("selectedName"), "12");  // text stays text
  EXPECT_EQ(store.GetInt("NewInt"), 4);
  EXPECT_FLOAT_EQ(store.GetFloat("NewFloat"), 0.25f);
  EXPECT_EQ(store.GetString("NewText"), "hello there");
}

TEST(DebugConsole, KeepsTheLastLogRecordsAboveItsLevel) {
  DebugConsole console({.maxLines = 3, .minLogLevel = LogLevel::Info});
  // Keeps the expected warnings off stderr. The console filters by its own minLogLevel, so it
  // still receives them. The level is global and is set to Warn before the ASSERT, which could
  // leave the test early.
  SetStderrLevel(LogLevel::Error);
  Log(LogLevel::Debug, "TOO_LOW", "dropped");
  LogInfo("ONE", "first");
  LogWarn("TWO", "second");
  LogWarn("THREE", "third");
  LogWarn("FOUR", "fourth");
  SetStderrLevel(LogLevel::Warn);
  // Four records pass the level but only three fit, so the oldest, ONE, is pushed out. TOO_LOW is
  // below Info and never takes a place.
  ASSERT_EQ(console.lines().size(), 3u);
  EXPECT_EQ(console.lines().front(), "[warn] TWO: second");
  EXPECT_EQ(console.lines().back(), "[warn] FOUR: fourth");
}

TEST(DebugConsole, WritesEachCommandToTheEventLog) {
  EventLog log;
  EventCapture events(log);
  // The console is given a pointer to the log, so the log is declared first and outlives it.
  DebugConsole console({.events = &log});
  ListenerConnection c = console.Register("lose", "", [](const std::vector<std::string>&) { return "lost"; });
  console.Execute("lose");
  // One event carries both the command and its reply, and registering adds none. ASSERT guards the
  // [0] reads below.
  ASSERT_EQ(events.OfType("console").size(), 1u);
  EXPECT_EQ(events.OfType("console")[0]["command"], "lose");
  EXPECT_EQ(events.OfType("console")[0]["reply"], "lost");
}

TEST(DebugConsole, PanelOpensOnlyOnceStarted) {
  DebugConsole console;
  // A request before Start is dropped, not kept for later: had it been remembered, the first
  // Toggle after Start would close the panel instead of opening it.
  console.SetVisible(true);
  EXPECT_FALSE(console.visible());
  console.Start();
  console.Toggle();
  EXPECT_TRUE(console.visible());
  console.Toggle();
  EXPECT_FALSE(console.visible());
}

TEST(DebugConsole, FrameTimeLineFollowsTheFrames) {
  DebugConsole console;
  // A placeholder until a frame has been measured, so no rate is worked out from zero frames.
  EXPECT_EQ(console.frameTimeLine(), "-- ms");
  for (int i = 0; i < 200; ++i) console.Update(1.f / 60.f);
  EXPECT_EQ(console.frameTimeLine(), "16.7 ms  60 FPS");
  // Enough slow frames to push the fast ones out of the figure. A mean over all 400 frames would
  // read about 33.3 ms and 30 FPS, so old frames must lose their weight.
  for (int i = 0; i < 200; ++i) console.Update(0.05f);
  EXPECT_EQ(console.frameTimeLine(), "50.0 ms  20 FPS");
}

}  // namespace
}  // namespace engine
