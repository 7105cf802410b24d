// GameApp: the digitrunner program behind the platform seam. It owns the World and the
// services around it — settings store, remote configuration, event log, audio, renderer, the
// local advert provider, analytics sinks, haptics and the debug console — hands them to the
// game as its GameContext, and wires them together: store writes, scene loads and Info+ log
// records all become event-log lines, and so does every finger that goes down (counted for the
// debug readout). The scene is the gameplay scene (art/game_scene.h).
// An optional scenario script (app/script_runner.h) plays its steps before each frame; with
// --autopilot the autopilot (app/autopilot.h) drives through the script's autopilot waits and
// every frame after its last step. With a script, --screenshot saves a PNG at every dump step.
// Deliberately absent: any game rule (they live in the game folders), any platform call
// beyond the seam in engine/platform/.
#pragma once

#include "app/autopilot.h"
#include "app/command_line.h"
#include "app/script_runner.h"
#include "core/game_context.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/vibration.h"
#include "engine/services/analytics.h"
#include "engine/services/debug_console.h"
#include "engine/services/event_log.h"
#include "engine/services/haptics.h"
#include "engine/services/remote_config.h"
#include "engine/services/rewarded_ads.h"
#include "engine/store/store.h"
#include "engine/world/world.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class FontAtlas;
class OverlayRenderer;
class Renderer;
}  // namespace engine

namespace app {

// Where --screenshot FILE puts the picture of the dump `label`: FILE's stem + "-" + label +
// ".png" beside FILE (characters other than letters, digits, - and _ become _).
[[nodiscard]] std::string ShotPathForDump(const std::string& screenshotPath, std::string_view label);

class GameApp final : public engine::platform::App {
 public:
  explicit GameApp(Options options);
  ~GameApp() override;
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  void Init(bool hasGraphics) override;
  bool Frame(double realSeconds) override;
  void Render(int widthPx, int heightPx) override;
  void GraphicsLost() override;
  void GraphicsRestored() override;
  // Hidden: sound rests and the play time is saved (a hidden page may never come back);
  // shown again: sound comes back.
  void VisibilityChanged(bool hidden) override;
  // The chosen graphics quality preset's (core/services/graphics_quality.h).
  [[nodiscard]] float MaxPixelRatio() const override;
  void Shutdown() override;
  engine::Input& input() override { return world_.input; }
  // Plays `script` from the first frame on (set before Init).
  void SetScript(Script script) { pendingScript_ = std::move(script); }
  // A scene reloaded at the end of a frame is started at once, by a frame of no time, so the
  // frame drawn next shows the loaded level, money and sky, not the scene as built. On where
  // frames are drawn (Init(true)); headless runs keep their frame sequence.
  void StartReloadedScenesAtOnce(bool on) { startReloadedScenes_ = on; }

  // Valid after Init.
  [[nodiscard]] engine::World& world() { return world_; }
  [[nodiscard]] engine::SettingsStore& store() { return *store_; }
  [[nodiscard]] const engine::RemoteConfig& remoteConfig() const { return remoteConfig_; }
  [[nodiscard]] engine::EventLog& events() { return events_; }
  [[nodiscard]] engine::Audio& audio() { return *audio_; }
  [[nodiscard]] int fingerDowns() const { return fingerDowns_; }
  [[nodiscard]] engine::RewardedAdProvider& ads() { return *ads_; }
  [[nodiscard]] engine::DebugConsole& console() { return console_; }

 private:
  void OnFingerDown(int id, glm::vec2 position);
  void BuildScene(engine::Scene& scene);
  void WriteSceneLoad(int load);
  void PublishDebug();
  [[nodiscard]] std::string StatsLine() const;
  void SavePendingShots(int widthPx, int heightPx);

  Options options_;
  // Declared first so it outlives everything that writes to it.
  engine::EventLog events_;
  engine::LogConnection logToEvents_;
  engine::EventConnection eventsToConsole_;
  engine::AnalyticsSinks analytics_{events_};
  engine::HapticsDevice haptics_{events_, &engine::platform::Vibrate};
  engine::DebugConsole console_{{.events = &events_}};
  std::unique_ptr<engine::RewardedAdProvider> ads_;
  Kavrin::Core::GameContext context_;
  std::vector<engine::Audio::ClipId> sounds_;
  std::optional<Script> pendingScript_;
  std::optional<ScriptRunner> script_;
  std::optional<Autopilot> autopilot_;
  bool quitRequested_ = false;
  bool shotsAtDumps_ = false;              // --screenshot with --script in a window
  bool scriptQuit_ = false;                // the script quit; this frame draws its last dumps
  std::vector<std::string> pendingShots_;  // dump labels still to photograph after this frame
  std::unique_ptr<engine::SettingsStore> store_;
  engine::RemoteConfig remoteConfig_;
  std::unique_ptr<engine::Audio> audio_;
  engine::World world_;
  std::unique_ptr<engine::Renderer> renderer_;
  engine::ListenerConnection statsCommand_;
  double updateMilliseconds_ = 0.0;                   // the last Frame's game update on the CPU
  std::unique_ptr<engine::FontAtlas> font_;           // baked once; survives a lost context
  std::unique_ptr<engine::OverlayRenderer> overlay_;  // world text, particles, trails, the UI
  bool publishDebug_ = false;
  bool startReloadedScenes_ = false;
  int fingerDowns_ = 0;
  glm::vec2 lastFinger_{0.f};
  int graphicsRestores_ = 0;
};

}  // namespace app
