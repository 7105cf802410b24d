// GameApp wiring. The order in Init matters: the event log opens first so every later log
// record (a corrupt store, a malformed remote file, no sound device) lands in it.
#include "app/game_app.h"

#include "app/state_dump.h"
#include "art/digit_character.h"
#include "art/game_scene.h"
#include "art/sounds.h"
#include "art/ui_confetti.h"
#include "core/CORE.h"
#include "core/game_data.h"
#include "core/services/device_quality_setter.h"
#include "core/services/graphics_quality.h"
#include "core/settings_keys.h"
#include "engine/assets/assets.h"
#include "engine/platform/device_info.h"
#include "engine/platform/openal/openal_audio.h"
#include "engine/platform/remote_config_source.h"
#include "engine/platform/store_backend.h"
#include "engine/render/font.h"
#include "engine/render/gl/overlay_renderer.h"
#include "engine/render/gl/renderer.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/panel.h"
#include "engine/ui/script_click.h"
#include "engine/ui/selectable.h"
#include "player/player_controller.h"
#include "ui/ui_manager.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace app {
namespace {

// Native builds read the project's assets folder; the web build the preloaded /assets.
#ifdef DIGITRUNNER_ASSET_DIR
constexpr const char* kBuiltInAssets = DIGITRUNNER_ASSET_DIR;
#else
constexpr const char* kBuiltInAssets = "assets";
#endif
// The system font copied into the build at configure time; the web build preloads it.
#ifdef DIGITRUNNER_FONT_FILE
constexpr const char* kFontFile = DIGITRUNNER_FONT_FILE;
#else
constexpr const char* kFontFile = "assets/fonts/DejaVuSans-Bold.ttf";
#endif

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)), world_(engine::WorldDesc{.seed = options_.seed}) {}

GameApp::~GameApp() {
  // The scene goes while the game's context is still installed: OnDestroy may use it.
  world_.scene.Clear();
  if (context_.store != nullptr) Kavrin::Core::SetContext(nullptr);
}

void GameApp::Init(bool hasGraphics) {
  events_.SetTimeSource([this] { return world_.time.unscaledTime(); });
  if (!options_.eventsPath.empty()) events_.OpenFile(options_.eventsPath);
  if (engine::platform::IsWebBuild()) {
    // Phones have no terminal: the browser console is where a run can be read.
    eventsToConsole_ =
        events_.Subscribe([](const engine::Json& e) { engine::platform::ConsoleLine(engine::DumpJson(e)); });
    publishDebug_ = true;
  }
  logToEvents_ = engine::AttachLogRecords(events_, engine::LogLevel::Info);

  const std::string dataDir = options_.dataDir.empty() ? engine::platform::DefaultDataDir() : options_.dataDir;
  store_ = engine::platform::OpenPersistentStore(dataDir);
  store_->SetWriteListener([this](std::string_view key, const engine::Json& value) {
    events_.Write("store", {{"key", key}, {"value", value}});
  });

  if (auto text = engine::platform::LoadRemoteConfigText(options_.remoteConfigPath))
    remoteConfig_ = engine::RemoteConfig::FromJsonText(*text);

  audio_ = hasGraphics ? engine::platform::OpenDeviceAudio() : std::make_unique<engine::SilentAudio>();

  engine::SetAssetRoot(options_.assetsDir.empty() ? std::string(kBuiltInAssets) : options_.assetsDir);
  // A person watching closes the advert's end card; scripts and the autopilot need no close.
  const bool personWatches = hasGraphics && !pendingScript_ && !options_.autopilot;
  ads_ = std::make_unique<engine::RewardedAdProvider>(events_, engine::RewardedAdDesc{.viewerCloses = personWatches});
  context_.store = store_.get();
  context_.remote = &remoteConfig_;
  context_.events = &events_;
  context_.audio = audio_.get();
  context_.ads = ads_.get();
  context_.analytics = &analytics_;
  context_.haptics = &haptics_;
  context_.console = &console_;
  context_.requestQuit = [this] { quitRequested_ = true; };
  const engine::platform::DeviceInfo device = engine::platform::ReadDeviceInfo();
  context_.deviceMemoryMB = device.memoryMB;
  context_.processorMHz = device.processorMHz;
  context_.isAndroid = device.os == engine::platform::DeviceOs::Android;
  context_.isIOS = device.os == engine::platform::DeviceOs::IOS;
  Kavrin::Core::SetContext(&context_);
  sounds_ = art::LoadGameSounds(*audio_);
  if (pendingScript_) {
    script_.emplace(std::move(*pendingScript_),
                    ScriptTarget{.world = &world_,
                                 .events = &events_,
                                 .ads = ads_.get(),
                                 .console = &console_,
                                 .fillDump = [this](engine::Json& dump) {
                                   FillStateDump(world_.scene, *store_, dump);
                                   if (shotsAtDumps_) pendingShots_.push_back(dump["label"].get<std::string>());
                                 }});
    pendingScript_.reset();
  }

  // With a script, --screenshot photographs every dump instead of one frame.
  shotsAtDumps_ = hasGraphics && script_ && !options_.screenshotPath.empty();
  if (options_.autopilot) {
    AutopilotDesc desc = options_.autopilotWeak ? AutopilotDesc::Weaker(options_.seed) : AutopilotDesc{};
    desc.stopAfterWins = options_.autopilotWins;
    desc.buysUpgrades = options_.autopilotUpgrades;
    autopilot_.emplace(world_, &events_, desc);
  }

  const char* platformName = engine::platform::IsWebBuild() ? "web" : hasGraphics ? "native" : "headless";
  events_.Write("start", {{"platform", platformName},
                          {"seed", options_.seed},
                          {"store", store_->backendName()},
                          {"audio", audio_->available()},
                          {"remoteConfigKeys", remoteConfig_.Keys().size()}});

  if (hasGraphics) {
    startReloadedScenes_ = true;
    renderer_ = std::make_unique<engine::Renderer>();
    renderer_->Init();
    art::DigitCharacter::animate = true;  // the digits' legs move only where someone sees them
    art::UIConfetti::animate = true;
    font_ = std::make_unique<engine::FontAtlas>();
    font_->LoadFile(kFontFile);  // FONT_MISSING: the game runs without text
    overlay_ = std::make_unique<engine::OverlayRenderer>();
    overlay_->Init(font_.get());
    engine::ReleaseShaderCompiler();
  }
  statsCommand_ = console_.Register("stats", "stats: draw calls, triangles and CPU time of the last frame",
                                    [this](const std::vector<std::string>&) { return StatsLine(); });
  world_.SetSceneLoadListener([this](int load) {
    WriteSceneLoad(load);
    if (autopilot_) autopilot_->OnSceneLoad();
  });
  world_.SetSceneBuilder([this](engine::Scene& scene) { BuildScene(scene); });
  world_.LoadScene();
}

