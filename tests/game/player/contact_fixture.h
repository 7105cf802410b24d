// Set-up for the contact and level-end tests: the player fixture plus what a run's end talks
// to — a level manager (no level source: it builds nothing), the real interface screens with
// a main camera, and the number templates — and the player built at the origin and started
// (OnGame). The fight end panel gets its won (child 1) and lost (child 2) screens here.
// Touch() runs the player into an object the way the track does: the object is moved onto the
// player's hit box and one physics step reports the contact.
#pragma once

#include "art/number_templates.h"
#include "art/ui_screens.h"
#include "core/level_manager.h"
#include "level_objects/enemies/enemy_number_controller.h"
#include "player/movement/touch_input.h"
#include "tests/game/player/player_fixture.h"
#include "ui/ui_manager.h"

#include "engine/physics/physics.h"
#include "engine/render/mesh.h"

#include <string>

namespace Kavrin::Testing {

class ContactFixture : public PlayerFixture {
 public:
  // Public, so the case tables' lambdas can drive the fixture.
  using GameFixture::Analytics;
  using GameFixture::capture;
  using GameFixture::HapticPresets;
  using GameFixture::Run;
  using GameFixture::SetRemote;
  using GameFixture::Step;
  using GameFixture::store;
  using GameFixture::world;
  using PlayerFixture::body;
  using PlayerFixture::data;
  using PlayerFixture::movement;
  using PlayerFixture::player;

  ContactFixture() {
    Core::UIManager::OnApplicationQuit();                    // a new run of the application
    auto& levels = Add<Core::LevelManager>("LevelManager");  // first: its Start runs first
    levels.LevelListType = Core::LevelManager::LevelListTypes::PrefabList;
    engine::GameObject& camera = world.scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    camera.transform().SetLocalPosition({0.f, 6.f, -8.f});
    art::RegisterNumberTemplates(world.scene);
    {
      engine::Scene::Batch batch(world.scene);  // as a scene build: the screens bind by name on waking
      ui = &art::BuildUIScreens(world.scene);
    }
    engine::Transform& fightEnd = ui->fightEndPanel->transform();
    for (const char* screen : {"fightWon", "fightLost"}) {
      engine::GameObject& s = world.scene.CreateObject(screen, &fightEnd);
      s.SetActive(false);
    }
    SpawnPlayer();
    Step();  // every Start
    data->SetGameState(Core::GameStates::OnGame);
  }
  ~ContactFixture() override {
    world.scene.Clear();
    Core::UIManager::OnApplicationQuit();
  }

  // A trigger tagged `tag`, far away until a Touch brings it to the player.
  engine::GameObject& Object(const std::string& tag, const std::string& name = "") {
    engine::GameObject& object = world.scene.CreateObject(name.empty() ? tag : name);
    object.SetTag(tag);
    object.transform().SetPosition(kAway);
    object.AddComponent<engine::BoxCollider>(glm::vec3(0.4f)).SetTrigger(true);
    return object;
  }
  // Moves `object` (or the level object it is part of, `moved`) onto the player's hit box and
  // runs two frames (at least one physics step, which reports the contact).
  void Touch(engine::GameObject& object, engine::GameObject* moved = nullptr) {
    engine::GameObject& m = moved != nullptr ? *moved : object;
    const glm::vec3 offset = object.transform().position() - m.transform().position();
    m.transform().SetPosition(HitBoxCentre() - offset);
    Step(2);
  }
  void Leave(engine::GameObject& object) {
    object.transform().SetPosition(kAway);
    Step(2);
  }
  [[nodiscard]] glm::vec3 HitBoxCentre() const {
    return world.scene.Find("playerCollider")->GetComponent<engine::BoxCollider>()->bounds().center();
  }
  // An enemy number of the "EnemyNumber" template with `value`, started, away from the player.
  Scripts::Main::EnemyNumberController& Enemy(int value, const char* templateName = "EnemyNumber") {
    engine::GameObject* container = world.scene.Instantiate(templateName);
    container->transform().SetPosition(kAway);
    auto* enemy = container->GetComponentInChildren<Scripts::Main::EnemyNumberController>(true);
    Step();  // its Start decides isPassable
    enemy->myValue() = value;
    return *enemy;
  }

  // A solid floor with its top at y 0 around `centre`, for coins to land on. The clean-up
  // volume behind the player destroys whatever it touches, so it is switched off.
  engine::GameObject& Ground(glm::vec3 centre) {
    player().garbageCollector->SetActive(false);
    engine::GameObject& ground = world.scene.CreateObject("ground");
    ground.transform().SetPosition(centre - glm::vec3(0.f, 0.5f, 0.f));
    ground.AddComponent<engine::BoxCollider>(glm::vec3(20.f, 1.f, 20.f));
    return ground;
  }
  // The stop of a finished run, for tests that watch where a run ends up.
  static void Halt(Scripts::Main::PlayerController& p) {
    p.player->speed = 0.f;
    if (p.player->rb != nullptr) p.player->rb->velocity = glm::vec3(0.f);
  }

  [[nodiscard]] int StateChangesTo(Core::GameStates state) const {
    const char* names[] = {"PreGame", "Tutorial", "OnGame", "Win", "Fail"};
    int n = 0;
    for (const engine::Json& e : capture.OfType("state"))
      if (e.value("to", "") == names[static_cast<int>(state)]) ++n;
    return n;
  }
  [[nodiscard]] bool Steering() const {
    return player().gameObject().GetComponent<Tools::Player::TouchInput>()->enabled();
  }
  [[nodiscard]] bool Shown(const std::string& name) const {
    const engine::GameObject* o = world.scene.FindIncludingInactive(name);
    return o != nullptr && o->activeInHierarchy();
  }
  [[nodiscard]] int StoredInt(const std::string& key, int def = -12345) const { return store.GetInt(key, def); }

  static constexpr glm::vec3 kAway{50.f, 0.f, -50.f};
  Core::UIManager* ui = nullptr;
};

}  // namespace Kavrin::Testing
