// Player templates: the object trees. The roll ball and the pets wear their models
// (art/model_meshes.h); shots and the best-value badge are still plain boxes.
#include "art/player_templates.h"

#include "art/model_meshes.h"
#include "art/template_parts.h"

#include <array>
#include <memory>
#include <string>

#include "art/level_end_templates.h"
#include "art/number_templates.h"
#include "art/prop_templates.h"
#include "core/services/garbage_collector.h"
#include "engine/physics/physics.h"
#include "engine/render/interpolation.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/scene/scene.h"
#include "player/animator.h"
#include "player/feedback_sequence.h"
#include "player/movement/player_movement_controller.h"
#include "player/movement/touch_input.h"
#include "player/player_controller.h"
#include "player/position_constraint.h"
#include "player/projectiles/inc_text_handler.h"
#include "player/projectiles/number_stack_controller.h"
#include "player/projectiles/pet_body.h"
#include "player/projectiles/pet_controller.h"
#include "player/projectiles/projectile_controller.h"

namespace art {
namespace {

using Kavrin::Scripts::Main::Animator;
using Kavrin::Scripts::Main::FeedbackSequence;
using Kavrin::Scripts::Main::IncTextHandler;
using Kavrin::Scripts::Main::NumberStackController;
using Kavrin::Scripts::Main::PetBody;
using Kavrin::Scripts::Main::PetController;
using Kavrin::Scripts::Main::PlayerController;
using Kavrin::Scripts::Main::ProjectileController;
using Kavrin::Tools::Player::PlayerMovementController;
using Kavrin::Tools::Player::TouchInput;
// Layout of the player, in the body's space (y up, z forward).
const glm::vec3 kHitBoxSize{0.8f, 1.f, 0.5f};  // about a two-character number
const glm::vec3 kHitBoxCentre{0.f, 0.5f, 0.f};
const glm::vec3 kRailBoxSize{0.8f, 1.f, 0.4f};  // widened by the rail ride to the number's width
// The digit row hangs 0.55 below this: the digits stand 0.45 up, on their legs, as enemies do.
const glm::vec3 kNumbersAt{0.f, 1.f, 0.f};
const glm::vec3 kSpawnPointAt{0.f, 0.5f, 0.6f};      // just ahead of the hit box: a shot never starts inside it
const glm::vec3 kBallAt{0.f, kRollBallRadius, 0.f};  // resting on the road
const glm::vec3 kBallTrailAt{0.f, -kRollBallRadius * 0.8f, -kRollBallRadius * 0.6f};  // low behind the ball
const glm::vec3 kBadgeAt{0.f, 1.6f, 0.f};
const glm::vec3 kTrailParentAt[] = {{-0.2f, 0.05f, -0.1f}, {0.2f, 0.05f, -0.1f}};
const glm::vec3 kPreviewMarkerAt{0.f, 0.f, -0.2f};
const glm::vec3 kStackAt{0.f, 0.f, -0.4f};
const glm::vec3 kFinishCameraAt{0.f, 5.f, -7.f};
const glm::vec3 kFinishCameraAngles{25.f, 0.f, 0.f};
// The clean-up volume: a wall across the track, thin enough to stay clear of the player when
// PlayerController puts it 4 units behind.
const glm::vec3 kCleanUpSize{12.f, 8.f, 0.5f};
const glm::vec3 kCleanUpAt{0.f, 0.f, -4.f};  // where the run keeps it, from the first frame on
constexpr std::array<const char*, 11> kCleanUpTags{"Projectile",       "EnemyNumber",  "Shield",      "EnemyMux",
                                                   "SmallEnemyNumber", "Mortar",       "InGameBlock", "Multiplier",
                                                   "Eraser",           "RollFinisher", "Money"};

// The opponent's digits: purple, or gold when the player wears purple (skin indices).
constexpr int kOpponentCharacterSet = 7;
constexpr int kOpponentCharacterSetIfTaken = 2;
constexpr float kRunnerShadowRadius = 0.55f;

constexpr float kShotRadius = 0.2f;
constexpr float kShotLabelSize = 0.035f;
constexpr float kShotLabelSeconds = 0.3f;   // the "+N" tags a shot once clear of the number, then only the shot flies
constexpr float kFloatingTextSize = 0.07f;  // a gate's hit: under its amount (0.06) in weight, over its caption

const glm::vec4 kShotColour{1.f, 0.85f, 0.2f, 1.f};
const glm::vec4 kBadgeColour{1.f, 0.75f, 0.1f, 1.f};

std::string PetModelName(int index) { return kPetModelTemplatePrefix + std::to_string(index); }

// --- the player ---

void BuildBody(engine::Scene& scene, engine::GameObject& root, PlayerController& player,
               PlayerMovementController& movement) {
  engine::GameObject& body = Child(scene, root.transform(), "body");  // first child: the steered part
  auto& railBox = body.AddComponent<engine::BoxCollider>(kRailBoxSize, kHitBoxCentre);
  railBox.SetEnabled(false);  // only on rails

  engine::GameObject& hitBox = Child(scene, body.transform(), "playerCollider");
  hitBox.SetTag("Player");
  auto& trigger = hitBox.AddComponent<engine::BoxCollider>(kHitBoxSize, kHitBoxCentre);
  trigger.SetTrigger(true);
  movement.playerCollider = &trigger;

  // The number: each slot is a little character the pipe ride and jumps animate.
  engine::GameObject& numbers = Child(scene, body.transform(), "numbersTransform", kNumbersAt);
  player.numbersTransform = &numbers.transform();
  BuildDigitRow(scene, numbers.transform(), kPlayerDigitSlots, player);
  for (engine::Transform* slot : player.DigitTransforms) slot->gameObject().AddComponent<Animator>();

  // Roll mode: the ball and its trail, hidden until the first toggle. The shell is see-through;
  // its bands are solid and turn with it, so the roll reads.
  engine::GameObject& ball = Child(scene, body.transform(), "ruloParent", kBallAt);
  engine::GameObject& ballMesh3d = Child(scene, ball.transform(), "ruloMesh");
  ballMesh3d.AddComponent<engine::MeshRenderer>(RollBallMesh(), glm::vec4(1.f, 1.f, 1.f, kRollBallOpacity));
  Child(scene, ballMesh3d.transform(), "ruloBands").AddComponent<engine::MeshRenderer>(RollBallBandsMesh());
  engine::GameObject& trailHolder = Child(scene, ball.transform(), "ruloTrailHolder", kBallTrailAt);
  trailHolder.AddComponent<engine::SecondaryMotion>();
  engine::GameObject& rollTrail = Child(scene, trailHolder.transform(), "ruloTrail");
  rollTrail.AddComponent<engine::TrailRenderer>().mainTexture.name = "RollTrail";
  ball.SetActive(false);
  player.ruloParent = &ball;
  player.ruloMesh = &ballMesh3d;
  player.ruloTrail = &rollTrail;

  // Trails: child 0 the in-game trail, child 1 where a shop-preview streak starts.
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& parent = Child(scene, body.transform(), "trailParent" + std::to_string(i), kTrailParentAt[i]);
    engine::GameObject& trail = Child(scene, parent.transform(), "trail");
    trail.AddComponent<engine::TrailRenderer>();
    trail.SetActive(false);  // trail 0 is no trail
    engine::GameObject& marker = Child(scene, parent.transform(), "previewTrail", kPreviewMarkerAt);
    marker.SetActive(false);
    player.trailParents.push_back(&parent);
  }