void GameApp::BuildScene(engine::Scene& scene) { art::BuildGameScene(scene, {.sounds = sounds_}); }

void GameApp::WriteSceneLoad(int load) {
  namespace Keys = Kavrin::Core::Keys;
  // Built, not started: the level number is the one about to play, and a set fight flag
  // means the UI manager's start swaps in the fight level.
  const bool fight = store_->GetInt(Keys::FightLevelEnable, Keys::FightLevelEnableDefault) == 1;
  events_.Write(
      "scene_load",
      {{"scene", "game"},
       {"load", load},
       {"level", Kavrin::Core::GameData::CountedLastLevel(store_->GetInt(Keys::LastLevel, Keys::LastLevelDefault)) + 1},
       {"kind", fight ? "fight" : "normal"}});
}

void GameApp::OnFingerDown(int id, glm::vec2 position) {
  ++fingerDowns_;
  lastFinger_ = position;
  events_.Write("input", {{"finger", id}, {"x", position.x}, {"y", position.y}});
}

bool GameApp::Frame(double realSeconds) {
  // The script first; the autopilot plays through the script's autopilot waits and takes
  // over from the frame after its last step.
  const bool scripted = script_ && !script_->done();
  if (scriptQuit_) return false;
  if (scripted && !script_->BeforeFrame(realSeconds)) {
    // Pictures of dumps just before the quit still need this frame drawn.
    if (pendingShots_.empty()) return false;
    scriptQuit_ = true;
    return true;
  }
  if (autopilot_ && (!scripted || script_->autopilotWaiting())) {
    if (!scripted && autopilot_->wantsQuit()) return false;
    autopilot_->BeforeFrame(realSeconds);
  }
  // Lines from the page's globalThis.digitrunnerConsole run before the frame, as a script's do.
  for (std::string line; engine::platform::TakePageCommand(line);) console_.Execute(line);
  const auto started = std::chrono::steady_clock::now();
  const int loadsBefore = world_.sceneLoads();
  world_.Frame(realSeconds);
  // A reload at the frame's end leaves a scene whose Start has not run: the level unbuilt,
  // "Level 1" and 0 coins on screen. Start it before anything draws it.
  if (startReloadedScenes_ && world_.sceneLoads() != loadsBefore) world_.Frame(0.0);
  updateMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  // The frame's input stays readable until the next frame begins: the readout counts the
  // touches the game saw, whatever the scene does with them.
  for (const engine::Finger& finger : world_.input.fingers())
    if (finger.began) OnFingerDown(finger.id, finger.position);
  // Adverts count down in real time, so they run while the game is paused for them.
  ads_->Update(world_.time.unscaledDeltaTime());
  if (publishDebug_) PublishDebug();
  return !quitRequested_;
}

