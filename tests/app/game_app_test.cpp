// GameApp wiring, run headless: what reaches the event log (start, scene loads, store writes,
// log records, finger downs), the persistent store and the remote configuration file.
#include "app/game_app.h"

#include "engine/scene/game_object.h"
#include "engine/ui/label.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {
namespace {

namespace fs = std::filesystem;

// Each test works in its own temporary folder, named by process id and test name, so test
// processes running side by side never share a store or a config file. SetUp clears leftovers of
// an earlier run before creating the folder.
class GameAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("digitrunner_app_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Every app a test builds from these options uses the same data folder, which is how a second
  // app can read what the first one stored. The seed is fixed, and the start event has to repeat
  // it.
  Options Headless() const {
    Options o;
    o.headless = true;
    o.seed = 7;
    o.dataDir = (dir_ / "data").string();
    return o;
  }

  fs::path dir_;
};

TEST_F(GameAppTest, StartWritesStartAndSceneLoadEvents) {
  GameApp app(Headless());
  // Attached before Init, because Init itself writes the start event and the first scene_load:
  // both are checked before any frame has run.
  engine::EventCapture events(app.events());
  app.Init(false);
  const auto start = events.OfType("start");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0]["platform"], "headless");
  EXPECT_EQ(start[0]["seed"], 7);
  EXPECT_EQ(start[0]["audio"], false);
  const auto loads = events.OfType("scene_load");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0]["load"], 1);
  EXPECT_FALSE(app.audio().available());
  // This only asks for a reload. The next Frame carries it out, so the second scene_load is looked
  // for after that call.
  app.world().RequestReload();
  app.Frame(0.1);
  EXPECT_EQ(events.OfType("scene_load").size(), 2u);
  app.Shutdown();
  EXPECT_EQ(events.OfType("quit").size(), 1u);
}

TEST_F(GameAppTest, StoreWritesAndLogRecordsBecomeEvents) {
  GameApp app(Headless());
  engine::EventCapture events(app.events());
  app.Init(false);
  // Two frames of 0.2 s put the clock at 0.4 before the write below, which is the t its store
  // event must carry.
  app.Frame(0.2);
  app.Frame(0.2);
  app.store().SetInt("Money", 450);
  engine::LogInfo("TEST_INFO", "an info line");
  // Logged after the info line on purpose: if a Debug record reached the event log, it would be
  // the last one and the check on logs.back() would fail.
  engine::Log(engine::LogLevel::Debug, "TEST_DEBUG", "below Info: not logged");
  // The game writes its own keys and lines too (a fresh install saves its money): the last
  // ones are the test's.
  const auto stores = events.OfType("store");
  // Stops the test here when nothing was captured, since back() on an empty vector is undefined.
  ASSERT_FALSE(stores.empty());
  EXPECT_EQ(stores.back()["key"], "Money");
  EXPECT_EQ(stores.back()["value"], 450);
  EXPECT_NEAR(stores.back()["t"].get<double>(), 0.4, 1e-6) << "t is the world's unscaled time";
  const auto logs = events.OfType("log");
  ASSERT_FALSE(logs.empty());
  EXPECT_EQ(logs.back()["code"], "TEST_INFO");
  app.Shutdown();
}

TEST_F(GameAppTest, SettingsPersistInTheDataFolder) {
  {
    // The inner scope shuts down and destroys this app before the second one opens the same data
    // folder, so the 12 can only come from what was saved there.
    GameApp app(Headless());
    app.Init(false);
    app.store().SetInt("LastLevel", 12);
    app.Shutdown();
  }
  GameApp again(Headless());
  again.Init(false);
  EXPECT_EQ(again.store().GetInt("LastLevel", 0), 12);
  again.Shutdown();
}

