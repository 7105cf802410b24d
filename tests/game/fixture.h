// Shared set-up for the game tests: a World, and a GameContext on memory backends — settings
// store, remote configuration (empty unless a test gives JSON), event log with a capture,
// analytics sinks and a haptics device writing into it — installed for the test's lifetime.
// Step() runs frames of 1/60 s. The scene is cleared (with every OnDestroy) before the context
// goes, so services unregister themselves from CORE.
#pragma once

#include "core/CORE.h"
#include "core/game_context.h"
#include "core/game_data.h"

#include "engine/core/json.h"
#include "engine/services/analytics.h"
#include "engine/services/event_log.h"
#include "engine/services/haptics.h"
#include "engine/services/remote_config.h"
#include "engine/store/store.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kavrin::Testing {

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    context.store = &store;
    context.remote = &remote;
    context.events = &events;
    context.analytics = &analytics;
    context.haptics = &haptics;
    Core::SetContext(&context);
    events.SetTimeSource([this] { return world.time.time(); });
    // Run-long statics start as in a new run of the application.
    Core::GameData::StartApplicationRun();
    Core::GameData::showMoneyText = nullptr;
  }
  ~GameFixture() override {
    world.scene.Clear();
    Core::GameData::showMoneyText = nullptr;
    Core::SetContext(nullptr);
  }

  void SetRemote(std::string_view json) { remote = engine::RemoteConfig::FromJsonText(json); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(1.0 / 60.0);
  }
  // Runs frames of `frameSeconds` until `seconds` of scaled time have passed.
  void Run(double seconds, double frameSeconds = 0.25) {
    for (double t = 0; t < seconds - 1e-9; t += frameSeconds) world.Frame(frameSeconds);
  }

  // A new root object carrying T.
  template <class T, class... Args>
  T& Add(std::string name, Args&&... args) {
    return world.scene.CreateObject(std::move(name)).AddComponent<T>(std::forward<Args>(args)...);
  }

  // The captured "analytics" events whose "event" is `event` ("level_started", "custom", ...).
  [[nodiscard]] std::vector<engine::Json> Analytics(std::string_view event) const {
    std::vector<engine::Json> out;
    for (const engine::Json& e : capture.OfType("analytics"))
      if (e.value("event", "") == event) out.push_back(e);
    return out;
  }
  [[nodiscard]] std::vector<std::string> HapticPresets() const {
    std::vector<std::string> out;
    for (const engine::Json& e : capture.OfType("haptic")) out.push_back(e.value("preset", ""));
    return out;
  }

  engine::World world;
  engine::SettingsStore store{std::make_unique<engine::MemoryStore>()};
  engine::RemoteConfig remote;
  engine::EventLog events;
  engine::EventCapture capture{events};
  engine::AnalyticsSinks analytics{events};
  engine::HapticsDevice haptics{events};
  Core::GameContext context;
};

}  // namespace Kavrin::Testing