  player.spawnPoint = &Child(scene, body.transform(), "spawnPoint", kSpawnPointAt);
  // The in-game jumper switches it on for the jump; it rests at (0, 1, 0).
  Child(scene, body.transform(), "positionConstraint", {0.f, 1.f, 0.f})
      .AddComponent<Kavrin::Scripts::Main::PositionConstraint>();

  engine::GameObject& pickUp = Child(scene, body.transform(), "pickUpParticle", kHitBoxCentre);
  player.pickUpParticle = &pickUp.AddComponent<engine::ParticleSystem>();
  engine::GameObject& bump = Child(scene, body.transform(), "bumpParticle", kHitBoxCentre);
  player.bumpParticle = &bump.AddComponent<engine::ParticleSystem>();
  bump.AddComponent<FeedbackSequence>();

  static const MeshPtr badgeMesh = Box({0.5f, 0.5f, 0.1f}, kBadgeColour);
  engine::GameObject& badge = Child(scene, body.transform(), "bestValuePrefab", kBadgeAt);
  badge.AddComponent<engine::MeshRenderer>(badgeMesh);
  badge.SetActive(false);
  player.bestValuePrefab = &badge;
}

// The opponent keeps to its half of the fight arena, as the player does there.
constexpr float kOpponentSwipeClamp = 0.8f;

// One runner for both templates, built in the same order either way. The opponent has no
// pet, clean-up volume or finish camera: its own volume would clear the player's half behind
// it, and its camera would cut in when its run ends.
engine::GameObject& BuildRunner(engine::Scene& scene, const char* name, bool opponent) {
  engine::GameObject& root = scene.CreateObject(name);
  root.SetTag("Player");
  auto& player = root.AddComponent<PlayerController>();
  player.isFakePlayer = opponent;  // before it wakes: only the real player becomes Instance
  auto& movement = root.AddComponent<PlayerMovementController>();
  auto& rigidbody = root.AddComponent<engine::Rigidbody>();
  rigidbody.useGravity = false;  // the track is flat; jumps and drops are tweens
  // The opponent's steering state needs one too; it ignores the fingers.
  root.AddComponent<TouchInput>();

  movement.moveType = PlayerMovementController::MoveTypes::Swipe;
  movement.speed = kPlayerSpeed;
  movement.sensivity = kSwipeSensitivity;
  movement.swipeClamp = opponent ? kOpponentSwipeClamp : kSwipeClamp;
  movement.rb = &rigidbody;
  player.player = &movement;
  player.fireRate = kBaseFireRate;
  player.range = kBaseRange;
  player.projectilePrefab = kProjectileTemplateName;
  player.trailPreviewPrefab = kTrailPreviewTemplateName;
  player.moneyCollectPrefab = kMoneyCollectTemplateName;
  player.moneyPrefab = kBonusCoinTemplateName;
  player.moneyBonusPrefab = kMoneyBonusTemplateName;
  player.bonusConvertMoneyPrefab = kBonusConvertMoneyTemplateName;

  BuildBody(scene, root, player, movement);

  // The pet follows the body in world space; under the root, not the body, so that steering
  // does not drag it along but it slides after the body.
  if (!opponent)
    if (engine::GameObject* pet = scene.Instantiate(kPetTemplateName, &root.transform()))
      if (auto* controller = pet->GetComponent<PetController>())
        controller->targetObject = root.transform().GetChild(0);

  engine::GameObject& stack = Child(scene, root.transform(), "stack", kStackAt);
  auto& numberStack = stack.AddComponent<NumberStackController>();
  numberStack.followTarget = root.transform().GetChild(0);
  player.stack = &numberStack;

  if (!opponent) {
    // Its own kinematic body keeps its contacts away from the player's.
    engine::GameObject& cleanUp = Child(scene, root.transform(), "garbageCollector", kCleanUpAt);
    auto& volume = cleanUp.AddComponent<engine::BoxCollider>(kCleanUpSize);
    volume.SetTrigger(true);
    auto& cleanUpBody = cleanUp.AddComponent<engine::Rigidbody>();
    cleanUpBody.isKinematic = true;
    cleanUpBody.useGravity = false;
    // Only what the run has passed: the track, the finish runway and its floor stay.
    cleanUp.AddComponent<Kavrin::Core::GarbageCollector>().removeTags = {kCleanUpTags.begin(), kCleanUpTags.end()};
    player.garbageCollector = &cleanUp;

    engine::GameObject& finishCamera = Child(scene, root.transform(), "finishCamera", kFinishCameraAt);
    finishCamera.transform().SetLocalEulerAngles(kFinishCameraAngles);
    finishCamera.AddComponent<engine::Camera>();
    finishCamera.SetActive(false);
    player.finishCamera = &finishCamera;
  }

  engine::GameObject& feedback = Child(scene, root.transform(), "feedbackPlayer");
  player.feedbackPlayer = &feedback.AddComponent<FeedbackSequence>();
  return root;
}

engine::GameObject& BuildPlayer(engine::Scene& scene) { return BuildRunner(scene, kPlayerTemplateName, false); }

engine::GameObject& BuildFakePlayer(engine::Scene& scene) {
  engine::GameObject& root = BuildRunner(scene, kFakePlayerTemplateName, true);
  auto& player = *root.GetComponent<PlayerController>();
  player.characterSet = kOpponentCharacterSet;
  player.characterSetIfTaken = kOpponentCharacterSetIfTaken;
  engine::Transform& body = *root.transform().GetChild(0);
  // The flag and name ride over the number and sway with its steering.
  scene.Instantiate(kFakePlayerNamePlateTemplateName, &body);
  // Drawn as the player is: smoothed between physics steps, a soft shadow under the body.
  root.AddComponent<engine::InterpolatedPose>();
  body.gameObject().AddComponent<engine::BlobShadow>().radius = kRunnerShadowRadius;
  return root;
}

// --- pooled things ---

engine::GameObject& BuildProjectile(engine::Scene& scene) {
  static const MeshPtr mesh = Box({0.16f, 0.22f, 0.08f}, kShotColour);
  engine::GameObject& root = scene.CreateObject(kProjectileTemplateName);
  root.SetTag("Projectile");
  auto& collider = root.AddComponent<engine::SphereCollider>(kShotRadius);
  collider.SetTrigger(true);
  auto& rigidbody = root.AddComponent<engine::Rigidbody>();
  rigidbody.useGravity = false;
  auto& projectile = root.AddComponent<ProjectileController>();
  projectile._rb = &rigidbody;
  projectile.bulletSpeed = kBulletSpeed;
  engine::GameObject& label = Child(scene, root.transform(), "text", {0.f, 0.f, 0.f});
  projectile.text = &label.AddComponent<engine::TextMesh>("+1", kShotLabelSize, kShotLabelSeconds);
  label.AddComponent<engine::MeshRenderer>(mesh);
  return root;
}

engine::GameObject& BuildFloatingText(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateObject(kFloatingTextTemplateName);
  root.AddComponent<engine::TextMesh>("", kFloatingTextSize);
  root.AddComponent<IncTextHandler>();
  return root;
}

engine::GameObject& BuildPetModel(engine::Scene& scene, int index) {
  engine::GameObject& root = scene.CreateObject(PetModelName(index));
  auto& petBody = root.AddComponent<PetBody>();
  root.AddComponent<Animator>();
  engine::GameObject& model = Child(scene, root.transform(), "model", kPetBodyOffset);
  model.AddComponent<engine::MeshRenderer>(PetMesh(index));
  engine::GameObject& feet = Child(scene, root.transform(), "foot", kPetFeetOffset);
  const glm::vec3 leftFoot = kPetRightFootOffset * glm::vec3(-1.f, 1.f, 1.f);
  Child(scene, feet.transform(), "left", leftFoot).AddComponent<engine::MeshRenderer>(PetFootMesh());
  Child(scene, feet.transform(), "right", kPetRightFootOffset).AddComponent<engine::MeshRenderer>(PetFootMesh());
  petBody.foot = &feet;
  return root;
}

engine::GameObject& BuildPet(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateObject(kPetTemplateName);
  auto& pet = root.AddComponent<PetController>();
  pet.projectilePrefab = kProjectileTemplateName;
  pet.fireRate = kPetFireRate;
  for (int i = 0; i < kPetCount; ++i) {
    engine::GameObject* model = scene.Instantiate(PetModelName(i), &root.transform());
    if (model == nullptr) continue;
    model->SetActive(false);  // SetPet shows the chosen one
    pet.allPets.push_back(model);
  }
  return root;
}

engine::GameObject& BuildTrailPreview(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateObject(kTrailPreviewTemplateName);
  root.AddComponent<engine::TrailRenderer>();
  return root;
}

}  // namespace

void RegisterPlayerTemplates(engine::Scene& scene) {
  RegisterLevelEndTemplates(scene);  // the money effects the player names
  for (int i = 0; i < kPetCount; ++i)
    scene.RegisterTemplate(PetModelName(i),
                           [i](engine::Scene& s) -> engine::GameObject& { return BuildPetModel(s, i); });
  scene.RegisterTemplate(kPetTemplateName, BuildPet);
  scene.RegisterTemplate(kProjectileTemplateName, BuildProjectile);
  scene.RegisterTemplate(kFloatingTextTemplateName, BuildFloatingText);
  scene.RegisterTemplate(kTrailPreviewTemplateName, BuildTrailPreview);
  scene.RegisterTemplate(kPlayerTemplateName, BuildPlayer);
  scene.RegisterTemplate(kFakePlayerTemplateName, BuildFakePlayer);
}

engine::GameObject* FindPlayerBody(const engine::Scene& scene) {
  for (const PlayerController* player : scene.FindObjectsOfType<PlayerController>(true))
    if (!player->isFakePlayer && player->transform().childCount() > 0)
      return &player->transform().GetChild(0)->gameObject();
  return nullptr;
}

}  // namespace art
