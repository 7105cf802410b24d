// Scenario scripts: what a malformed script is refused for (naming the step), and how the
// runner plays steps into a world — waits in frames, drags spread over frames, one-frame key
// presses, taps only where a finger could tap, dumps, quit. The command line's --script too.
#include "app/script_runner.h"
#include "app/command_line.h"

#include "engine/core/log.h"
#include "engine/services/event_log.h"
#include "engine/services/rewarded_ads.h"
#include "engine/ui/ui.h"
#include "engine/world/world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace app {
namespace {

using ::testing::HasSubstr;

// The checks below index the steps by their place in the script, so a step inserted in the middle
// shifts each check after it; add new kinds just before the quit, or renumber.
TEST(ScriptParse, ReadsEveryStepKind) {
  const ScriptParseResult r = ParseScript(R"({"steps": [
      {"wait": 1.5}, {"tap": "buttonPlay"}, {"drag": [120, -4], "frames": 10}, {"drag": [5, 0]},
      {"release": true}, {"key": "f"}, {"key": "Space"}, {"advert": "skip"}, {"adverts_available": false},
      {"console": "money 500"}, {"dump": "after-win"}, {"quit": true}]})");
  ASSERT_TRUE(r.script.has_value()) << r.error;
  using Kind = ScriptStep::Kind;
  const std::vector<ScriptStep>& s = r.script->steps;
  ASSERT_EQ(s.size(), 12u);
  EXPECT_EQ(s[0].kind, Kind::Wait);
  EXPECT_DOUBLE_EQ(s[0].seconds, 1.5);
  EXPECT_EQ(s[1].text, "buttonPlay");
  EXPECT_EQ(s[2].delta, glm::vec2(120.f, -4.f));
  EXPECT_EQ(s[2].frames, 10);
  // A drag without "frames" counts as 1: the whole move happens in a single frame.
  EXPECT_EQ(s[3].frames, 1);
  // A lower-case letter in the script is stored as the upper-case code, the same form that
  // input.GetKeyDown('F') is asked for further down.
  EXPECT_EQ(s[5].key, 'F');
  EXPECT_EQ(s[6].key, engine::kKeySpace);
  EXPECT_EQ(s[7].text, "skip");
  EXPECT_EQ(s[8].kind, Kind::AdvertsAvailable);
  EXPECT_FALSE(s[8].flag);
  EXPECT_EQ(s[11].kind, Kind::Quit);
}

TEST(ScriptParse, RefusesMalformedScriptsNamingTheStep) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // Each row pairs a script with a fragment its error must contain, so the wording around the
  // fragment is free to change. Steps are counted from 1 and the offending value is quoted: in the
  // fourth row the second entry is the bare number 7, hence "step 2 7".
  const Case cases[] = {
      {"not json", "not JSON"},
      {R"([{"wait": 1}])", "\"steps\" list"},
      {R"({"steps": {"wait": 1}})", "\"steps\" list"},
      {R"({"steps": [{"wait": 1}, 7]})", "step 2 7 is not an object"},
      {R"({"steps": [{"wait": -1}]})", "step 1"},
      {R"({"steps": [{"wait": "1"}]})", "\"wait\" needs seconds"},
      {R"({"steps": [{"tapp": "x"}]})", "unknown key \"tapp\""},
      {R"({"steps": [{"tap": ""}]})", "non-empty"},
      {R"({"steps": [{"tap": "a", "wait": 1}]})", "two actions"},
      {R"({"steps": [{"frames": 3}]})", "no action"},
      {R"({"steps": [{"wait": 1, "frames": 3}]})", "only a drag"},
      {R"({"steps": [{"drag": [1]}]})", "[dx, dy]"},
      {R"({"steps": [{"drag": [1, 2], "frames": 0}]})", "at least 1"},
      {R"({"steps": [{"key": "F1"}]})", "key name"},
      {R"({"steps": [{"advert": "maybe"}]})", "finish, skip, fail or none"},
      {R"({"steps": [{"release": false}]})", "only true"},
      {R"({"steps": [{"adverts_available": "no"}]})", "true or false"},
      {R"({"steps": [{"tap": "a", "autopilot": true}]})", "only a wait takes"},
      {R"({"steps": [{"wait": 1, "autopilot": 1}]})", "true or false"},
  };
  for (const Case& c : cases) {
    const ScriptParseResult r = ParseScript(c.text);
    EXPECT_FALSE(r.script.has_value()) << c.text;
    EXPECT_THAT(r.error, HasSubstr(c.mentions)) << c.text;
  }
  // A file that cannot be opened is reported through the same error field, with its path in the
  // text.
  EXPECT_THAT(LoadScriptFile("/nonexistent/script.json").error, HasSubstr("/nonexistent/script.json"));
}