namespace {

// The centres (drawing pixels) of the controls a finger could tap now, by object name, and
// where the claim needle stands: its pivot, its turn (degrees, counter-clockwise from straight
// up), its length and the dial's outer radius, all in drawing pixels, from the frame's UI draw
// list. Tests tap by name and read the dial's drawn picture with these.
void AddLayout(const engine::Scene& scene, engine::Json& readout) {
  std::vector<engine::UIDrawItem> items;
  engine::CollectDrawList(scene, items);
  engine::Json controls = engine::Json::object();
  engine::Json needle = nullptr;
  float dialRadius = 0.f;
  for (const engine::UIDrawItem& item : items) {
    const engine::GameObject& object = *item.object;
    if (item.image != nullptr && object.name() == "dynamicBarIndicators")
      needle = {{"pivot", {item.pivotPixels.x, item.pivotPixels.y}},
                {"degrees", item.rotationDegrees},
                {"length", item.screen.size().y}};
    if (item.image != nullptr && object.name().rfind("dynamicBarBand", 0) == 0 &&
        object.name().find("Caption") == std::string::npos)
      dialRadius = 0.5f * item.screen.size().x;
    const auto* control = object.GetComponent<engine::Selectable>();
    if (control == nullptr || controls.contains(object.name()) || engine::ClickRefusal(*control) != nullptr) continue;
    const glm::vec2 centre = item.screen.center();
    controls[object.name()] = {centre.x, centre.y};
  }
  readout["controls"] = std::move(controls);
  if (!needle.is_null()) needle["dialRadius"] = dialRadius;
  readout["claimNeedle"] = std::move(needle);
}

}  // namespace

void GameApp::PublishDebug() {
  // The body's sideways offset is what a steering drag moves; 0 while there is no player.
  const Kavrin::Scripts::Main::PlayerController* player = Kavrin::Scripts::Main::PlayerController::Instance;
  const engine::Transform* body = player != nullptr ? player->body() : nullptr;
  engine::Json readout = {
      {"frames", world_.time.frameCount()},
      {"gameSeconds", world_.time.unscaledTime()},
      {"fingerDowns", fingerDowns_},
      {"lastFinger", {lastFinger_.x, lastFinger_.y}},
      {"playerX", body != nullptr ? body->localPosition().x : 0.f},
      {"screen", {world_.input.screenWidth(), world_.input.screenHeight()}},
      {"audioAvailable", audio_->available()},
      {"audioLocked", audio_->locked()},
      {"graphicsRestores", graphicsRestores_},
      {"remoteConfigKeys", remoteConfig_.Keys()},
      {"panels", engine::ShownPanels(world_.scene)},
      {"advert",
       {{"showing", ads_->showing()},
        {"secondsLeft", ads_->secondsLeft()},
        {"skippable", ads_->skippable()},
        {"closable", ads_->closable()}}},
      {"audioSuspended", audio_->suspended()},
      {"device",
       {{"android", context_.isAndroid},
        {"ios", context_.isIOS},
        {"memoryMB", context_.deviceMemoryMB},
        {"qualityPreset", Kavrin::Core::DeviceQualitySetter::GraphicsQualityPreset},
        {"fixedStep", world_.time.fixedDeltaTime()}}},
      {"drawMs", renderer_ ? renderer_->stats().cpuMilliseconds : 0.0},
      {"triangles", renderer_ ? renderer_->stats().triangles : 0},
      {"updateMs", updateMilliseconds_},
      {"drawCalls", (renderer_ ? renderer_->stats().drawCalls : 0) +
                        (overlay_ ? overlay_->worldDrawsLastFrame() + overlay_->uiDrawsLastFrame() : 0)},
      {"safeArea",
       {world_.input.safeAreaInsets().x, world_.input.safeAreaInsets().y, world_.input.safeAreaInsets().z,
        world_.input.safeAreaInsets().w}},
  };
  AddLayout(world_.scene, readout);
  engine::platform::PublishDebugJson(engine::DumpJson(readout));
}