// The count follows downs alone: one press and a drag give 1, a second finger gives 2 and lifting
// both leaves it at 2, then a press during a reload gives 3.
TEST_F(GameAppTest, EveryFingerDownIsCountedAndLoggedOnce) {
  GameApp app(Headless());
  engine::EventCapture events(app.events());
  app.Init(false);
  app.Frame(1.0 / 60.0);
  // Queued input takes effect in the next Frame, so each step queues first and then runs a frame.
  app.input().QueueFingerDown(0, {100.f, 500.f});
  app.Frame(1.0 / 60.0);
  // Held and dragged: no new touch.
  app.input().QueueFingerMove(0, {140.f, 500.f});
  app.Frame(1.0 / 60.0);
  app.Frame(1.0 / 60.0);
  EXPECT_EQ(app.fingerDowns(), 1);
  // A second finger while the first is held, then both lifted in one frame.
  app.input().QueueFingerDown(1, {300.f, 200.f});
  app.Frame(1.0 / 60.0);
  app.input().QueueFingerUp(0, {140.f, 500.f});
  app.input().QueueFingerUp(1, {300.f, 200.f});
  app.Frame(1.0 / 60.0);
  EXPECT_EQ(app.fingerDowns(), 2);
  const auto inputs = events.OfType("input");
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0]["finger"], 0);
  // The x of the press, 100, not the 140 the finger was dragged to afterwards.
  EXPECT_EQ(inputs[0]["x"], 100.0);
  EXPECT_EQ(inputs[1]["finger"], 1);
  EXPECT_EQ(inputs[1]["y"], 200.0);
  // A touch across a scene reload still counts.
  app.world().RequestReload();
  // Queued between the reload request and the frame that performs it, so one frame has to handle
  // both without losing the touch.
  app.input().QueueFingerDown(2, {10.f, 10.f});
  app.Frame(1.0 / 60.0);
  EXPECT_EQ(app.fingerDowns(), 3);
  app.Shutdown();
}

TEST_F(GameAppTest, RemoteConfigFileIsReadAndAMissingOneIsHarmless) {
  const fs::path config = dir_ / "remote_config.json";
  // The temporary stream closes at the end of this statement, so the file is complete before Init.
  // Speed is written as a string and Debugger as a JSON bool, which covers both forms of value.
  std::ofstream(config) << R"({"Speed": "1.5", "Debugger": true})";
  Options o = Headless();
  o.remoteConfigPath = config.string();
  GameApp app(o);
  app.Init(false);
  // The fallbacks here, 0 and false, differ from the file's values, so a key that was not read
  // cannot pass.
  EXPECT_FLOAT_EQ(app.remoteConfig().GetFloat("Speed", 0.f), 1.5f);
  EXPECT_TRUE(app.remoteConfig().GetBool("Debugger", false));
  app.Shutdown();

  // In place before the second app is built, to catch the record whether construction or Init
  // writes it.
  engine::LogCapture log;
  o.remoteConfigPath = (dir_ / "absent.json").string();
  GameApp missing(o);
  missing.Init(false);
  EXPECT_TRUE(log.Has("REMOTE_CONFIG_UNREADABLE"));
  EXPECT_EQ(missing.remoteConfig().GetInt("Speed", 3), 3);
  missing.Frame(0.1);
  missing.Shutdown();
}

TEST_F(GameAppTest, EventFileHasOneJsonObjectPerLine) {
  Options o = Headless();
  o.eventsPath = (dir_ / "events.jsonl").string();
  {
    // The app is destroyed at the end of this scope, before the file is read back. RunHeadless
    // drives the whole run, so the test calls neither Init nor Shutdown.
    GameApp app(o);
    EXPECT_EQ(engine::platform::RunHeadless(app, {.maxSeconds = 0.5}), 0);
  }
  std::ifstream in(o.eventsPath);
  std::string line;
  std::vector<std::string> types;
  while (std::getline(in, line)) {
    const auto event = engine::ParseJson(line);
    // An assertion rather than an expectation, because the lines below dereference the parsed
    // event.
    ASSERT_TRUE(event.has_value()) << line;
    ASSERT_TRUE(event->contains("t")) << line;
    types.push_back((*event)["type"].get<std::string>());
  }
  // Three entries at least keep types[1] in range and make the first, second and last three
  // different events.
  ASSERT_GE(types.size(), 3u);
  EXPECT_EQ(types.front(), "start");
  EXPECT_EQ(types[1], "scene_load");
  EXPECT_EQ(types.back(), "quit");
}