TEST(ScriptParse, CommandLineTakesAScriptAndAnAssetsFolder) {
  const ParseResult r = ParseCommandLine({"--headless", "--script", "s.json", "--assets", "/tmp/a"});
  ASSERT_EQ(r.action, ParseResult::Action::Run) << r.message;
  EXPECT_EQ(r.options.scriptPath, "s.json");
  EXPECT_EQ(r.options.assetsDir, "/tmp/a");
  // The option without its value is a usage error, told to the shell as exit code 2.
  EXPECT_EQ(ParseCommandLine({"--script"}).exitCode(), 2);
}

// A world with one canvas: a button "go" at the bottom, and an overlay "cover" that can be
// switched on over the whole screen.
class ScriptWorld : public ::testing::Test {
 protected:
  ScriptWorld() {
    engine::GameObject& canvas = world.scene.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& go = world.scene.CreateObject("go", &canvas.transform());
    go.AddComponent<engine::UIRect>(glm::vec2(0.5f, 0.2f), glm::vec2(400.f, 200.f));
    image = &go.AddComponent<engine::Image>();
    go.AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks; });
    // The cover starts switched off, so scripts reach "go" until a test activates it.
    cover = &world.scene.CreateObject("cover", &canvas.transform());
    cover->AddComponent<engine::UIRect>().Stretch();
    cover->AddComponent<engine::Image>();
    cover->SetActive(false);
  }

  // Runs frames until the script is done (at most `limit`); returns how many.
  int Play(ScriptRunner& runner, int limit = 1000) {
    int frames = 0;
    // BeforeFrame comes first so that the input it sets is there for the frame that follows. It
    // returns false on a quit; done() is asked after it because the last steps may finish inside
    // that call, and then no further frame is run or counted. The limit stops a script that would
    // not end.
    while (frames < limit) {
      if (!runner.BeforeFrame(kFrame)) break;
      if (runner.done()) break;
      world.Frame(kFrame);
      ++frames;
    }
    return frames;
  }
  ScriptRunner Runner(const char* text) {
    // Only for scripts that parse: a function returning a value cannot use ASSERT, so the test
    // goes on after a failure here, and the next statement takes the script out of the optional.
    ScriptParseResult r = ParseScript(text);
    EXPECT_TRUE(r.script.has_value()) << r.error;
    // The runner gets pointers to the fixture's members, so it must not outlive the test. The
    // "state" written by fillDump is what the dump test looks for beside the label.
    return ScriptRunner(
        std::move(*r.script),
        {.world = &world, .events = &events, .ads = &ads, .fillDump = [](engine::Json& d) { d["state"] = "Test"; }});
  }

  static constexpr double kFrame = 1.0 / 60.0;
  engine::World world;
  // Declared before the capture and the adverts, which are both built on it: members are
  // constructed in this order and destroyed in reverse.
  engine::EventLog events;
  engine::EventCapture capture{events};
  engine::RewardedAdProvider ads{events};
  engine::Image* image = nullptr;
  engine::GameObject* cover = nullptr;
  int clicks = 0;
};

TEST_F(ScriptWorld, WaitsAreFramesOfSimulatedTime) {
  ScriptRunner runner = Runner(R"({"steps": [{"wait": 1.0}, {"wait": 0}, {"wait": 0.5}]})");
  // At 60 frames a second, 1.0 s is 60 frames, the zero wait adds none and 0.5 s is 30.
  EXPECT_EQ(Play(runner), 90);
}

TEST_F(ScriptWorld, OnlyAutopilotWaitsLetTheAutopilotPlay) {
  ScriptRunner runner =
      Runner(R"({"steps": [{"wait": 0.05}, {"wait": 0.05, "autopilot": true}, {"dump": "x"}, {"wait": 0.05}]})");
  std::vector<bool> seen;
  // Written out instead of calling Play because the flag is read once per frame, after BeforeFrame
  // has settled which step is current.
  while (runner.BeforeFrame(kFrame) && !runner.done()) {
    seen.push_back(runner.autopilotWaiting());
    world.Frame(kFrame);
  }
  // Each 0.05 s wait is 3 frames. The dump takes no frame of its own, so the flag drops straight
  // after the second wait.
  EXPECT_EQ(seen, (std::vector<bool>{false, false, false, true, true, true, false, false, false}));
}

