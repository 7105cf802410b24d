// Set-up for the multiplier enemy, small enemy, mortar and in-game block tests: the enemy
// fixture (game data with placeholder digit sets, the number templates) plus their templates.
// SpawnIn builds a template the way the level loader does (instantiate, then the record, then
// the scene start in the next frame) and returns the controller T found in it; Shown reads the
// drawn text back from any digit rig, operators included ("x1.5", "/2", "-7$").
#pragma once

#include "art/enemy_extra_templates.h"
#include "player/digit_rig.h"
#include "tests/game/enemies/enemy_fixture.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"

#include <functional>
#include <string>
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

  [[nodiscard]] std::string Shown(const Scripts::Main::DigitRig& rig) const {
    const Core::CharacterData& set = data->EnemyData;
    std::string text;
    for (size_t j = rig.Digits.size(); j-- > 0;) {
      const engine::MeshRenderer& glyph = *rig.Digits[j];
      if (!glyph.gameObject().activeSelf()) continue;
      char c = '?';
      for (int d = 0; d <= 9; ++d)
        if (glyph.mesh == set.digitMeshes[static_cast<size_t>(d)]) c = static_cast<char>('0' + d);
      if (glyph.mesh == set.digitMeshes[10]) c = '-';
      for (const auto& money : set.moneyMeshes)
        if (glyph.mesh == money) c = '$';
      if (glyph.mesh == set.mathmeshes[0]) c = '.';
      if (glyph.mesh == set.mathmeshes[1]) c = 'x';
      if (glyph.mesh == set.mathmeshes[2]) c = '/';
      text += c;
    }
    return text;
  }

  [[nodiscard]] static float FillRate(engine::MeshRenderer& renderer) {
    return renderer.material().GetFloat("_FillRate", -1.f);
  }
};

}  // namespace Kavrin::Testing