TEST_F(GameAppTest, AHiddenPageRestsTheSoundAndSavesThePlayTime) {
  GameApp app(Headless());
  app.Init(false);
  // 120 frames of 1/60 s are 2 s of play. Nothing is stored while frames run; hiding the page is
  // what writes the time.
  for (int i = 0; i < 120; ++i) app.Frame(1.0 / 60.0);
  EXPECT_FALSE(app.store().HasKey("LifetimePT"));
  app.VisibilityChanged(true);
  EXPECT_TRUE(app.audio().suspended());
  EXPECT_NEAR(app.store().GetFloat("LifetimePT", 0.f), 2.f, 0.1f);
  app.VisibilityChanged(false);
  EXPECT_FALSE(app.audio().suspended());
  // The reload in between keeps the time already played.
  app.world().RequestReload();
  // The first of these frames performs the reload, and the 60 together add 1 s to the 2 s saved
  // before. Shutdown then stores the total of 3 s, where a counter restarted by the reload would
  // give 1 s.
  for (int i = 0; i < 60; ++i) app.Frame(1.0 / 60.0);
  app.Shutdown();
  EXPECT_NEAR(app.store().GetFloat("LifetimePT", 0.f), 3.f, 0.1f);
}

TEST_F(GameAppTest, AReloadedSceneHasStartedBeforeItsFirstFrameIsDrawn) {
  GameApp app(Headless());
  // Set before Init, so it already holds for the first scene.
  app.StartReloadedScenesAtOnce(true);  // as where frames are drawn
  app.Init(false);
  app.Frame(1.0 / 60.0);
  // Written after the first scene has loaded, so the texts checked below can only come from the
  // reloaded one. LastLevel 2 shows as "Level 3", the level after the stored one.
  app.store().SetInt("LastLevel", 2);
  app.store().SetInt("Money", 321);
  app.world().RequestReload();
  app.Frame(1.0 / 60.0);  // the reload happens at this frame's end
  // What the frame drawn now shows: the stored level and money, the level built.
  const engine::GameObject* level = app.world().scene.Find("levelText");
  const engine::GameObject* money = app.world().scene.Find("moneyText");
  ASSERT_NE(level, nullptr);
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(level->GetComponent<engine::Label>()->text, "Level 3");
  EXPECT_EQ(money->GetComponent<engine::Label>()->text, "321");
  const engine::GameObject* built = app.world().scene.Find("levelObjects");
  ASSERT_NE(built, nullptr);
  // Finding the container is not enough, as it could be there and still be empty; its children
  // show that the level was built.
  EXPECT_GT(built->transform().childCount(), 0);
  app.Shutdown();
}

// The path is the file's folder and stem, a dash, the label, then the extension.
TEST(ShotPathForDump, StemDashLabelBesideTheFile) {
  struct Case {
    const char* file;
    const char* label;
    const char* path;
  };
  // The dot in the folder a.b is not taken for an extension, and a file without one gets .png.
  // Dashes and underscores in a label stay, while each dot, slash and space becomes an underscore:
  // "../up there" turns into "___up_there".
  const Case cases[] = {
      {"shots/native.png", "finish", "shots/native-finish.png"},
      {"native.png", "level-end_2", "native-level-end_2.png"},
      {"/tmp/a.b/shot", "x", "/tmp/a.b/shot-x.png"},
      // A label cannot leave the folder or make odd names.
      {"shots/n.png", "../up there", "shots/n-___up_there.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShotPathForDump(c.file, c.label), c.path) << c.label;
}

}  // namespace
}  // namespace app
