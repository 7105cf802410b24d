// The gameplay scene builder.
#include "art/game_scene.h"

#include "ads_analytics/ads_controller.h"
#include "ads_analytics/controller_analytics.h"
#include "ads_analytics/sdk.h"
#include "art/enemy_extra_templates.h"
#include "art/finish_templates.h"
#include "art/gate_art.h"
#include "art/gate_templates.h"
#include "art/level_templates.h"
#include "art/number_templates.h"
#include "art/player_templates.h"
#include "art/prop_templates.h"
#include "art/shop_icons.h"
#include "art/skins.h"
#include "art/special_level_templates.h"
#include "art/track_art.h"
#include "art/track_edge_templates.h"
#include "art/ui_screens.h"
#include "core/game_data.h"
#include "core/services/camera_noise.h"
#include "core/services/debug_commands.h"
#include "core/services/debugger.h"
#include "core/services/device_quality_setter.h"
#include "core/services/haptic_manager.h"
#include "core/services/sfx_manager.h"

#include "engine/render/camera_rig.h"
#include "engine/render/interpolation.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"

#include <string>

namespace art {
namespace {

// Behind and above the runner, looking down the track: on a portrait screen the runner sits
// in the lower third with about 15 units of track ahead in view.
constexpr glm::vec3 kCameraPosition{0.f, 6.f, -8.f};
constexpr glm::vec3 kCameraAngles{25.f, 0.f, 0.f};
constexpr glm::vec3 kFollowOffset{0.f, 6.5f, -6.5f};
constexpr glm::vec3 kFollowLookAhead{0.f, 0.f, 4.5f};
// Steering slides the view after the runner; forward it stays close so speed reads.
constexpr glm::vec3 kFollowDamping{0.25f, 0.3f, 0.05f};
constexpr int kFollowPriority = 10;
// A fight level pulls back for the whole arena, and looks from the player's half towards the
// arena's middle, so the opponent's half is in view too; the finish camera wins over both.
constexpr glm::vec3 kFightOffset{kFightHalfCentreX, 10.f, -11.f};
constexpr glm::vec3 kFightLookAhead{kFightHalfCentreX, 0.f, 8.f};
constexpr int kFightPriority = 15;
constexpr int kFinishPriority = 20;
constexpr float kPlayerShadowRadius = 0.55f;
// The track fades into the sky well before the far plane, so pieces never pop in.
constexpr float kFogStart = 30.f;
constexpr float kFogEnd = 70.f;
constexpr const char* kPlayerTemplate = "Player";
// One of the level templates: present means they were registered on an earlier load.
constexpr const char* kRegisteredMarker = "ChestKey";

// Templates live in the scene and outlast reloads, so they are registered on the first load.
void RegisterTemplates(engine::Scene& scene) {
  if (scene.HasTemplate(kRegisteredMarker)) return;
  RegisterGateMaterials();
  RegisterTrailMaterials();
  RegisterShopIcons();
  RegisterLevelTemplates(scene);
  RegisterPlayerTemplates(scene);
  RegisterNumberTemplates(scene);
  RegisterEnemyExtraTemplates(scene);
  RegisterGateTemplates(scene);
  RegisterFinishTemplates(scene);
  RegisterPropTemplates(scene);
  RegisterTrackEdgeTemplates(scene);
  RegisterSpecialLevelTemplates(scene);
}

// What the collectables and the show room pick by item id: trail n and skin n (n >= 1, item 0 is
// the default) use element n - 1; pet n uses element n.
void FillShopLooks(Kavrin::Core::GameData& data) {
  data.trailTextures.clear();
  for (int i = 1; i < kTrailCount; ++i) data.trailTextures.emplace_back(Trail(i).texture);
  data.spraySkinMaterials.clear();
  for (int i = 1; i < kSkinCount; ++i) data.spraySkinMaterials.push_back(SkinMaterialPrefix(i) + "Digit0");
  data.allPets.clear();
  for (int i = 0; i < kPetCount; ++i) data.allPets.push_back(kPetModelTemplatePrefix + std::to_string(i));
}

template <class T>
T& Service(engine::Scene& scene, const char* name) {
  return scene.CreateObject(name).AddComponent<T>();
}

// The virtual cameras the rig on the main camera chooses from: following the runner, the
// fight level's wide view (UIManager's fightCam) and the finish view (the player's
// finishCamera), each winning while its object is active.
void WireCameras(engine::Scene& scene, engine::GameObject* player) {
  engine::GameObject* body = player != nullptr && player->transform().childCount() > 0
                                 ? &player->transform().GetChild(0)->gameObject()
                                 : player;
  if (player != nullptr) {
    player->AddComponent<engine::InterpolatedPose>();
    if (body != nullptr) body->AddComponent<engine::BlobShadow>().radius = kPlayerShadowRadius;
  }
  if (engine::GameObject* main = scene.Find("Main Camera"))
    if (auto* view = main->GetComponent<engine::Camera>()) {
      view->fogStart = kFogStart;
      view->fogEnd = kFogEnd;
    }
  engine::GameObject& followObject = scene.CreateObject("followCamera");
  followObject.transform().SetLocalPosition(kCameraPosition);
  followObject.transform().SetLocalEulerAngles(kCameraAngles);
  auto& follow = followObject.AddComponent<engine::VirtualCamera>();
  follow.priority = kFollowPriority;
  follow.follow = body;
  follow.followOffset = kFollowOffset;
  follow.lookAt = body;
  follow.lookAtOffset = kFollowLookAhead;
  follow.positionDamping = kFollowDamping;

  if (engine::GameObject* fight = scene.FindIncludingInactive("fightCam")) {
    auto& v = fight->AddComponent<engine::VirtualCamera>();
    v.priority = kFightPriority;
    v.follow = body;
    v.followOffset = kFightOffset;
    v.lookAt = body;
    v.lookAtOffset = kFightLookAhead;
    v.positionDamping = kFollowDamping;
  }
  if (engine::GameObject* finish = scene.FindIncludingInactive("finishCamera"))
    finish->AddComponent<engine::VirtualCamera>().priority = kFinishPriority;
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const GameSceneAssets& assets) {
  namespace Core = Kavrin::Core;
  RegisterTemplates(scene);

  // Run-long.
  Service<Core::AdsController>(scene, "AdsController");
  Service<Core::ControllerAnalytics>(scene, "ControllerAnalytics");

  // Services.
  Core::GameData& data = Service<Core::GameData>(scene, "GameData");
  data.allCharacterSets = MakeAllCharacterSets();
  data.CharacterData = data.allCharacterSets.front();
  data.EnemyData = MakeEnemyCharacterData();
  FillShopLooks(data);
  Service<Core::SFXManager>(scene, "SFXManager").SoundList = assets.sounds;
  Service<Core::HapticManager>(scene, "HapticManager");
  Service<Core::SDK>(scene, "SDK");
  engine::GameObject& debugger = scene.CreateObject("Debugger");
  debugger.AddComponent<Core::Debugger>();
  debugger.AddComponent<Core::DebugCommands>();
  Service<Core::DeviceQualitySetter>(scene, "DeviceQualitySetter");

  engine::GameObject& camera = scene.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>().clearColour = SkyColour();
  auto& noise = camera.AddComponent<Core::CameraNoise>();
  camera.transform().SetLocalPosition(kCameraPosition);
  camera.transform().SetLocalEulerAngles(kCameraAngles);
  camera.AddComponent<engine::CameraRig>().noiseGain = [shake = engine::Ref<Core::CameraNoise>(&noise)] {
    const Core::CameraNoise* n = shake.get();
    return n != nullptr ? glm::vec2(n->amplitudeGain, n->frequencyGain) : glm::vec2(0.f);
  };

  BuildLevelManager(scene);
  BuildTrackArt(scene);  // after the level manager: the road runs to the level's finish
  engine::GameObject* player = scene.Instantiate(kPlayerTemplate);
  BuildUIScreens(scene);
  WireCameras(scene, player);
}

}  // namespace art
