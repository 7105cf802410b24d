// The gameplay scene builder.
#include "art/game_scene.h"

#include "ads_analytics/ads_controller.h"
#include "ads_analytics/controller_analytics.h"
#include "ads_analytics/sdk.h"
#include "art/finish_templates.h"
#include "art/gate_templates.h"
#include "art/level_templates.h"
#include "art/number_templates.h"
#include "art/player_templates.h"
#include "art/ui_screens.h"
#include "core/game_data.h"
#include "core/services/camera_noise.h"
#include "core/services/debug_commands.h"
#include "core/services/debugger.h"
#include "core/services/device_quality_setter.h"
#include "core/services/haptic_manager.h"
#include "core/services/sfx_manager.h"

#include "engine/render/mesh.h"
#include "engine/scene/scene.h"

namespace art {
namespace {

// Behind and above the runner, looking down the track.
constexpr glm::vec3 kCameraPosition{0.f, 6.f, -8.f};
constexpr glm::vec3 kCameraAngles{25.f, 0.f, 0.f};
const glm::vec4 kSky{0.55f, 0.78f, 1.f, 1.f};
constexpr const char* kPlayerTemplate = "Player";
// One of the level templates: present means they were registered on an earlier load.
constexpr const char* kRegisteredMarker = "ChestKey";

// Templates live in the scene and outlast reloads, so they are registered on the first load.
void RegisterTemplates(engine::Scene& scene) {
  if (scene.HasTemplate(kRegisteredMarker)) return;
  RegisterLevelTemplates(scene);
  RegisterPlayerTemplates(scene);
  RegisterNumberTemplates(scene);
  RegisterGateTemplates(scene);
  RegisterFinishTemplates(scene);
}

template <class T>
T& Service(engine::Scene& scene, const char* name) {
  return scene.CreateObject(name).AddComponent<T>();
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const GameSceneAssets& assets) {
  namespace Core = Kavrin::Core;
  RegisterTemplates(scene);

  // 1. Run-long.
  Service<Core::AdsController>(scene, "AdsController");
  Service<Core::ControllerAnalytics>(scene, "ControllerAnalytics");

  // 2. Services.
  Core::GameData& data = Service<Core::GameData>(scene, "GameData");
  data.CharacterData = MakePlaceholderCharacterData("Player");
  data.EnemyData = MakePlaceholderCharacterData("Enemy");
  data.allCharacterSets = {data.CharacterData};
  Service<Core::SFXManager>(scene, "SFXManager").SoundList = assets.sounds;
  Service<Core::HapticManager>(scene, "HapticManager");
  Service<Core::SDK>(scene, "SDK");
  engine::GameObject& debugger = scene.CreateObject("Debugger");
  debugger.AddComponent<Core::Debugger>();
  debugger.AddComponent<Core::DebugCommands>();
  Service<Core::DeviceQualitySetter>(scene, "DeviceQualitySetter");

  // 3.
  engine::GameObject& camera = scene.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>().clearColour = kSky;
  camera.AddComponent<Core::CameraNoise>();
  camera.transform().SetLocalPosition(kCameraPosition);
  camera.transform().SetLocalEulerAngles(kCameraAngles);

  // 4-6.
  BuildLevelManager(scene);
  scene.Instantiate(kPlayerTemplate);
  BuildUIScreens(scene);
}

}  // namespace art
