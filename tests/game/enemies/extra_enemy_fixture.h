// Set-up for the multiplier enemy, small enemy, mortar and in-game block tests: the enemy
// fixture (game data with placeholder digit sets, the number templates) plus their templates.
// SpawnIn builds a template the way the level loader does (instantiate, then the record, then
// the scene start in the next frame) and returns the controller T found in it.
#pragma once

#include "art/enemy_extra_templates.h"
#include "tests/game/enemies/enemy_fixture.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <functional>
#include <string_view>

namespace Kavrin::Testing {

class ExtraEnemyFixture : public EnemyFixture {
 protected:
  ExtraEnemyFixture() { art::RegisterEnemyExtraTemplates(world.scene); }

  template <class T>
  T& SpawnIn(std::string_view templateName, const std::function<void(T&)>& configure = {}) {
    engine::GameObject* root = world.scene.Instantiate(templateName);
    EXPECT_NE(root, nullptr);
    T* found = root->GetComponent<T>();
    if (found == nullptr) found = root->GetComponentInChildren<T>(true);
    if (configure) configure(*found);
    Step();
    return *found;
  }

  [[nodiscard]] static float FillRate(engine::MeshRenderer& renderer) {
    return renderer.material().GetFloat("_FillRate", -1.f);
  }
};

}  // namespace Kavrin::Testing
