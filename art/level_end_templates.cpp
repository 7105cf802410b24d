// Level-end templates: coins and bursts as placeholder boxes until the drawing brings the
// real meshes.
#include "art/level_end_templates.h"

#include "art/finish_art.h"
#include "art/template_parts.h"

#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/scene/scene.h"

#include <memory>

namespace art {
namespace {

// A coin lying flat: wide and thin, so 50 of them settle on the runway instead of rolling.
const glm::vec3 kCoinSize{0.25f, 0.06f, 0.25f};
const glm::vec3 kBurstSize{0.5f, 0.5f, 0.5f};
const glm::vec4 kBurstColour{0.55f, 1.f, 0.45f, 0.6f};

const MeshPtr& CoinMesh() {
  static const MeshPtr mesh = MakeCoinMesh(kCoinSize);
  return mesh;
}

engine::GameObject& Burst(engine::Scene& scene, const char* name) {
  static const MeshPtr mesh = Box(kBurstSize, kBurstColour);
  engine::GameObject& burst = scene.CreateObject(name);
  burst.AddComponent<engine::MeshRenderer>(mesh);
  burst.AddComponent<engine::ParticleSystem>().Play();  // a burst plays as it appears
  return burst;
}

engine::GameObject& BuildBonusCoin(engine::Scene& scene) {
  engine::GameObject& coin = scene.CreateObject(kBonusCoinTemplateName);
  coin.AddComponent<engine::MeshRenderer>(CoinMesh());
  coin.AddComponent<engine::BoxCollider>(kCoinSize);  // solid: it lands on the track
  return coin;
}

engine::GameObject& BuildMoneyBonus(engine::Scene& scene) {
  engine::GameObject& coin = scene.CreateObject(kMoneyBonusTemplateName);
  coin.AddComponent<engine::MeshRenderer>(CoinMesh());
  return coin;
}

}  // namespace

void RegisterLevelEndTemplates(engine::Scene& scene) {
  scene.RegisterTemplate(kMoneyCollectTemplateName, [](engine::Scene& s) -> engine::GameObject& {
    return Burst(s, kMoneyCollectTemplateName);
  });
  scene.RegisterTemplate(kBonusCoinTemplateName, BuildBonusCoin);
  scene.RegisterTemplate(kMoneyBonusTemplateName, BuildMoneyBonus);
  scene.RegisterTemplate(kBonusConvertMoneyTemplateName, [](engine::Scene& s) -> engine::GameObject& {
    return Burst(s, kBonusConvertMoneyTemplateName);
  });
}

}  // namespace art
