// The offer show rooms' stages, their numbers and their cameras.
#include "art/offer_showroom.h"

#include "art/number_templates.h"
#include "art/player_templates.h"
#include "art/skins.h"

#include "economy/offer_number_controller.h"
#include "economy/offer_system.h"
#include "economy/shop_offer_system.h"
#include "level_objects/enemies/enemy_number_controller.h"

#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/presentation.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"

#include <glm/glm.hpp>

#include <string>

namespace art {
namespace {

using engine::GameObject;
using Kavrin::Core::ItemTypes;
using Kavrin::Scripts::Main::EnemyNumberController;

// Far to the side: beyond the track camera's far plane, and its fog.
constexpr glm::vec3 kPackStage{400.f, 0.f, 0.f};
constexpr glm::vec3 kShopStage{400.f, 0.f, 40.f};
// The pack stage, in its own space: the start-count number left, the bullet-count pair right,
// the multishot pair below.
constexpr glm::vec3 kStartCountAt{-2.5f, 0.f, 0.f};
constexpr glm::vec3 kBulletCountAt{0.1f, 0.f, 0.f};
constexpr float kBulletTargetAhead = 2.5f;  // along the shooter's forward (+x here)
constexpr glm::vec3 kMultiShotAt{0.f, -20.f, 0.f};
constexpr glm::vec3 kMultiShotTargetAbove{0.f, 1.1f, 0.f};
// Cameras look along +z, from in front of the numbers, a little above them.
constexpr float kCameraBack = -6.2f;
constexpr float kCameraUp = 1.4f;
constexpr float kCameraPitch = 8.f;
constexpr glm::vec3 kDoublePlace{0.1f, kCameraUp, kCameraBack};
constexpr glm::vec3 kLeftPlace{-2.5f, 0.55f, kCameraBack + 2.4f};
constexpr glm::vec3 kRightPlace{1.4f, 0.8f, kCameraBack + 1.6f};
constexpr glm::vec3 kMultiShotPlace{0.f, 0.9f, -5.6f};
constexpr float kShowroomFarPlane = 16.f;
// The offers' effects: a view over the whole screen of emitters above its top corners.
constexpr glm::vec3 kEffectStage{-400.f, 0.f, 0.f};
constexpr float kEffectDistance = 8.f;
constexpr float kEffectHeight = 4.2f;
constexpr float kEffectSide = 1.8f;
// The pet faces the camera, which looks along +z.
constexpr float kFacingCamera = 180.f;

engine::Camera& ShowroomCamera(engine::Scene& scene, const char* name, engine::Transform& parent, engine::UIRect* rect,
                               int depth) {
  GameObject& object = scene.CreateObject(name, &parent);
  auto& camera = object.AddComponent<engine::Camera>();
  camera.overInterface = true;
  camera.depth = depth;
  camera.fog = false;
  camera.farPlane = kShowroomFarPlane;
  camera.fieldOfViewDegrees = 40.f;
  if (rect != nullptr) object.AddComponent<engine::ViewportFromRect>(rect);
  object.transform().SetLocalEulerAngles({kCameraPitch, 0.f, 0.f});
  return camera;
}

GameObject& Placement(engine::Scene& scene, const char* name, engine::Transform& parent, glm::vec3 at) {
  GameObject& place = scene.CreateObject(name, &parent);
  place.transform().SetLocalPosition(at);
  place.transform().SetLocalEulerAngles({kCameraPitch, 0.f, 0.f});
  return place;
}

engine::ParticleSystem& ChangeParticle(engine::Scene& scene, engine::Transform& parent) {
  GameObject& object = scene.CreateObject("changeParticle", &parent);
  auto& particle = object.AddComponent<engine::ParticleSystem>();
  particle.main = engine::ParticlePresetSettings(engine::ParticlePreset::PickUp);
  particle.main.burstCount = 24;
  return particle;
}

// A number of the show room, drawn like an offer number, turned to face the camera.
OfferNumberController& OfferNumber(engine::Scene& scene, const char* name, engine::Transform& parent, glm::vec3 at,
                                   ItemTypes type) {
  GameObject& object = scene.CreateObject(name, &parent);
  object.transform().SetLocalPosition(at);
  auto& number = object.AddComponent<OfferNumberController>();
  number.itemType = type;
  number.projectile = kProjectileTemplateName;
  GameObject& digits = scene.CreateObject("digitsParent", &object.transform());
  BuildDigitRow(scene, digits.transform(), kEnemyDigitSlots, number);
  number.digitsParent = &digits.transform();
  number.changeParticle = &ChangeParticle(scene, parent);
  return number;
}

// The target the shots land on: an ordinary standing enemy number, kept out of the level's
// rules (no repeat-pass shift).
EnemyNumberController* Target(engine::Scene& scene, engine::Transform& parent, glm::vec3 at) {
  GameObject* root = scene.Instantiate("EnemyNumber", &parent);
  if (root == nullptr) return nullptr;
  root->SetName("enc");
  root->transform().SetLocalPosition(at);
  auto* enemy = root->GetComponentInChildren<EnemyNumberController>(true);  // its set-up starts hidden
  if (enemy == nullptr) return nullptr;
  enemy->isOfferNumber = true;
  enemy->Data.myValue = 0;
  return enemy;
}

GameObject& SetUp(engine::Scene& scene, const char* name, engine::Transform& parent, glm::vec3 at) {
  GameObject& object = scene.CreateObject(name, &parent);
  object.transform().SetLocalPosition(at);
  object.SetActive(false);
  return object;
}

}  // namespace

void BuildOfferEffects(engine::Scene& scene, engine::GameObject& effectCam) {
  effectCam.transform().SetLocalPosition(kEffectStage);
  engine::Camera& camera = effectCam.AddComponent<engine::Camera>();
  camera.overInterface = true;
  camera.depth = -1;  // under the show rooms
  camera.fog = false;
  camera.farPlane = kShowroomFarPlane;
  const struct {
    const char* name;
    engine::ParticlePreset preset;
    float rate;
  } effects[] = {{"megaPackEffect", engine::ParticlePreset::Confetti, 9.f},
                 {"singlePackEffect", engine::ParticlePreset::Club, 10.f}};
  for (const auto& effect : effects) {
    GameObject& holder = scene.CreateObject(effect.name, &effectCam.transform());
    // From both top corners of the screen, over the card.
    for (float side : {-1.f, 1.f}) {
      GameObject& emitter =
          scene.CreateObject(std::string(effect.name) + (side < 0.f ? "Left" : "Right"), &holder.transform());
      emitter.transform().SetLocalPosition({side * kEffectSide, kEffectHeight, kEffectDistance});
      auto& particles = emitter.AddComponent<engine::ParticleSystem>();
      particles.main = engine::ParticlePresetSettings(effect.preset);
      particles.main.emitRate = effect.rate;
      particles.Play();
    }
    holder.SetActive(false);
  }
  // The level-end popup shows it after a fail too: it stays plain (the win has its confetti).
  scene.CreateObject("popUpEffect", &effectCam.transform()).SetActive(false);
  effectCam.SetActive(false);
}

OfferSystem& BuildOfferShowroom(engine::Scene& scene, const ShowroomRects& rects) {
  GameObject& stage = scene.CreateObject("OfferSystem");
  stage.transform().SetLocalPosition(kPackStage);
  auto& offers = stage.AddComponent<OfferSystem>();

  GameObject& startCount = SetUp(scene, "startCountSystem", stage.transform(), kStartCountAt);
  offers.startCountSystem = &startCount;
  offers.startCountController =
      &OfferNumber(scene, "startCountController", startCount.transform(), glm::vec3(0.f), ItemTypes::StartCount);

  GameObject& bulletCount = SetUp(scene, "bulletCountSystem", stage.transform(), kBulletCountAt);
  offers.bulletCountSystem = &bulletCount;
  OfferNumberController& shooter =
      OfferNumber(scene, "bulletCountController", bulletCount.transform(), glm::vec3(0.f), ItemTypes::BulletCount);
  shooter.animationEnabled = false;
  // It shoots to the right, across the camera's view, at its target.
  shooter.transform().SetLocalEulerAngles({0.f, 90.f, 0.f});
  shooter.digitsParent->SetLocalEulerAngles({0.f, -90.f, 0.f});  // still read from the camera
  shooter.enc = Target(scene, bulletCount.transform(), glm::vec3(kBulletTargetAhead, 0.f, 0.f));
  offers.bulletCountController = &shooter;

  GameObject& multiShot = SetUp(scene, "multiShotSystem", stage.transform(), kMultiShotAt);
  offers.multiShotSystem = &multiShot;
  OfferNumberController& fan =
      OfferNumber(scene, "multiShotController", multiShot.transform(), glm::vec3(0.f), ItemTypes::MultiShot);
  fan.enc = Target(scene, multiShot.transform(), kMultiShotTargetAbove);
  offers.multiShotController = &fan;
  engine::Camera& fanCamera = ShowroomCamera(scene, "multiShotCam", multiShot.transform(), rects.multiShot, 1);
  fanCamera.transform().SetLocalPosition(kMultiShotPlace);

  engine::Camera& camera = ShowroomCamera(scene, "offerCam", stage.transform(), rects.pack, 0);
  camera.gameObject().SetActive(false);
  offers.offerCam = &camera.gameObject();
  offers.offerCamDoublePackPos = &Placement(scene, "offerCamDoublePackPos", stage.transform(), kDoublePlace);
  offers.offerCamLeftPackPos = &Placement(scene, "offerCamLeftPackPos", stage.transform(), kLeftPlace);
  offers.offerCamRightPackPos = &Placement(scene, "offerCamRightPackPos", stage.transform(), kRightPlace);
  return offers;
}

ShopOfferSystem& BuildShopOfferShowroom(engine::Scene& scene, engine::UIRect* rect) {
  GameObject& stage = scene.CreateObject("ShopOfferSystem");
  stage.transform().SetLocalPosition(kShopStage);
  auto& showroom = stage.AddComponent<ShopOfferSystem>();

  engine::Camera& camera = ShowroomCamera(scene, "shopOfferCam", stage.transform(), rect, 2);
  camera.transform().SetLocalPosition({0.f, 0.9f, -3.2f});
  camera.gameObject().SetActive(false);
  showroom.shopOfferCam = &camera.gameObject();

  // A skin: a big 8 in the skin's digit material, turning slowly.
  static const Kavrin::Core::CharacterData glyphs = MakeCharacterData(0);
  GameObject& skin = scene.CreateObject("skinObject", &stage.transform());
  skin.transform().SetLocalPosition({0.f, 0.4f, 0.f});
  skin.transform().SetLocalScale(glm::vec3(1.6f));
  if (glyphs.digitMeshes.size() > 8) skin.AddComponent<engine::MeshRenderer>(glyphs.digitMeshes[8]);
  scene.world()
      .tweens.LocalRotate(skin, {0.f, 360.f, 0.f}, 4.f, engine::RotateMode::FastBeyond360)
      .SetLoops(-1)
      .SetEase(engine::Ease::Linear);
  skin.SetActive(false);
  showroom.skinObject = &skin;

  // A trail: its tip circles, so the ribbon shows its colours and texture.
  GameObject& trail = scene.CreateObject("trailObject", &stage.transform());
  trail.transform().SetLocalPosition({0.f, 0.45f, 0.6f});  // where the camera looks
  GameObject& tip = scene.CreateObject("trailTip", &trail.transform());
  tip.transform().SetLocalPosition({0.75f, 0.f, 0.f});
  auto& ribbon = tip.AddComponent<engine::TrailRenderer>();
  ribbon.time = 1.f;  // most of a turn
  ribbon.startWidth = 0.45f;
  ribbon.color = glm::vec4(1.f);
  scene.world()
      .tweens.LocalRotate(trail, {0.f, 0.f, 360.f}, 1.5f, engine::RotateMode::FastBeyond360)
      .SetLoops(-1)
      .SetEase(engine::Ease::Linear);
  trail.SetActive(false);
  showroom.trailObject = &trail;
  showroom.trailTR = &ribbon;

  // Pets: the show-room pet holds one model per pet, facing the camera, and shoots toward it.
  GameObject* pet = scene.Instantiate(kPetTemplateName, &stage.transform());
  if (pet != nullptr) {
    pet->transform().SetLocalEulerAngles({0.f, kFacingCamera, 0.f});
    if (auto* controller = pet->GetComponent<Kavrin::Scripts::Main::PetController>()) {
      controller->isShowroomPet = true;
      for (GameObject* model : controller->allPets) showroom.allPets.emplace_back(model);
      showroom.petController = controller;
    }
    pet->SetActive(false);
  }
  return showroom;
}

}  // namespace art
