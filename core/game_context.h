// GameContext: the world outside the scene that the game talks to — the settings store, the
// remote configuration, the event log, audio, the outside services (adverts, analytics,
// haptics, debug console) and the facts of the platform. The app fills it once before the
// first scene load and keeps every pointer alive for the whole run; scene components read it
// through Context(). Tests make their own with memory backends.
#pragma once

#include <functional>

namespace engine {
class Audio;
class DebugConsole;
class EventLog;
class HapticsDevice;
class RemoteConfig;
class RewardedAdProvider;
class AnalyticsSinks;
class SettingsStore;
}  // namespace engine

namespace Kavrin::Core {

struct GameContext {
  engine::SettingsStore* store = nullptr;
  const engine::RemoteConfig* remote = nullptr;
  engine::EventLog* events = nullptr;
  engine::Audio* audio = nullptr;
  engine::RewardedAdProvider* ads = nullptr;
  engine::AnalyticsSinks* analytics = nullptr;
  engine::HapticsDevice* haptics = nullptr;
  engine::DebugConsole* console = nullptr;

  // Platform facts, from the device (the web build asks the browser). `isAndroid` picks the
  // `_DRD` remote keys and lets the device-quality rules judge the phone.
  bool isAndroid = false;
  bool isIOS = false;
  bool isEditor = false;  // an authoring run (development overrides such as a fixed level)
  int deviceMemoryMB = 0;
  int processorMHz = 0;

  // Ends the run after the current frame (the quit callbacks run first).
  std::function<void()> requestQuit;
};

// The context of this run. Asserts that one was installed.
GameContext& Context();
// Installs `context` (not owned) for the rest of the run, or until replaced; nullptr uninstalls.
void SetContext(GameContext* context);

}  // namespace Kavrin::Core
