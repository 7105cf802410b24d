// The headless backend: fixed frame time, the run length, early end, no graphics.
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::platform {
namespace {

// Records what the loop calls on an App, so the tests can compare the number of frames, their
// length and the start and end calls with what was asked for. A run that ends early must still
// shut down once.
class RecordingApp : public App {
 public:
  explicit RecordingApp(int stopAfter = -1) : stopAfter_(stopAfter) {}
  void Init(bool hasGraphics) override {
    ++inits;
    graphics = hasGraphics;
  }
  bool Frame(double seconds) override {
    frames.push_back(seconds);
    // The frame is recorded before the check: with stopAfter 5 the fifth call returns false and
    // five frames are counted.
    return stopAfter_ < 0 || static_cast<int>(frames.size()) < stopAfter_;
  }
  void Render(int, int) override { ++renders; }
  void Shutdown() override { ++shutdowns; }
  Input& input() override { return input_; }

  int inits = 0, renders = 0, shutdowns = 0;
  // Starts true so that only an Init(false) can make the check for no graphics pass.
  bool graphics = true;
  std::vector<double> frames;

 private:
  int stopAfter_;
  Input input_;
};

TEST(HeadlessLoop, RunsWholeFramesUntilTheSimulatedTimeIsUsed) {
  struct Case {
    double frame, seconds;
    size_t frames;
  };
  // A started frame counts whole: 1.1 / 0.25 = 4.4 gives 5. Zero seconds gives no frame, yet Init
  // and Shutdown still run.
  const Case cases[] = {{1.0 / 60.0, 1.0, 60}, {0.02, 3.02, 151}, {0.25, 1.1, 5}, {0.1, 0.0, 0}};
  for (const Case& c : cases) {
    RecordingApp app;
    EXPECT_EQ(RunHeadless(app, {.frameSeconds = c.frame, .maxSeconds = c.seconds}), 0);
    EXPECT_EQ(app.frames.size(), c.frames) << c.frame << " s frames for " << c.seconds << " s";
    for (double f : app.frames) ASSERT_EQ(f, c.frame);
    EXPECT_EQ(app.inits, 1);
    EXPECT_FALSE(app.graphics);
    EXPECT_EQ(app.renders, 0);
    EXPECT_EQ(app.shutdowns, 1);
  }
}

TEST(HeadlessLoop, StopsWhenTheAppSaysSo) {
  RecordingApp app(/*stopAfter=*/5);
  EXPECT_EQ(RunHeadless(app, {.maxSeconds = 100.0}), 0);
  EXPECT_EQ(app.frames.size(), 5u);
  EXPECT_EQ(app.shutdowns, 1);
}

TEST(PlatformBuild, NativeBuildRefusesTheWebLoop) {
  RecordingApp app;
  EXPECT_FALSE(IsWebBuild());
  EXPECT_EQ(RunWeb(app, {}), 1);
  EXPECT_EQ(app.inits, 0);
}

}  // namespace
}  // namespace engine::platform
