// The digitrunner command line: what runs, what is refused with exit code 2, and --help.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Action = ParseResult::Action;

TEST(CommandLine, DefaultsWithoutArguments) {
  // The list holds only the arguments, without the program name that argv starts with.
  const ParseResult r = ParseCommandLine({});
  ASSERT_EQ(r.action, Action::Run);
  EXPECT_EQ(r.exitCode(), 0);
  EXPECT_FALSE(r.options.headless);
  EXPECT_EQ(r.options.seed, 1u);
  EXPECT_TRUE(r.options.dataDir.empty());
  // An unset limit is an empty optional, not 0, which the parser refuses as a value.
  EXPECT_FALSE(r.options.maxSeconds.has_value());
}

TEST(CommandLine, ReadsEveryOption) {
  // The seed is 2^64 - 1, the largest a 64-bit unsigned value holds; reading it through a signed
  // type or a double would lose it.
  const ParseResult r =
      ParseCommandLine({"--headless", "--seed", "18446744073709551615", "--data-dir", "/tmp/d", "--remote-config",
                        "rc.json", "--events", "ev.jsonl", "--max-seconds", "2.5"});
  ASSERT_EQ(r.action, Action::Run) << r.message;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.seed, 18446744073709551615u);
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.remoteConfigPath, "rc.json");
  EXPECT_EQ(r.options.eventsPath, "ev.jsonl");
  EXPECT_EQ(r.options.maxSeconds, 2.5);

  // Parsed apart from the options above because --screenshot together with --headless is refused.
  // Seed 0 is valid, unlike 0 for --max-seconds.
  const ParseResult shot = ParseCommandLine({"--screenshot", "out.png", "--seed", "0", "--max-seconds", "3"});
  ASSERT_EQ(shot.action, Action::Run) << shot.message;
  EXPECT_EQ(shot.options.screenshotPath, "out.png");
  EXPECT_EQ(shot.options.seed, 0u);
  EXPECT_EQ(shot.options.maxSeconds, 3.0);
}

TEST(CommandLine, ReadsTheAutopilotOptions) {
  const ParseResult r = ParseCommandLine({"--autopilot", "--headless", "--autopilot-wins", "20"});
  ASSERT_EQ(r.action, Action::Run) << r.message;
  EXPECT_TRUE(r.options.autopilot);
  EXPECT_EQ(r.options.autopilotWins, 20);
  EXPECT_FALSE(ParseCommandLine({"--headless"}).options.autopilot);
  // Both flags are refused without --autopilot, so it has to be on the same line.
  const ParseResult weak = ParseCommandLine({"--autopilot", "--autopilot-weak", "--autopilot-upgrades"});
  ASSERT_EQ(weak.action, ParseResult::Action::Run) << weak.message;
  EXPECT_TRUE(weak.options.autopilotWeak);
  EXPECT_TRUE(weak.options.autopilotUpgrades);
  EXPECT_FALSE(r.options.autopilotWeak || r.options.autopilotUpgrades);
}

TEST(CommandLine, LaterRepeatsWin) {
  const ParseResult r = ParseCommandLine({"--seed", "4", "--seed", "9"});
  ASSERT_EQ(r.action, Action::Run);
  EXPECT_EQ(r.options.seed, 9u);
}

TEST(CommandLine, RefusesBadInputWithExitCodeTwo) {
  struct Case {
    std::vector<std::string> args;
    // The message also carries the usage text, so a bare 0 could match a digit in a limit such as
    // 10000000; the quotes in '0' tie the match to the refused value.
    const char* mentions;
  };
  // An empty value, or another option where the value should be, counts as missing, while -3 is
  // read as a bad value. Seconds take plain decimals above 0 and up to 10000000, with no exponent;
  // wins run from 1 to 100000. Each row needs at least one argument, since the loop prints
  // args[0].
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"headless"}, "headless"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-3"}, "'-3'"},
      {{"--seed", "12x"}, "12x"},
      {{"--seed", "1.5"}, "1.5"},
      {{"--seed", "99999999999999999999"}, "99999999999999999999"},  // past 64 bits
      {{"--seed", ""}, "--seed needs a value"},
      {{"--max-seconds", "-1"}, "'-1'"},
      {{"--max-seconds", "0"}, "'0'"},
      {{"--max-seconds", "abc"}, "abc"},
      {{"--max-seconds", "1e3"}, "1e3"},
      {{"--max-seconds", "."}, "'.'"},
      {{"--max-seconds", "1.2.3"}, "1.2.3"},
      {{"--max-seconds", "150000000000000000"}, "at most 10000000"},  // would overflow the frame count
      {{"--max-seconds", "10000000.5"}, "10000000.5"},
      {{"--events"}, "--events needs a value"},
      {{"--events", "--headless"}, "--events needs a value"},
      {{"--data-dir"}, "--data-dir"},
      {{"--remote-config"}, "--remote-config"},
      {{"--headless", "--screenshot", "x.png"}, "--screenshot"},
      {{"--autopilot-wins", "3"}, "goes with --autopilot"},
      {{"--autopilot-weak"}, "--autopilot-weak goes with --autopilot"},
      {{"--headless", "--autopilot-upgrades"}, "--autopilot-upgrades goes with --autopilot"},
      {{"--autopilot", "--autopilot-wins", "0"}, "'0'"},
      {{"--autopilot", "--autopilot-wins", "two"}, "two"},
      {{"--autopilot", "--autopilot-wins", "100001"}, "from 1 to 100000"},
  };
  for (const Case& c : cases) {
    const ParseResult r = ParseCommandLine(c.args);
    EXPECT_EQ(r.action, Action::Error) << c.args[0];
    EXPECT_EQ(r.exitCode(), 2);
    EXPECT_NE(r.message.find(c.mentions), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("usage: digitrunner"), std::string::npos);
  }
}

TEST(CommandLine, HelpWinsAndExitsZero) {
  // Help wins alone, after valid options and before an unknown one, which is then not reported.
  // The first entry must name its type, as the compiler takes the list's element type from it.
  for (const auto& args : {std::vector<std::string>{"--help"}, {"--seed", "3", "-h"}, {"--help", "--bogus"}}) {
    const ParseResult r = ParseCommandLine(args);
    EXPECT_EQ(r.action, Action::Help);
    EXPECT_EQ(r.exitCode(), 0);
    // Help returns the usage text alone, whereas an error puts its own message with it.
    EXPECT_EQ(r.message, UsageText());
  }
  // Every option is in the usage text.
  for (const char* option :
       {"--headless", "--seed", "--data-dir", "--remote-config", "--events", "--max-seconds", "--screenshot", "--help"})
    EXPECT_NE(UsageText().find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace app