TEST_F(ScriptWorld, TapsOnlyWhereAFingerCould) {
  engine::LogCapture log;
  ScriptRunner runner = Runner(R"({"steps": [{"tap": "go"}, {"wait": 0.1}, {"tap": "nothing"}]})");
  Play(runner);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.Has("UI_CLICK_NOT_FOUND"));

  // Covered by a full-screen image, or not taking touches itself: refused, the script goes on.
  cover->SetActive(true);
  EXPECT_FALSE(TapByName(world.scene, "go"));
  cover->SetActive(false);
  image->raycastTarget = false;
  EXPECT_FALSE(TapByName(world.scene, "go"));
  // One refusal for the cover and one for the image that takes no touches; neither reached the
  // button, so the clicks stay at 1.
  EXPECT_EQ(log.Count("UI_CLICK_REFUSED"), 2);
  EXPECT_EQ(clicks, 1);
  image->raycastTarget = true;
  EXPECT_TRUE(TapByName(world.scene, "go"));
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScriptWorld, DragPressesFirstThenSpreadsTheMoveAndReleaseLifts) {
  ScriptRunner runner = Runner(R"({"steps": [{"drag": [120, 30], "frames": 4}, {"release": true}, {"wait": 0.05}]})");
  std::vector<glm::vec2> positions;
  bool began = false;
  bool ended = false;
  for (int i = 0; i < 10 && !runner.done(); ++i) {
    if (!runner.BeforeFrame(kFrame)) break;
    world.Frame(kFrame);
    if (const engine::Finger* f = world.input.finger(0)) {
      // Gathered over the loop, since a finger's beginning and end need not show on the same
      // frame.
      began = began || f->began;
      ended = ended || f->ended;
      positions.push_back(f->position);
    }
  }
  // The press and four moves make five positions; the loop below reads up to index 4.
  ASSERT_GE(positions.size(), 5u);
  const glm::vec2 start = positions[0];
  EXPECT_TRUE(began);
  EXPECT_FLOAT_EQ(start.x, world.input.screenWidth() * 0.5f);
  // The drag of (120, 30) over 4 frames moves (30, 7.5) a frame, from the pressed point at index 0
  // to the full distance at index 4. The press itself must not move, or a step of the drag would
  // be lost.
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(positions[static_cast<std::size_t>(i)], start + glm::vec2(30.f, 7.5f) * float(i));
  EXPECT_TRUE(ended);
}

TEST_F(ScriptWorld, KeyIsHeldForOneFrame) {
  ScriptRunner runner = Runner(R"({"steps": [{"key": "F"}, {"wait": 0.1}]})");
  ASSERT_TRUE(runner.BeforeFrame(kFrame));
  world.Frame(kFrame);
  EXPECT_TRUE(world.input.GetKeyDown('F'));
  // The second frame lifts the key without a step asking for it; the wait only keeps the script
  // running that long.
  ASSERT_TRUE(runner.BeforeFrame(kFrame));
  world.Frame(kFrame);
  EXPECT_FALSE(world.input.GetKey('F'));
  EXPECT_TRUE(world.input.GetKeyUp('F'));
}

TEST_F(ScriptWorld, AdvertDumpAndQuit) {
  ScriptRunner runner = Runner(
      R"({"steps": [{"advert": "fail"}, {"adverts_available": false}, {"dump": "here"}, {"quit": true}, {"wait": 9}]})");
  // The four steps before the wait take no frame, so this one call runs them all, and the quit
  // keeps the 9 s wait from starting.
  EXPECT_FALSE(runner.BeforeFrame(kFrame)) << "quit ends the run before any frame";
  EXPECT_EQ(ads.nextResult(), engine::AdvertAnswer::Fail);
  EXPECT_FALSE(ads.available());
  const std::vector<engine::Json> dumps = capture.OfType("dump");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["label"], "here");
  EXPECT_EQ(dumps[0]["state"], "Test");
}

}  // namespace
}  // namespace app
