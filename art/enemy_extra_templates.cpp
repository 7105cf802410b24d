// Multiplier enemy, small enemy, mortar and in-game block templates. The mortar wears its
// model (art/model_meshes.h); the numbers' bodies are their digit characters.
#include "art/enemy_extra_templates.h"

#include "art/digit_character.h"

#include "art/model_meshes.h"
#include "art/number_templates.h"
#include "art/template_parts.h"

#include "level_objects/blocks/in_game_block_handler.h"
#include "level_objects/enemies/enemy_mux_controller.h"
#include "level_objects/enemies/enemy_number_controller.h"
#include "level_objects/enemies/mortar_controller.h"
#include "level_objects/enemies/small_enemy_controller.h"
#include "player/animator.h"

#include "engine/physics/physics.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/scene/scene.h"

namespace art {
namespace {

using Kavrin::InGameBlockHandler;
using Kavrin::MortarController;
using Kavrin::Scripts::Main::Animator;
using Kavrin::Scripts::Main::EnemyMuxController;
using Kavrin::Scripts::Main::EnemyNumberController;
using Kavrin::Scripts::Main::SmallEnemyController;

// Material value for the fill level, set on the mortar's two collars and the block's plinth.
constexpr const char* kFillRate = "_FillRate";

// --- numbers ---
const glm::vec4 kMuxBodyColour{0.3f, 0.75f, 0.95f, 1.f};
const glm::vec4 kSmallBodyColour{0.95f, 0.7f, 0.25f, 1.f};
constexpr glm::vec3 kMuxTriggerSize{1.6f, 1.2f, 0.6f};  // "x1.5" is 4 characters of 0.4
constexpr glm::vec3 kNumberTriggerCentre{0.f, 0.6f, 0.f};
constexpr glm::vec3 kSmallTriggerSize{1.f, 0.9f, 0.5f};
constexpr glm::vec3 kDigitsAnchor{0.f, 0.45f, 0.f};  // as enemy numbers: digits on the legs
constexpr float kSmallScale = 0.7f;
constexpr float kMuxShadowRadius = 0.6f;  // as an enemy number's
constexpr float kTemplatePercentage = 50.f;
constexpr float kFinishLinePercentage = -100.f;
constexpr int kTemplateSmallValue = 5;
constexpr const char* kSmallDigitMaterial = "EnemyDigit0";  // of the placeholder enemy set

// Two legs stand on y = 0 and carry a slab from 0.2 to 0.4, which ends just below the digits'
// anchor at 0.45.
MeshPtr LegsMesh(glm::vec4 colour) {
  auto body = std::make_shared<engine::Mesh>();
  engine::AppendBox(*body, {-0.12f, 0.1f, 0.f}, {0.08f, 0.2f, 0.08f}, colour);
  engine::AppendBox(*body, {0.12f, 0.1f, 0.f}, {0.08f, 0.2f, 0.08f}, colour);
  engine::AppendBox(*body, {0.f, 0.3f, 0.f}, {0.5f, 0.2f, 0.25f}, colour);
  return body;
}

// The container and its first child, which carries the controller, trigger, character and row.
template <class Controller>
Controller& BuildNumber(engine::Scene& scene, engine::GameObject& root, const char* childName, const char* tag,
                        glm::vec3 triggerSize, const MeshPtr& legs, int slots) {
  // The controller sits on this child, not on the container, so callers reach the body through the
  // returned controller and the container through root.
  engine::GameObject& body = scene.CreateObject(childName, &root.transform());
  body.SetTag(tag);
  Trigger(body, triggerSize, kNumberTriggerCentre);
  auto& controller = body.AddComponent<Controller>();
  engine::GameObject& character = Child(scene, body.transform(), "character");
  character.AddComponent<engine::MeshRenderer>(legs);
  character.AddComponent<Animator>();
  engine::GameObject& digits = Child(scene, body.transform(), "digits", kDigitsAnchor);
  // Hands the controller over to be wired to the row. Callers depend on that: BuildMux
  // dereferences digitsTransform straight afterwards and BuildSmallEnemy walks DigitRenderers.
  BuildDigitRow(scene, digits.transform(), slots, controller);
  return controller;
}

// Shared by the three multiplier templates, which differ only in name, starting percentage and the
// two flags.
engine::GameObject& BuildMux(engine::Scene& scene, const char* name, float percentage, bool canMove,
                             bool isFinishLine) {
  // Built on the first call and then shared, so further copies of any of the three templates cost
  // no new mesh.
  static const MeshPtr legs = LegsMesh(kMuxBodyColour);
  engine::GameObject& root = scene.CreateObject(name);
  auto& mux =
      BuildNumber<EnemyMuxController>(scene, root, "enemyMux", "EnemyMux", kMuxTriggerSize, legs, kMuxDigitSlots);
  // Must follow BuildNumber, because the fit is attached to the row's parent. Four characters such
  // as "x1.5" are about 1.52 wide, more than the 1.25 a lane allows, so they get shrunk.
  AddDigitRowFit(*mux.digitsTransform);
  mux.gameObject().AddComponent<engine::BlobShadow>().radius = kMuxShadowRadius;
  mux.Data.myValue = percentage;
  mux.Data.canMove = canMove;
  mux.Data.isFinishlineNumber = isFinishLine;
  return root;
}

// Same layout as the multiplier, but without the row fit and the blob shadow, and with the whole
// body scaled down.
engine::GameObject& BuildSmallEnemy(engine::Scene& scene, const char* name, bool canMove) {
  static const MeshPtr legs = LegsMesh(kSmallBodyColour);
  engine::GameObject& root = scene.CreateObject(name);
  auto& small = BuildNumber<SmallEnemyController>(scene, root, "smallEnemy", "SmallEnemyNumber", kSmallTriggerSize,
                                                  legs, kSmallEnemyDigitSlots);
  small.Data.myValue = kTemplateSmallValue;
  // The movement flag is on the controller itself here, whereas the multiplier keeps its flag
  // inside Data.
  small.canMove = canMove;
  // The small number keeps the materials it has: give the rig the enemy's positive look.
  for (auto* materials : small.DigitRenderers) materials->SetSharedMaterial(kSmallDigitMaterial);
  // Scales the child, so trigger, legs and digits shrink together while the container keeps scale
  // 1. The trigger becomes 0.7 x 0.63 x 0.35.
  small.transform().SetLocalScale(glm::vec3(kSmallScale));
  return root;
}

// --- mortar ---
const glm::vec4 kChargeColour{1.f, 0.45f, 0.2f, 1.f};
constexpr glm::vec3 kMortarBaseSize{1.2f, 0.6f, 1.2f};
constexpr glm::vec3 kMortarBarrelSize{0.8f, 0.6f, 0.8f};
constexpr glm::vec3 kMortarTriggerSize{1.3f, 1.3f, 1.3f};
// Charge collars: round the base's waist and the barrel's middle, a little proud of each.
constexpr glm::vec3 kBottomCollarSize{1.16f, 0.24f, 1.16f};
constexpr glm::vec3 kTopCollarSize{0.76f, 0.26f, 0.76f};
constexpr float kMortarTextSize = 0.15f;
constexpr int kMortarHits = 5;
constexpr int kMortarSmallNumbers = 2;
constexpr int kMortarRegularNumbers = 1;
constexpr float kStartBottomFill = 0.5f;
constexpr float kStartTopFill = 0.25f;

// Stacks the barrel on the base, with a fill collar round each, and gives the controller pointers
// to the parts it drives. The root's origin is on the ground, so heights below are measured from
// the road.
engine::GameObject& BuildMortar(engine::Scene& scene) {
  static const MeshPtr base = MortarBaseMesh(kMortarBaseSize);
  static const MeshPtr barrel = MortarBarrelMesh(kMortarBarrelSize);
  static const MeshPtr band = MortarCollarMesh(kBottomCollarSize, kChargeColour);
  // Only this collar is given the barrel's tilt; the bottom one takes the function's default.
  static const MeshPtr topBand = MortarCollarMesh(kTopCollarSize, kChargeColour, kMortarTiltDegrees);
  engine::GameObject& root = scene.CreateObject(kMortarTemplate);
  root.SetTag("Mortar");
  // Raised by half its height, the trigger spans 0 to 1.3 and covers the 1.2 of base and barrel.
  Trigger(root, kMortarTriggerSize, {0.f, kMortarTriggerSize.y * 0.5f, 0.f});
  auto& mortar = root.AddComponent<MortarController>();
  // Filled by position: 5 hits, 2 small numbers, 1 regular number. Reordering the fields of Data
  // would silently swap these integers.
  mortar.Data = {kMortarHits, kMortarSmallNumbers, kMortarRegularNumbers};
  // The prefabs are template names, not objects. The small one is the standing variant registered
  // below, not the running one.
  mortar.regularNumberPrefab = "EnemyNumber";
  mortar.smallNumberPrefab = kSmallEnemyTemplate;
  mortar.mortarAnim = &root.AddComponent<Animator>();
  engine::Transform& t = root.transform();

  // Parts are placed by their centres: the base at 0.3 fills 0 to 0.6, the barrel at 0.9 fills 0.6
  // to 1.2.
  Child(scene, t, "base", {0.f, kMortarBaseSize.y * 0.5f, 0.f}).AddComponent<engine::MeshRenderer>(base);
  Child(scene, t, "barrel", {0.f, kMortarBaseSize.y + kMortarBarrelSize.y * 0.5f, 0.f})
      .AddComponent<engine::MeshRenderer>(barrel);
  // The collar shares the base's centre but has its own renderer, so its fill can change without
  // touching the base's material.
  auto& bottom =
      Child(scene, t, "bottom", {0.f, kMortarBaseSize.y * 0.5f, 0.f}).AddComponent<engine::MeshRenderer>(band);
  bottom.material().SetFloat(kFillRate, kStartBottomFill);
  mortar.bottom = &bottom;
  auto& top = Child(scene, t, "top", {0.f, kMortarBaseSize.y + kMortarBarrelSize.y * 0.5f, 0.f})
                  .AddComponent<engine::MeshRenderer>(topBand);
  top.material().SetFloat(kFillRate, kStartTopFill);
  mortar.top = &top;
  // Inside the barrel, where the loaded numbers wait unseen.
  mortar.numbersTransform = &Child(scene, t, "numbersTransform", {0.f, kMortarBaseSize.y, 0.f}).transform();
  // At the top of the stack, y = 1.2, so the smoke leaves from the barrel's upper end.
  mortar.smokeBurst = &Child(scene, t, "smokeBurst", {0.f, kMortarBaseSize.y + kMortarBarrelSize.y, 0.f})
                           .AddComponent<engine::ParticleSystem>();
  // On the face towards the player.
  mortar.countText = &Child(scene, t, "countText", {0.f, kMortarBaseSize.y * 0.5f, -kMortarBaseSize.z * 0.5f - 0.02f})
                          .AddComponent<engine::TextMesh>("", kMortarTextSize);
  return root;
}

// --- in-game block ---
const glm::vec4 kCageColour{0.8f, 0.85f, 0.95f, 1.f};
const glm::vec4 kPlinthColour{0.35f, 0.55f, 1.f, 1.f};
constexpr glm::vec3 kPlinthSize{1.5f, 1.2f, 1.2f};
constexpr float kCageHeight = 1.3f;
constexpr float kBarThickness = 0.06f;
constexpr int kBarsPerSide = 5;
constexpr float kBlockTextSize = 0.2f;
constexpr int kTemplateBlockValue = 10;
constexpr int kTemplateCagedValue = -10;
constexpr float kStartFill = 0.5f;

// Builds the cage with its floor at y = 0, so the object only has to be placed at the plinth's
// top.
MeshPtr CageMesh() {
  auto mesh = std::make_shared<engine::Mesh>();
  const float w = kPlinthSize.x, d = kPlinthSize.z, h = kCageHeight, b = kBarThickness;
  for (int i = 0; i < kBarsPerSide; ++i) {
    // Spreads the bars evenly from edge to edge: five give -0.5, -0.25, 0, 0.25 and 0.5 of the
    // side. kBarsPerSide must be at least 2, since 1 would divide by zero.
    const float f = static_cast<float>(i) / static_cast<float>(kBarsPerSide - 1) - 0.5f;
    // This loop lays the front and back rows and the next one the two sides, with the end bars
    // standing on the corners.
    for (const float z : {-d * 0.5f, d * 0.5f}) engine::AppendBox(*mesh, {f * w, h * 0.5f, z}, {b, h, b}, kCageColour);
    for (const float x : {-w * 0.5f, w * 0.5f}) engine::AppendBox(*mesh, {x, h * 0.5f, f * d}, {b, h, b}, kCageColour);
  }
  engine::AppendBox(*mesh, {0.f, h, 0.f}, {w, b, d}, kCageColour);  // the lid
  return mesh;
}

// Builds the plinth, the cage on it and a caged enemy number. The order in which children are
// created matters, because breaking addresses them by index.
engine::GameObject& BuildInGameBlock(engine::Scene& scene) {
  static const MeshPtr cage = CageMesh();
  static const MeshPtr plinth = Box(kPlinthSize, kPlinthColour);
  engine::GameObject& root = scene.CreateObject(kInGameBlockTemplate);
  root.SetTag("InGameBlock");
  // Encloses the caged number's trigger, so shots and the player meet the block first.
  const float height = kPlinthSize.y + kCageHeight;
  // Plinth and cage together are 1.2 + 1.3 = 2.5 high, so the centre goes at 1.25 to rest the
  // trigger on the ground.
  Trigger(root, {kPlinthSize.x, height, kPlinthSize.z}, {0.f, height * 0.5f, 0.f});
  auto& block = root.AddComponent<InGameBlockHandler>();
  // Also by position: the block's own value, 10, comes first, then the caged number's, -10.
  block.Data = {kTemplateBlockValue, kTemplateCagedValue};
  engine::Transform& t = root.transform();
  // Children 0 and 1 are what breaking hides.
  Child(scene, t, "cage", {0.f, kPlinthSize.y, 0.f}).AddComponent<engine::MeshRenderer>(cage);
  // Must stay the second child created. Anything new on the root belongs after it, or breaking
  // would hide the wrong object.
  engine::GameObject& base = Child(scene, t, "plinth", {0.f, kPlinthSize.y * 0.5f, 0.f});
  auto& mr = base.AddComponent<engine::MeshRenderer>(plinth);
  mr.material().SetFloat(kFillRate, kStartFill);
  block.mr = &mr;
  // The text is a child of the plinth, so it disappears with it when the block breaks. It stands
  // 0.02 in front of the face, since text in the same plane would flicker against it.
  block.myText = &Child(scene, base.transform(), "myText", {0.f, 0.f, -kPlinthSize.z * 0.5f - 0.02f})
                      .AddComponent<engine::TextMesh>("", kBlockTextSize);
  // The number stands on the plinth, inside the cage; its release drops it the plinth's height.
  engine::GameObject* container = scene.Instantiate("EnemyNumber", &t);
  // The caged number comes from another template, so "EnemyNumber" has to be registered by the
  // time a block is built. If no container comes back, the block is still returned, with its
  // number left unset.
  if (container != nullptr) {
    container->transform().SetLocalPosition({0.f, InGameBlockHandler::kReleaseDrop, 0.f});
    block.number = container->GetComponentInChildren<EnemyNumberController>(true);
  }
  return root;
}

}  // namespace

// Registers builders rather than objects: each runs when its template is built and uses the scene
// passed to it. The lambdas capture nothing, so they do not depend on this call's scene reference.
// Each template name also becomes its root object's name.
void RegisterEnemyExtraTemplates(engine::Scene& scene) {
  scene.RegisterTemplate(kMuxTemplate, [](engine::Scene& s) -> engine::GameObject& {
    return BuildMux(s, kMuxTemplate, kTemplatePercentage, false, false);
  });
  // The running variants differ from the standing ones only in name and movement flag, so a change
  // to the shared builder reaches both.
  scene.RegisterTemplate(kMuxRunningTemplate, [](engine::Scene& s) -> engine::GameObject& {
    return BuildMux(s, kMuxRunningTemplate, kTemplatePercentage, true, false);
  });
  // The finish-line variant stands still, starts at -100 and is flagged as a finish-line number.
  scene.RegisterTemplate(kMuxFinishLineTemplate, [](engine::Scene& s) -> engine::GameObject& {
    return BuildMux(s, kMuxFinishLineTemplate, kFinishLinePercentage, false, true);
  });
  scene.RegisterTemplate(kSmallEnemyTemplate, [](engine::Scene& s) -> engine::GameObject& {
    return BuildSmallEnemy(s, kSmallEnemyTemplate, false);
  });
  scene.RegisterTemplate(kSmallEnemyRunningTemplate, [](engine::Scene& s) -> engine::GameObject& {
    return BuildSmallEnemy(s, kSmallEnemyRunningTemplate, true);
  });
  scene.RegisterTemplate(kMortarTemplate, [](engine::Scene& s) -> engine::GameObject& { return BuildMortar(s); });
  scene.RegisterTemplate(kInGameBlockTemplate,
                         [](engine::Scene& s) -> engine::GameObject& { return BuildInGameBlock(s); });
}

}  // namespace art
