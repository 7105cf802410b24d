// The real gameplay scene (art/game_scene.h) on the game fixture's memory backends, plus what
// the screens talk to: the local advert provider (advanced with each frame, as the app does),
// silent audio with the game's sounds loaded, and a debug console. Every test starts as a new
// run of the application (the loading screen not yet shown). Objects are looked up by the
// names the UI manager's fields give them.
#pragma once

#include "art/game_scene.h"
#include "art/sounds.h"
#include "core/level_manager.h"
#include "tests/game/fixture.h"
#include "ui/ui_manager.h"

#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/services/debug_console.h"
#include "engine/services/rewarded_ads.h"
#include "engine/ui/ui.h"

#include <string>

#ifndef DIGITRUNNER_SOURCE_DIR
#error "game_tests are built with DIGITRUNNER_SOURCE_DIR"
#endif

namespace Kavrin::Testing {

class UIFlowFixture : public GameFixture {
 protected:
  UIFlowFixture() {
    previousAssetRoot_ = engine::AssetRoot();
    engine::SetAssetRoot(std::string(DIGITRUNNER_SOURCE_DIR) + "/assets");
    context.ads = &ads;
    context.audio = &audio;
    context.console = &console;
    Core::UIManager::OnApplicationQuit();
    sounds_.sounds = art::LoadGameSounds(audio);
    world.SetSceneBuilder([this](engine::Scene& scene) { art::BuildGameScene(scene, sounds_); });
  }
  ~UIFlowFixture() override {
    world.scene.Clear();
    Core::UIManager::OnApplicationQuit();
    engine::SetAssetRoot(previousAssetRoot_);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world.Frame(1.0 / 60.0);
      ads.Update(world.time.unscaledDeltaTime());
    }
  }
  void Seconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
  // Builds the scene and runs its first frame (every Start).
  void Load() {
    world.LoadScene();
    Step();
  }
  // A reload asked for during the last frame has happened; the new scene has started.
  void FinishReload() { Step(); }
  // Past the loading screen (4.5 s) and the offer delay: the play button takes touches.
  void LoadPastLoadingScreen() {
    Load();
    Seconds(5.0);
  }
  void StartLevel() {
    ASSERT_TRUE(Tap("buttonPlay"));
    ASSERT_EQ(data().GameState(), Core::GameStates::OnGame);
  }

  // From play to the claim panel: the level is won, the popup's continue is tapped as soon
  // as it has grown in, and the claim panel has opened (2 + 2.3 + 0.75 s).
  void WinToClaimPanel() {
    StartLevel();
    levels().FinishGame();
    Seconds(4.3);
    ASSERT_TRUE(Tap("levelEndPopupNoThanks"));
    Seconds(0.75);
    ASSERT_TRUE(Shown("panelDynamicClaim"));
  }
  // The plain claim button has grown in (NoThanksWaitTime 2 s + 0.2 s after the panel opened).
  void WaitForPlainClaim() { Seconds(2.3); }

  [[nodiscard]] Core::UIManager& ui() const { return *Core::CORE::UI; }
  [[nodiscard]] Core::LevelManager& levels() const { return *Core::CORE::LevelManager; }
  [[nodiscard]] Core::GameData& data() const { return *Core::CORE::Data; }
  [[nodiscard]] engine::GameObject& Object(const std::string& name) const {
    engine::GameObject* object = world.scene.FindIncludingInactive(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  [[nodiscard]] bool Shown(const std::string& name) const { return Object(name).activeInHierarchy(); }
  [[nodiscard]] float ScaleOf(const std::string& name) const { return Object(name).transform().localScale().x; }
  bool Tap(const std::string& name) { return engine::ClickByName(world.scene, name); }

  engine::RewardedAdProvider ads{events};
  engine::SilentAudio audio;
  engine::DebugConsole console{{.events = &events}};

 private:
  art::GameSceneAssets sounds_;
  std::string previousAssetRoot_;
};

}  // namespace Kavrin::Testing
