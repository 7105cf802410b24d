// Prop templates: the object trees, wearing the models of art/model_meshes.h. The dead zone's
// warning strip picks the side that faces the track when the scene starts.
#include "art/prop_templates.h"

#include "art/flag_textures.h"
#include "art/model_meshes.h"
#include "art/template_parts.h"

#include "level_objects/props/deadzone.h"
#include "level_objects/props/fake_player_name_handler.h"
#include "level_objects/props/ground_control.h"
#include "level_objects/props/in_game_jumper.h"
#include "level_objects/props/jumper_platform.h"
#include "level_objects/props/pipe_controller.h"
#include "level_objects/props/velocity_changer.h"
#include "player/animator.h"
#include "player/player_controller.h"

#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/world/world.h"

#include <string>

namespace art {
namespace {

using Kavrin::Scripts::Main::Animator;

constexpr float kLane = 1.5f;  // a prop covers one of the track's two lanes
// Pipe: an entrance just tall enough for the number, the tube over the path.
const glm::vec3 kPipeEntranceSize{1.2f, 1.4f, 0.3f};
const glm::vec3 kPipeEntranceCentre{0.f, 0.7f, 0.f};
// Pads: flat, lane-wide, shallow enough that only the runner's feet meet them.
const glm::vec3 kPadSize{1.2f, 0.15f, 1.2f};
const glm::vec3 kTrampolineSize{1.2f, 0.3f, 1.2f};  // its mat at the height of a spring pad's plate
const glm::vec3 kPadTrigger{1.2f, 0.6f, 1.2f};
const glm::vec3 kPadTriggerCentre{0.f, 0.3f, 0.f};
const glm::vec3 kLandingSize{kLane, 0.1f, 2.f};
// Velocity changer: a strip that slides a lane's width in 1.5 s.
const glm::vec3 kStripSize{1.2f, 0.08f, 1.f};
constexpr float kSliderSpeed = 1.f;
constexpr float kSliderSeconds = 1.5f;
// Dead zone: wide and deep under the track, so a fall anywhere meets it.
const glm::vec3 kDeadzoneSize{20.f, 1.f, 40.f};
const glm::vec3 kDeadzoneCentre{0.f, -3.f, 0.f};
// Pit: a hole across one lane, a dead zone at the road. Its volume is the middle of the hole:
// a number drops in once more than half of it is over the hole (its hit box is 0.8 wide), so one
// in the other half of the track runs on even while its pickup spin widens the box. Long
// enough to see from afar, crossed in a second.
constexpr float kPitWidth = 1.5f;
constexpr float kPitLength = 3.f;
const glm::vec3 kPitVolume{0.6f, 0.8f, 2.6f};
const glm::vec3 kPitVolumeCentre{0.f, 0.4f, 0.f};
constexpr float kPitFallDepth = 3.f;  // the number drops out of sight
constexpr float kPitFallSeconds = 0.6f;
// Its warning: a striped band on the grass along the volume's edge nearest the road.
constexpr float kWarningWidth = 0.6f;
constexpr float kWarningY = -0.245f;  // on the grass, which lies under the road's top
// Name plate: above the opponent's number.
// The flag over the number, the name over the flag, both centred: they read at a glance at the
// fight camera's distance without hiding the road ahead.
const glm::vec3 kPlateAt{0.f, 1.75f, 0.f};
const glm::vec3 kFlagSize{0.48f, 0.32f, 0.02f};
const glm::vec3 kFlagAt{0.f, 0.f, 0.f};
const glm::vec3 kNameAt{0.f, 0.42f, 0.f};
constexpr float kNameSize = 0.04f;

const glm::vec4 kGroundColour{0.55f, 0.58f, 0.66f, 1.f};

engine::GameObject& Mesh(engine::Scene& scene, engine::Transform& parent, std::string name, const MeshPtr& mesh,
                         glm::vec3 at = {}) {
  engine::GameObject& object = Child(scene, parent, std::move(name), at);
  object.AddComponent<engine::MeshRenderer>(mesh);
  return object;
}

// Lays its strip along the volume's edge on the track's side: the volume reaches half its
// width either way, and the level puts one past each edge of the road.
class DeadzoneWarning : public engine::Component {
 public:
  engine::Transform* strip = nullptr;

