// Gate templates: gates with their panels and frames, steps, ground, the jumper gate's
// trampoline and posts (art/model_meshes.h, art/mesh_shapes.h), and money.
#include "art/gate_templates.h"

#include "art/finish_art.h"
#include "art/gate_art.h"
#include "art/mesh_shapes.h"
#include "art/model_meshes.h"
#include "art/template_parts.h"

#include "level_objects/gates/finish_gate_handler.h"
#include "level_objects/gates/gate_materials.h"
#include "level_objects/gates/multiplier_gate_controller.h"
#include "level_objects/gates/stairway_ground.h"
#include "level_objects/props/jumper_platform.h"
#include "player/mesh_materials.h"

#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/scene/scene.h"
#include "engine/world/world.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace art {
namespace {

using Kavrin::Scripts::Main::FinishGateHandler;
using Kavrin::Scripts::Main::MeshMaterials;
using Kavrin::Scripts::Main::MultiplierGateController;
using Kavrin::Scripts::Main::StairwayGround;
using PowerType = MultiplierGateController::PowerType;
// --- sizes ---
// The gate object stands at the height of the player's centre; the panel reaches from the
// road (local −0.5) to 1.8 above it.
constexpr float kGateHeight = 0.5f;
constexpr glm::vec3 kPanelPos{0.f, 0.4f, 0.f};
constexpr float kPanelHeight = 1.8f;
constexpr float kGateDepth = 0.2f;  // of its trigger
constexpr glm::vec3 kValueLabelPos{0.f, 0.62f, -0.05f};
constexpr glm::vec3 kTypeLabelPos{0.f, 1.06f, -0.05f};  // its sign just under the frame's top bar
// Both labels fit inside their one-lane panel, so two gates side by side never overlap: the
// amount reads large, the longest usual type word ("FIRERATE", 5.4 em) just fits the lane.
constexpr float kValueLabelSize = 0.06f;
constexpr float kValueLabelMaxWidth = 1.3f;  // "+100" and longer: the lane less a clear gap
constexpr float kTypeLabelSize = 0.026f;
// The type word is white on a dark sign across the lane: a caption this small has a hair-thin
// outline at phone size, and the pale panel and the white frame behind it left it unread.
constexpr glm::vec3 kTypePlateSize{1.44f, 0.3f, 0.03f};
constexpr glm::vec3 kTypePlateAt{0.f, 0.f, 0.03f};  // just behind the word
const glm::vec4 kTypePlateColour{0.1f, 0.12f, 0.24f, 1.f};
// Stair steps: 0.15 deep, and tall enough to reach from below the road to their tread.
constexpr glm::vec3 kStepSize{kLaneWidth, 0.3f, 0.15f};
// The stairway ground is a unit box scaled: its centre lies 1 below its top (height 2).
constexpr glm::vec3 kGroundScale{kLaneWidth, 2.f, 8.f};
// The eraser lies just past the gate and spans both lanes (and more), wherever the gate stands.
constexpr glm::vec3 kEraserPos{0.f, 0.5f, 0.6f};
constexpr glm::vec3 kEraserSize{2.f * kTrackWidth, 2.f, 0.4f};
constexpr glm::vec3 kTrampolinePos{0.f, 0.05f, 1.6f};
constexpr glm::vec3 kTrampolineSize{kLaneWidth, 0.2f, 1.6f};
// The trampoline throws the player 2 high onto the road 8 units past it. The landing lies on
// the root's centre line: the jump carries the player's root there, and the body keeps its lane.
constexpr float kTrampolineJumpPower = 2.f;
constexpr glm::vec3 kTrampolineLanding{0.f, 0.f, 9.6f};
constexpr glm::vec3 kRollFinisherSize{kLaneWidth, 2.f, 0.4f};
// Money: one bill, and the three stacks around a finish gate.
constexpr glm::vec3 kBillSize{0.45f, 0.1f, 0.25f};
constexpr glm::vec3 kBillTrigger{0.5f, 0.12f, 0.3f};
constexpr float kMoneyStackSpread = 0.9f;  // of the gate's width, left to right
constexpr float kMoneyStackAhead = 1.2f;

const glm::vec4 kStepColour{0.95f, 0.7f, 0.3f, 1.f};
const glm::vec4 kGroundColour{0.95f, 0.8f, 0.45f, 1.f};
const glm::vec4 kPostColour{1.f, 0.6f, 0.2f, 1.f};  // the trampoline's warm orange: this gate throws
const glm::vec4 kPostCapColour{1.f, 1.f, 1.f, 1.f};
const glm::vec4 kIconColour{1.f, 1.f, 1.f, 1.f};
const glm::vec4 kFinisherColour{1.f, 0.35f, 0.3f, 1.f};
const std::array<glm::vec4, 3> kConfettiColours{
    {{1.f, 0.3f, 0.5f, 1.f}, {0.3f, 0.8f, 1.f, 1.f}, {1.f, 0.9f, 0.2f, 1.f}}};

engine::TextMesh& Text(engine::Scene& scene, engine::Transform& parent, std::string name, glm::vec3 position,
                       float size) {
  return Child(scene, parent, std::move(name), position).AddComponent<engine::TextMesh>("", size);
}

engine::GameObject& Confetti(engine::Scene& scene, engine::Transform& parent, std::string name, float x) {
  static const MeshPtr mesh = [] {
    auto m = std::make_shared<engine::Mesh>();
    for (int i = 0; i < 9; ++i) {
      const float fx = static_cast<float>(i % 3) * 0.25f - 0.25f;
      const float fy = static_cast<float>(i / 3) * 0.3f;
      engine::AppendBox(*m, {fx, fy, 0.f}, glm::vec3(0.06f), kConfettiColours[static_cast<std::size_t>(i % 3)]);
    }
    return m;
  }();
  engine::GameObject& confetti = Child(scene, parent, std::move(name), {x, 1.8f, 0.f});
  confetti.AddComponent<engine::MeshRenderer>(mesh);
  confetti.AddComponent<engine::ParticleSystem>();
  confetti.SetActive(false);  // PlayParticle shows it
  return confetti;
}

// The gate object under `holder`, `width` wide, with its panel first and its labels and icons.
MultiplierGateController& BuildGate(engine::Scene& scene, engine::Transform& holder, PowerType type, float width) {
  engine::GameObject& object = Child(scene, holder, "gate", {0.f, kGateHeight, 0.f});
  object.SetTag("Multiplier");
  object.SetLayer(kGateLayer);
  Trigger(object, {width, kPanelHeight, kGateDepth}, kPanelPos);
  auto& gate = object.AddComponent<MultiplierGateController>();
  gate.Data.myPowerType = type;
  gate.layerMask = engine::LayerMask::Of(kGateLayer);
  gate.incTextPrefab = kFloatingTextTemplate;

  engine::GameObject& panel = Child(scene, object.transform(), "gatePanel", kPanelPos);
  panel.transform().SetLocalScale({width, kPanelHeight, 0.f});
  panel.AddComponent<engine::MeshRenderer>(GatePanelMesh());
  const Kavrin::Material* green = Kavrin::LoadMaterial(Kavrin::GateMaterials::Green);
  panel.AddComponent<MeshMaterials>(std::vector<MeshMaterials::Material>{{green->name, green->color}});
  gate.gate = &panel;
  Child(scene, object.transform(), "gateFrame").AddComponent<engine::MeshRenderer>(GateFrameMesh(width));

  engine::TextMesh& value = Text(scene, object.transform(), "myValue", kValueLabelPos, kValueLabelSize);
  value.maxWidth = kValueLabelMaxWidth;
  gate.myValue = &value;
  gate.myType = &Text(scene, object.transform(), "myType", kTypeLabelPos, kTypeLabelSize);
  // A child of the word: hidden with it (finish and jumper gates show no type).
  static const MeshPtr plate = Box(kTypePlateSize, kTypePlateColour);
  Child(scene, gate.myType->transform(), "typePlate", kTypePlateAt).AddComponent<engine::MeshRenderer>(plate);

  // Round posts with a ball on top, either side of the panel.
  static const MeshPtr posts = [] {
    auto m = std::make_shared<engine::Mesh>();
    const engine::Mesh post = MakeCapsule(0.06f, 1.8f, 12, 3, kPostColour);
    const engine::Mesh cap = MakeSphere(glm::vec3(0.1f), 12, 8, kPostCapColour);
    for (const float x : {-0.8f, 0.8f}) {
      AppendPlaced(*m, post, Place({x, 0.4f, 0.f}));
      AppendPlaced(*m, cap, Place({x, 1.3f, 0.f}));
    }
    return MeshPtr(std::move(m));
  }();
  engine::GameObject& sides = Child(scene, object.transform(), "jumperSideObject", glm::vec3(0.f));
  sides.AddComponent<engine::MeshRenderer>(posts);
  sides.SetActive(false);
  gate.jumperSideObject = &sides;

  static const MeshPtr icon = Box({0.35f, 0.35f, 0.05f}, kIconColour);
  for (const char* name : {"rollImage", "mergeImage"}) {
    engine::GameObject& image = Child(scene, object.transform(), name, {0.f, 0.7f, -0.05f});
    image.AddComponent<engine::MeshRenderer>(icon);
    image.SetActive(false);
    (std::string_view(name) == "rollImage" ? gate.rollImage : gate.mergeImage) = &image;
  }
  return gate;
}

struct GateParts {
  engine::GameObject& root;
  engine::GameObject& holder;
  MultiplierGateController& gate;
};

GateParts BuildGateBase(engine::Scene& scene, const char* name, PowerType type) {
  engine::GameObject& root = scene.CreateObject(name);
  engine::GameObject& holder = Child(scene, root.transform(), "gateHolder", glm::vec3(0.f));
  MultiplierGateController& gate = BuildGate(scene, holder.transform(), type, kLaneWidth);
  return {root, holder, gate};
}

engine::GameObject& BuildStairGate(engine::Scene& scene) {
  GateParts parts = BuildGateBase(scene, "StairGate", PowerType::STAIRGATE);
  parts.gate.Data.stairGateValue = 10;
  parts.gate.stairPrefab = kStairStepTemplate;

  engine::GameObject& eraser = Child(scene, parts.holder.transform(), "eraser", kEraserPos);
  eraser.SetTag("Eraser");
  Trigger(eraser, kEraserSize);
  eraser.SetActive(false);  // a stair gate shows it when the scene starts
  parts.gate.eraser = &eraser;

  // The ground adopts the enemy numbers standing on it through its trigger.
  engine::GameObject& ground = Child(scene, parts.holder.transform(), "stairGround", glm::vec3(0.f));
  ground.transform().SetLocalScale(kGroundScale);
  static const MeshPtr groundMesh = Box(glm::vec3(1.f), kGroundColour);
  ground.AddComponent<engine::MeshRenderer>(groundMesh);
  Trigger(ground, glm::vec3(1.f));
  ground.AddComponent<StairwayGround>();
  parts.gate.stairGround = &ground;

  parts.gate.lowerTarget = &Child(scene, parts.root.transform(), "lowerTarget", glm::vec3(0.f));
  return parts.root;
}

engine::GameObject& BuildRollGate(engine::Scene& scene) {
  GateParts parts = BuildGateBase(scene, "RollGate", PowerType::ROLLGATE);
  engine::GameObject& finisher = Child(scene, parts.root.transform(), "rollFinisher", glm::vec3(0.f));
  finisher.SetTag("RollFinisher");
  Trigger(finisher, kRollFinisherSize, {0.f, 1.f, 0.f});
  engine::GameObject& bar = Child(scene, finisher.transform(), "finisherBar", {0.f, 1.f, 0.f});
  static const MeshPtr barMesh = Box({kLaneWidth, 0.15f, 0.15f}, glm::vec4(1.f));
  bar.AddComponent<engine::MeshRenderer>(barMesh, kFinisherColour);
  finisher.SetActive(false);  // the gate shows it when taken
  parts.gate.rollFinisher = &finisher;
  return parts.root;
}

engine::GameObject& BuildJumperGate(engine::Scene& scene) {
  GateParts parts = BuildGateBase(scene, "JumperGate", PowerType::JUMPERGATE);
  parts.gate.Data.jumperGateValue = 20.f;
  engine::GameObject& trampoline = Child(scene, parts.holder.transform(), "Trambolin", kTrampolinePos);
  trampoline.SetTag("JumperPlatform");
  static const MeshPtr pad = TrampolineMesh(kTrampolineSize);
  trampoline.AddComponent<engine::MeshRenderer>(pad);
  Trigger(trampoline, kTrampolineSize).SetEnabled(false);  // the gate opens it
  auto& jumper = trampoline.AddComponent<Kavrin::JumperPlatform>();
  jumper.jumpPower = kTrampolineJumpPower;
  jumper.targetPlatform = &Child(scene, parts.root.transform(), "trampolineLanding", kTrampolineLanding).transform();
  return parts.root;
}

engine::GameObject& BuildFinishGate(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateObject("FinishGate");
  engine::GameObject& holder = BuildFinishGateHolder(scene, root.transform(), kLaneWidth);
  holder.transform().GetChild(0)->gameObject().GetComponent<MultiplierGateController>()->Data.finishGateValue = 50.f;
  return root;
}

template <PowerType Type>
engine::GameObject& BuildPlainGate(engine::Scene& scene, const char* name, float fireRate, float range) {
  GateParts parts = BuildGateBase(scene, name, Type);
  parts.gate.Data.fireRateGateValue = fireRate;
  parts.gate.Data.rangeGateValue = range;
  return parts.root;
}

engine::GameObject& BuildStairStep(engine::Scene& scene) {
  static const MeshPtr mesh = Box(kStepSize, kStepColour);
  engine::GameObject& step = scene.CreateObject(kStairStepTemplate);
  step.AddComponent<engine::MeshRenderer>(mesh);
  return step;
}

engine::GameObject& BuildMoneyPiece(engine::Scene& scene) {
  static const MeshPtr mesh = BanknoteMesh(kBillSize);
  engine::GameObject& bill = scene.CreateObject(kMoneyPieceTemplate);
  bill.SetTag("Money");
  bill.AddComponent<engine::MeshRenderer>(mesh);
  Trigger(bill, kBillTrigger);
  return bill;
}

// Gate amounts a template starts with, before level data sets its own.
constexpr float kTemplateFireRateAmount = 10.f;
constexpr float kTemplateRangeAmount = 20.f;

}  // namespace