float GameApp::MaxPixelRatio() const {
  return Kavrin::Core::QualityOfPreset(Kavrin::Core::DeviceQualitySetter::GraphicsQualityPreset).maxPixelRatio;
}

void GameApp::Render(int widthPx, int heightPx) {
  const Kavrin::Core::GraphicsQuality quality =
      Kavrin::Core::QualityOfPreset(Kavrin::Core::DeviceQualitySetter::GraphicsQualityPreset);
  if (renderer_) renderer_->SetShadows(quality.shadows);
  if (overlay_) overlay_->SetParticleShare(quality.particleShare);
  if (renderer_) renderer_->DrawScene(world_.scene, widthPx, heightPx);
  if (overlay_) {
    const engine::FrameView& frame = renderer_->lastFrame();
    overlay_->DrawWorld(world_.scene, engine::ViewFromMatrices(frame.view, frame.projection), widthPx, heightPx,
                        world_.time.deltaTime());
    overlay_->DrawUI(world_.scene, widthPx, heightPx);
  }
  // Showrooms in front of their panels: after the interface, over it.
  if (renderer_)
    for (const engine::Camera* camera : engine::FindInterfaceCameras(world_.scene)) {
      const engine::FrameView view = renderer_->DrawView(world_.scene, *camera, widthPx, heightPx);
      if (overlay_ && !view.viewport.empty())
        overlay_->DrawWorldView(world_.scene, engine::ViewFromMatrices(view.view, view.projection), view.viewport,
                                widthPx, heightPx);
    }
  SavePendingShots(widthPx, heightPx);
}

std::string ShotPathForDump(const std::string& screenshotPath, std::string_view label) {
  // Labels are free text: keep them to characters every file system takes.
  std::string safe(label);
  for (char& c : safe)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  const std::filesystem::path base(screenshotPath);
  return (base.parent_path() / (base.stem().string() + "-" + safe + ".png")).string();
}

void GameApp::SavePendingShots(int widthPx, int heightPx) {
  for (const std::string& label : pendingShots_) {
    const std::string path = ShotPathForDump(options_.screenshotPath, label);
    if (engine::platform::SaveScreenshotPng(path, widthPx, heightPx))
      events_.Write("screenshot", {{"label", label}, {"path", path}});
    else
      engine::LogWarn("SCREENSHOT_FAILED", "could not write " + path + "; the run goes on");
  }
  pendingShots_.clear();
}

std::string GameApp::StatsLine() const {
  char line[160];
  if (!renderer_) {
    std::snprintf(line, sizeof line, "no drawing (headless); update %.2f ms", updateMilliseconds_);
    return line;
  }
  const engine::RenderStats& s = renderer_->stats();
  std::snprintf(line, sizeof line, "draw calls %d, triangles %d, instances %d; update %.2f ms, draw %.2f ms",
                s.drawCalls, s.triangles, s.instances, updateMilliseconds_, s.cpuMilliseconds);
  return line;
}

void GameApp::GraphicsLost() {
  if (renderer_) renderer_->Lost();
  if (overlay_) overlay_->Lost();
}

void GameApp::GraphicsRestored() {
  if (renderer_) renderer_->Init();
  if (overlay_) overlay_->Init(font_.get());
  engine::ReleaseShaderCompiler();
  ++graphicsRestores_;
}

void GameApp::VisibilityChanged(bool hidden) {
  events_.Write("visibility", {{"hidden", hidden}});
  if (audio_) audio_->SetSuspended(hidden);
  if (!hidden) return;
  if (Kavrin::Core::GameData* data = Kavrin::Core::CORE::Data) data->OnApplicationPause();
}

void GameApp::Shutdown() {
  // The engine has no quit callback: the app tells the game the application quits.
  if (Kavrin::Core::GameData* data = Kavrin::Core::CORE::Data) data->OnApplicationQuit();
  Kavrin::Core::UIManager::OnApplicationQuit();
  events_.Write("quit", {{"frames", world_.time.frameCount()}});
  world_.scene.Clear();
  if (overlay_) overlay_->Shutdown();
  overlay_.reset();
  if (renderer_) renderer_->Shutdown();
  renderer_.reset();
  audio_.reset();
  events_.CloseFile();
}

}  // namespace app