  void Start() override {
    if (strip == nullptr) return;
    const float towardTrack = transform().position().x > 0.f ? -1.f : 1.f;
    strip->SetLocalPosition({towardTrack * (kDeadzoneSize.x - kWarningWidth) * 0.5f, kWarningY, 0.f});
  }
};

// The number that runs into a pit drops into it; the dead zone beside this component ends the run.
class PitFall : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override {
    if (!other.gameObject().CompareTag("Player")) return;
    auto* runner = other.gameObject().GetComponentInParent<Kavrin::Scripts::Main::PlayerController>();
    if (runner == nullptr) return;
    world()
        .tweens.MoveY(runner->transform(), runner->roadHeight() - kPitFallDepth, kPitFallSeconds)
        .SetEase(engine::Ease::InQuad);
  }
};

engine::GameObject& BuildPipe(engine::Scene& scene) {
  static const MeshPtr tube = PipeMesh({std::begin(kPipePath), std::end(kPipePath)});
  engine::GameObject& root = scene.CreateObject(kPipeTemplateName);
  auto& pipe = root.AddComponent<Kavrin::PipeController>();
  pipe.pipeAnim = &root.AddComponent<Animator>();
  engine::GameObject& entrance = Child(scene, root.transform(), "entrance");
  entrance.SetTag("Pipe");
  Trigger(entrance, kPipeEntranceSize, kPipeEntranceCentre);
  Mesh(scene, root.transform(), "tube", tube);
  int i = 0;
  for (const glm::vec3& point : kPipePath) {
    engine::GameObject& pathPoint = Child(scene, root.transform(), "pathPoint" + std::to_string(i++), point);
    pipe.pipeFollowPath.push_back(&pathPoint.transform());
  }
  return root;
}

// A pad of either kind: the tagged trigger on the root, its mesh and animator.
template <class Pad>
Pad& BuildPad(engine::Scene& scene, engine::GameObject& root, const char* tag, const MeshPtr& mesh, glm::vec3 at) {
  root.SetTag(tag);
  Trigger(root, kPadTrigger, kPadTriggerCentre);
  Mesh(scene, root.transform(), "pad", mesh, at).AddComponent<Animator>();
  return root.AddComponent<Pad>();
}

engine::GameObject& BuildInGameJumper(engine::Scene& scene) {
  static const MeshPtr spring = SpringPadMesh(kPadSize);
  engine::GameObject& root = scene.CreateObject(kInGameJumperTemplateName);
  BuildPad<Kavrin::InGameJumper>(scene, root, "InGameJumper", spring, glm::vec3(0.f)).jumpPower = kInGameJumperPower;
  return root;
}

engine::GameObject& BuildJumperPlatform(engine::Scene& scene) {
  static const MeshPtr trampoline = TrampolineMesh(kTrampolineSize);
  static const MeshPtr landing = LandingMatMesh(kLandingSize);
  engine::GameObject& root = scene.CreateObject(kJumperPlatformTemplateName);
  auto& pad =
      BuildPad<Kavrin::JumperPlatform>(scene, root, "JumperPlatform", trampoline, {0.f, kTrampolineSize.y * 0.5f, 0.f});
  pad.jumpPower = kJumperPlatformPower;
  pad.targetPlatform = &Mesh(scene, root.transform(), "targetPlatform", landing, kJumperPlatformTarget).transform();
  return root;
}

engine::GameObject& BuildVelocityChanger(engine::Scene& scene) {
  static const MeshPtr mesh = SpeedStripMesh(kStripSize);
  engine::GameObject& root = scene.CreateObject(kVelocityChangerTemplateName);
  Mesh(scene, root.transform(), "strip", mesh);
  auto& mover = root.AddComponent<Kavrin::VelocityChanger>();
  mover.targetDir = {1.f, 0.f, 0.f};
  mover.speed = kSliderSpeed;
  mover.changeTime = kSliderSeconds;
  return root;
}

engine::GameObject& BuildDeadzone(engine::Scene& scene) {
  static const MeshPtr warning = WarningStripMesh(kWarningWidth, kDeadzoneSize.z);
  engine::GameObject& root = scene.CreateObject(kDeadzoneTemplateName);
  Trigger(root, kDeadzoneSize, kDeadzoneCentre);
  root.AddComponent<Kavrin::Deadzone>();
  root.AddComponent<DeadzoneWarning>().strip = &Mesh(scene, root.transform(), "warningStrip", warning).transform();
  return root;
}

engine::GameObject& BuildPit(engine::Scene& scene) {
  static const MeshPtr hole = PitMesh(kPitWidth, kPitLength);
  engine::GameObject& root = scene.CreateObject(kPitTemplateName);
  Trigger(root, kPitVolume, kPitVolumeCentre);
  root.AddComponent<Kavrin::Deadzone>();
  root.AddComponent<PitFall>();
  Mesh(scene, root.transform(), "hole", hole);
  return root;
}

engine::GameObject& BuildGround(engine::Scene& scene) {
  static const MeshPtr mesh = Box(glm::vec3(1.f), kGroundColour);
  engine::GameObject& root = scene.CreateObject(kGroundTemplateName);
  root.AddComponent<engine::MeshRenderer>(mesh).material().mainTexture = "Ground";
  root.AddComponent<Kavrin::GroundControl>();
  return root;
}

engine::GameObject& BuildKeyCollectEffect(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateObject(kKeyCollectEffectTemplateName);
  root.AddComponent<engine::ParticleSystem>().Play();
  return root;
}

engine::GameObject& BuildFakePlayerNamePlate(engine::Scene& scene) {
  RegisterFlagTextures();  // the plate's flag names one of them
  static const MeshPtr flag = FlagCardMesh({kFlagSize.x, kFlagSize.y});
  engine::GameObject& root = scene.CreateObject(kFakePlayerNamePlateTemplateName);
  root.transform().SetLocalPosition(kPlateAt);
  Mesh(scene, root.transform(), "myFlag", flag, kFlagAt);
  Child(scene, root.transform(), "myName", kNameAt).AddComponent<engine::TextMesh>("", kNameSize);
  root.AddComponent<Kavrin::FakePlayerNameHandler>();  // last: it binds its displays on waking
  return root;
}

}  // namespace

void RegisterPropTemplates(engine::Scene& scene) {
  scene.RegisterTemplate(kPipeTemplateName, BuildPipe);
  scene.RegisterTemplate(kInGameJumperTemplateName, BuildInGameJumper);
  scene.RegisterTemplate(kJumperPlatformTemplateName, BuildJumperPlatform);
  scene.RegisterTemplate(kVelocityChangerTemplateName, BuildVelocityChanger);
  scene.RegisterTemplate(kDeadzoneTemplateName, BuildDeadzone);
  scene.RegisterTemplate(kPitTemplateName, BuildPit);
  scene.RegisterTemplate(kGroundTemplateName, BuildGround);
  scene.RegisterTemplate(kFakePlayerNamePlateTemplateName, BuildFakePlayerNamePlate);
  scene.RegisterTemplate(kKeyCollectEffectTemplateName, BuildKeyCollectEffect);
}

}  // namespace art
