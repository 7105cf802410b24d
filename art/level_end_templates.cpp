// Level-end templates: coins and bursts as placeholder boxes until the drawing brings the
// real meshes.
#include "art/level_end_templates.h"

#include "art/finish_art.h"
#include "art/template_parts.h"

#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/presentation.h"
#include "engine/scene/scene.h"
#include "engine/world/world.h"

#include <memory>

namespace art {
namespace {

// A coin lying flat: wide and thin, so 50 of them settle on the runway instead of rolling.
const glm::vec3 kCoinSize{0.25f, 0.06f, 0.25f};
const glm::vec3 kBurstSize{0.5f, 0.5f, 0.5f};
const glm::vec4 kBurstColour{0.55f, 1.f, 0.45f, 0.6f};
// The pay-out puts its coins on this layer (PlayerController's bonus coin layer). Fifty coins
// made at one point would shove each other across the plaza: they pass through each other and
// land on the floors only.
constexpr int kCoinLayer = 18;
constexpr const char* kCoinLayerName = "Coin";
constexpr float kCoinDrag = 1.5f;
constexpr int kConvertConfetti = 40;
constexpr int kConvertSparks = 30;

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
  // Contacts do not rub: without drag a landed coin slides on at its burst's speed, off the
  // floor and out of the pay-out. With it the burst lands within a few units and stays.
  coin.AddComponent<engine::Rigidbody>().drag = kCoinDrag;
  return coin;
}

// Made where the number turns into coins and left there: a burst of confetti and gold sparks
// only, with nothing that would stay standing once it has played.
engine::GameObject& BuildBonusConvertMoney(engine::Scene& scene) {
  engine::GameObject& burst = scene.CreateObject(kBonusConvertMoneyTemplateName);
  auto& confetti = burst.AddComponent<engine::ParticleSystem>();
  confetti.main = engine::ParticlePresetSettings(engine::ParticlePreset::Confetti);
  confetti.main.burstCount = kConvertConfetti;
  confetti.Play();
  auto& sparks = Child(scene, burst.transform(), "sparks").AddComponent<engine::ParticleSystem>();
  sparks.main = engine::ParticlePresetSettings(engine::ParticlePreset::PickUp);
  sparks.main.burstCount = kConvertSparks;
  sparks.main.upward = 0.8f;
  sparks.main.speed = 4.f;
  sparks.Play();
  return burst;
}

engine::GameObject& BuildMoneyBonus(engine::Scene& scene) {
  engine::GameObject& coin = scene.CreateObject(kMoneyBonusTemplateName);
  coin.AddComponent<engine::MeshRenderer>(CoinMesh());
  return coin;
}

}  // namespace

void RegisterLevelEndTemplates(engine::Scene& scene) {
  if (scene.hasWorld()) {
    scene.world().physics.SetLayerName(kCoinLayer, kCoinLayerName);
    scene.world().physics.IgnoreLayerCollision(kCoinLayer, kCoinLayer);
  }
  scene.RegisterTemplate(kMoneyCollectTemplateName,
                         [](engine::Scene& s) -> engine::GameObject& { return Burst(s, kMoneyCollectTemplateName); });
  scene.RegisterTemplate(kBonusCoinTemplateName, BuildBonusCoin);
  scene.RegisterTemplate(kMoneyBonusTemplateName, BuildMoneyBonus);
  scene.RegisterTemplate(kBonusConvertMoneyTemplateName, BuildBonusConvertMoney);
}

}  // namespace art
