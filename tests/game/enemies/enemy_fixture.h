// Set-up for the enemy number tests: game data with placeholder digit sets, the number
// templates, and a Spawn that builds a template with a changed record the way the level loader
// does (instantiate, then the record, then the scene start in the next frame). ProjectileHit
// hands one hit to an enemy the way a projectile does, so the enemy's own operations are tested
// without the projectile. Shown reads the drawn text back from any digit rig.
#pragma once

#include "art/number_templates.h"
#include "level_objects/enemies/enemy_number_controller.h"
#include "player/digit_rig.h"
#include "tests/game/fixture.h"

#include "engine/render/mesh.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kavrin::Testing {

class EnemyFixture : public GameFixture {
 protected:
  using Enemy = Scripts::Main::EnemyNumberController;

  EnemyFixture() {
    data = &Add<Core::GameData>("GameData");
    data->EnemyData = art::MakePlaceholderCharacterData("Enemy");
    art::RegisterNumberTemplates(world.scene);
  }

  // Builds `templateName`, lets `configure` change the enemy before its start, and runs the
  // first frame.
  Enemy& Spawn(std::string_view templateName, const std::function<void(Enemy&)>& configure = {}) {
    engine::GameObject* root = world.scene.Instantiate(templateName);
    EXPECT_NE(root, nullptr);
    Enemy& enemy = *root->transform().GetChild(0)->gameObject().GetComponent<Enemy>();
    if (configure) configure(enemy);
    Step();
    return enemy;
  }

  // What a projectile does on "EnemyNumber".
  static void ProjectileHit(Enemy& enemy, int damage) {
    if (enemy.isInsidePipe) return;
    if (enemy.isArmored()) enemy.BreakTheShield();
    if (enemy.isPassable) enemy.IncreaseMyValue(damage);
  }

  // The drawn text of any digit rig, read back from the slots (leftmost first), operators
  // included: "-25$", "x1.5", "/2".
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

  Core::GameData* data = nullptr;
};

}  // namespace Kavrin::Testing
