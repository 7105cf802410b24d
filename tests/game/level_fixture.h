// Set-up for the level flow tests: the game's scene pieces the level manager talks to (the
// level manager with its loader and root, game data, a UI manager with a level caption and a
// play button, a player), the level templates, and the real level files under assets/ as the
// asset root. A test sets `configure` to change the level manager before its first Start,
// and LoadLevel() (re)builds the scene the way a reload does.
#pragma once

#include "art/enemy_extra_templates.h"
#include "art/finish_templates.h"
#include "art/gate_templates.h"
#include "art/level_templates.h"
#include "art/number_templates.h"
#include "art/player_templates.h"
#include "art/prop_templates.h"
#include "art/special_level_templates.h"
#include "art/track_edge_templates.h"
#include "core/level_manager.h"
#include "player/player_controller.h"
#include "tests/game/fixture.h"
#include "ui/ui_manager.h"

#include "engine/assets/assets.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

#include <functional>
#include <string>
#include <vector>

#ifndef DIGITRUNNER_SOURCE_DIR
#error "game_tests are built with DIGITRUNNER_SOURCE_DIR"
#endif

namespace Kavrin::Testing {

class LevelFlowFixture : public GameFixture {
 protected:
  LevelFlowFixture() {
    previousAssetRoot_ = engine::AssetRoot();
    engine::SetAssetRoot(std::string(DIGITRUNNER_SOURCE_DIR) + "/assets");
    world.SetSceneBuilder([this](engine::Scene& scene) { Build(scene); });
  }
  ~LevelFlowFixture() override { engine::SetAssetRoot(previousAssetRoot_); }

  // Builds the scene now and runs its first frame (every Start).
  void LoadLevel() {
    world.LoadScene();
    Step();
  }
  // A win or loss is followed by the UI's reload: the same scene, built again.
  void Reload() {
    world.RequestReload();
    Step();  // the reload happens at the end of this frame...
    Step();  // ...and the new scene starts in the next one
  }

  [[nodiscard]] Core::LevelManager& manager() const { return *Core::CORE::LevelManager; }
  [[nodiscard]] Core::GameData& data() const { return *Core::CORE::Data; }
  [[nodiscard]] Core::UIManager& ui() const { return *Core::CORE::UI; }
  [[nodiscard]] engine::Transform& levelRoot() const { return manager().LevelEditor->levelObjects->transform(); }
  [[nodiscard]] std::string levelText() const { return ui().levelText->text; }
  [[nodiscard]] bool playButtonTouchable() const {
    return ui().buttonPlay->GetComponent<engine::Image>()->raycastTarget;
  }
  // Names of the objects under the level root, in order.
  [[nodiscard]] std::vector<std::string> BuiltNames() const {
    std::vector<std::string> names;
    for (const engine::Transform* child : levelRoot().children()) names.push_back(child->gameObject().name());
    return names;
  }
  [[nodiscard]] engine::GameObject* BuiltObject(const std::string& name) const {
    for (const engine::Transform* child : levelRoot().children())
      if (child->gameObject().name() == name) return &child->gameObject();
    return nullptr;
  }
  // The offers shown since the test began, by their UI operation's name.
  [[nodiscard]] std::vector<std::string> Offers() const {
    std::vector<std::string> names;
    for (const engine::Json& e : capture.OfType("offer")) names.push_back(e.value("name", ""));
    return names;
  }

  std::function<void(Core::LevelManager&)> configure;

 private:
  void Build(engine::Scene& scene) {
    // Every template the shipped level files name.
    art::RegisterLevelTemplates(scene);
    art::RegisterNumberTemplates(scene);
    art::RegisterGateTemplates(scene);
    art::RegisterFinishTemplates(scene);
    art::RegisterEnemyExtraTemplates(scene);
    art::RegisterPropTemplates(scene);
    art::RegisterTrackEdgeTemplates(scene);
    art::RegisterSpecialLevelTemplates(scene);
    art::RegisterPlayerTemplates(scene);                         // the fight level's opponent
    Core::LevelManager& levels = art::BuildLevelManager(scene);  // first: its Start runs first
    if (configure) configure(levels);
    scene.CreateObject("GameData").AddComponent<Core::GameData>();
    auto& uiManager = scene.CreateObject("UIManager").AddComponent<Core::UIManager>();
    engine::GameObject& caption = scene.CreateObject("levelText", &uiManager.transform());
    uiManager.levelText = &caption.AddComponent<engine::Label>();
    engine::GameObject& play = scene.CreateObject("buttonPlay", &uiManager.transform());
    play.AddComponent<engine::Image>();
    uiManager.buttonPlay = &play;
    engine::GameObject& fightCam = scene.CreateObject("fightCam", &uiManager.transform());
    fightCam.SetActive(false);
    uiManager.fightCam = &fightCam;
    uiManager.flagSprites = {"flag_tr", "flag_de", "flag_br", "flag_jp", "flag_us", "flag_fr", "flag_in"};
    uiManager.fakeNames = {"Ada", "Bo",  "Cem", "Dara", "Eli", "Fen", "Gus", "Hana",
                           "Ivo", "Jun", "Kai", "Lia",  "Mo",  "Nia", "Oz"};
    scene.CreateObject("Player").AddComponent<Scripts::Main::PlayerController>();
  }

  std::string previousAssetRoot_;
};

}  // namespace Kavrin::Testing