engine::GameObject& BuildFinishGateHolder(engine::Scene& scene, engine::Transform& parent, float width) {
  engine::GameObject& holder = Child(scene, parent, "gateHolder", glm::vec3(0.f));
  BuildGate(scene, holder.transform(), PowerType::FINISHGATE, width);
  auto& handler = holder.AddComponent<FinishGateHandler>();
  handler.moneyPrefab = kMoneyPieceTemplate;
  const float spread = width * kMoneyStackSpread * 0.5f;
  const std::array<float, 3> xs{-spread, 0.f, spread};
  std::array<engine::ObjectRef*, 3> containers{&handler.myMoneyContainer1, &handler.myMoneyContainer2,
                                               &handler.myMoneyContainer3};
  for (std::size_t i = 0; i < xs.size(); ++i)
    *containers[i] =
        &Child(scene, holder.transform(), "myMoneyContainer" + std::to_string(i + 1), {xs[i], 0.f, kMoneyStackAhead});
  handler.confetti1 = &Confetti(scene, holder.transform(), "confetti1", -width * 0.5f);
  handler.confetti2 = &Confetti(scene, holder.transform(), "confetti2", width * 0.5f);
  return holder;
}

void RegisterGateTemplates(engine::Scene& scene) {
  if (scene.hasWorld()) scene.world().physics.SetLayerName(kGateLayer, kGateLayerName);
  scene.RegisterTemplate("FireRateGate", [](engine::Scene& s) -> engine::GameObject& {
    return BuildPlainGate<PowerType::FIRERATE>(s, "FireRateGate", kTemplateFireRateAmount, 0.f);
  });
  scene.RegisterTemplate("MultiplierGate", [](engine::Scene& s) -> engine::GameObject& {
    return BuildPlainGate<PowerType::FIRERATE>(s, "MultiplierGate", kTemplateFireRateAmount, 0.f);
  });
  scene.RegisterTemplate("RangeGate", [](engine::Scene& s) -> engine::GameObject& {
    return BuildPlainGate<PowerType::RANGE>(s, "RangeGate", 0.f, kTemplateRangeAmount);
  });
  scene.RegisterTemplate("MergeGate", [](engine::Scene& s) -> engine::GameObject& {
    return BuildPlainGate<PowerType::MERGEGATE>(s, "MergeGate", 0.f, 0.f);
  });
  scene.RegisterTemplate("FinishGate", BuildFinishGate);
  scene.RegisterTemplate("JumperGate", BuildJumperGate);
  scene.RegisterTemplate("StairGate", BuildStairGate);
  scene.RegisterTemplate("RollGate", BuildRollGate);
  scene.RegisterTemplate(kStairStepTemplate, BuildStairStep);
  scene.RegisterTemplate(kMoneyPieceTemplate, BuildMoneyPiece);
}

}  // namespace art
