// Set-up for the gate and finish tests: game data and haptics, the gate and finish templates,
// a bare player (a kinematic body with a "Player" trigger, parked far behind), and a pooled
// test shot (a "Projectile" trigger with a ProjectileController that does not fly), so
// contacts go through the physics as in play. Spawn builds a gate template the way the level
// loader does: instantiate, change the record, then the scene start in the next frame.
#pragma once

#include "art/finish_templates.h"
#include "art/gate_templates.h"
#include "core/services/haptic_manager.h"
#include "level_objects/gates/gate_materials.h"
#include "level_objects/gates/multiplier_gate_controller.h"
#include "player/player_controller.h"
#include "player/projectiles/projectile_controller.h"
#include "tests/game/fixture.h"

#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/presentation.h"

#include <functional>
#include <string>
#include <string_view>

namespace Kavrin::Testing {

class GateFixture : public GameFixture {
 protected:
  using Gate = Scripts::Main::MultiplierGateController;
  using PowerType = Gate::PowerType;
  using Player = Scripts::Main::PlayerController;

  static constexpr const char* kShot = "TestShot";
  static constexpr glm::vec3 kParked{0.f, 0.5f, -100.f};

  GateFixture() {
    data = &Add<Core::GameData>("GameData");
    Add<Core::HapticManager>("HapticManager");
    art::RegisterGateTemplates(world.scene);
    art::RegisterFinishTemplates(world.scene);
    world.scene.RegisterTemplate(kShot, [](engine::Scene& s) -> engine::GameObject& {
      engine::GameObject& shot = s.CreateObject(kShot);
      shot.SetTag("Projectile");
      auto& body = shot.AddComponent<engine::Rigidbody>();
      body.isKinematic = true;
      body.useGravity = false;
      shot.AddComponent<engine::SphereCollider>(0.1f).SetTrigger(true);
      shot.AddComponent<Scripts::Main::ProjectileController>();
      return shot;
    });

    // The player's art registers the real floating text; a stand-in shows what the gate wrote.
    if (!world.scene.HasTemplate(art::kFloatingTextTemplate))
      world.scene.RegisterTemplate(art::kFloatingTextTemplate, [](engine::Scene& s) -> engine::GameObject& {
        engine::GameObject& text = s.CreateObject(art::kFloatingTextTemplate);
        text.AddComponent<engine::TextMesh>();
        return text;
      });

    engine::GameObject& playerObject = world.scene.CreateObject("Player");
    playerObject.SetTag("Player");
    auto& body = playerObject.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    playerObject.AddComponent<engine::BoxCollider>(glm::vec3(0.5f, 1.f, 0.5f)).SetTrigger(true);
    player = &playerObject.AddComponent<Player>();
    playerObject.transform().SetPosition(kParked);
    Step();  // every Start: the player has applied its upgrade levels before a test sets values
  }

  // Builds a gate template at `position`, lets `configure` change the gate before its start,
  // and runs the first frame.
  Gate& Spawn(std::string_view templateName, const std::function<void(Gate&)>& configure = {},
              glm::vec3 position = glm::vec3(0.f)) {
    engine::GameObject* root = world.scene.Instantiate(templateName);
    EXPECT_NE(root, nullptr);
    root->transform().SetPosition(position);
    Gate& gate = GateOf(*root);
    if (configure) configure(gate);
    Step();
    return gate;
  }
  // Builds a gate template at `position` without starting it (several gates of one level).
  Gate& Place(std::string_view templateName, glm::vec3 position) {
    engine::GameObject* root = world.scene.Instantiate(templateName);
    EXPECT_NE(root, nullptr);
    root->transform().SetPosition(position);
    return GateOf(*root);
  }
  // The gate of a template instance: root → holder → gate.
  static Gate& GateOf(engine::GameObject& root) {
    return *root.transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<Gate>();
  }

  // One shot of `damage` at `where`, delivered by the next physics step.
  engine::GameObject& Shoot(glm::vec3 where, int damage) {
    engine::GameObject* shot = world.pools.Spawn(kShot, where, glm::quat(1.f, 0.f, 0.f, 0.f));
    shot->GetComponent<Scripts::Main::ProjectileController>()->myDamage = damage;
    StepPhysics();
    return *shot;
  }
  engine::GameObject& Shoot(const Gate& gate, int damage) { return Shoot(PanelCentre(gate), damage); }
  [[nodiscard]] static glm::vec3 PanelCentre(const Gate& gate) { return gate.gate.get()->transform().position(); }

  // The player runs into `where` (one physics step), then goes back behind the track.
  void Touch(glm::vec3 where) {
    player->transform().SetPosition(where);
    StepPhysics();
    player->transform().SetPosition(kParked);
    StepPhysics();
  }
  void Touch(const Gate& gate) { Touch(PanelCentre(gate)); }

  // Frames until at least one physics step has run.
  void StepPhysics() {
    const double start = world.time.fixedTime();
    while (world.time.fixedTime() <= start) Step();
  }

  [[nodiscard]] static bool PanelIs(const Gate& gate, std::string_view material) {
    return HasMaterial(*gate.gate.get()->GetComponent<engine::MeshRenderer>(), material);
  }
  [[nodiscard]] int FreeShots() const { return world.pools.Counts(kShot).free; }

  Core::GameData* data = nullptr;
  Player* player = nullptr;
};

}  // namespace Kavrin::Testing
