// Finish templates: the finish section with its runway, the combo piece and the gate stage.
// Club gates carry a gold shield badge on their frame; the club display's two rank markers
// are pale badges that the rank's colour tints.
#include "art/finish_templates.h"

#include "art/finish_art.h"
#include "art/model_meshes.h"
#include "art/template_parts.h"

#include "art/gate_templates.h"
#include "level_objects/finish/block_handler.h"
#include "level_objects/finish/combo_block_handler.h"
#include "level_objects/finish/finish_multiplier_trigger.h"
#include "level_objects/finish/finish_system_controller.h"
#include "level_objects/finish/gate_handler.h"
#include "level_objects/finish/gate_level_end_handler.h"
#include "level_objects/gates/gate_materials.h"
#include "level_objects/gates/multiplier_gate_controller.h"

#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/render/world_batch.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace art {
namespace {

using Kavrin::Material;
using Kavrin::SCRIPTS::MAIN::BlockHandler;
using Kavrin::SCRIPTS::MAIN::ColorGradient;
using Kavrin::SCRIPTS::MAIN::ComboBlockHandler;
using Kavrin::SCRIPTS::MAIN::FinishMultiplierTrigger;
using Kavrin::SCRIPTS::MAIN::FinishSystemController;
using Kavrin::SCRIPTS::MAIN::GateHandler;
using Kavrin::SCRIPTS::MAIN::GateLevelEndHandler;
using Kavrin::Scripts::Main::MultiplierGateController;
// --- sizes ---
constexpr float kRunwayLength = 1000.f;  // far more pieces than any run passes
constexpr float kRunwayDepth = 1.f;      // the floor's thickness below the road
constexpr glm::vec3 kFinishLineSize{kTrackWidth + 1.f, 3.f, 0.3f};
// Blocks: three across the track, a little gap between them.
constexpr float kBlockSpacing = 1.f;
constexpr glm::vec3 kBlockSize{0.95f, 1.f, 0.6f};
constexpr float kMoneyOnTop = 1.f;  // the stack waits on the block's top until it breaks
constexpr float kEdgeX = kTrackWidth * 0.5f + 0.1f;
constexpr glm::vec3 kEdgeScale{0.15f, 0.25f, 1.f};  // z grows to the piece length
constexpr float kPassTriggerScale = 3.f;            // the pulse works around this scale
constexpr float kPassTriggerZ = 0.6f;               // just past the row or the club gate
constexpr float kLabelSize = 0.1f;                  // a 1-unit em: a label reads on its block without spilling over
// Gate stage: doors hinge at the track's edges and swing away from the player.
constexpr float kDoorHeight = 1.8f;
constexpr float kDoorDepth = 0.2f;
constexpr float kDoorOpenDegrees = 90.f;
constexpr float kStageMoneyZ = 1.2f;
constexpr float kStagePassZ = 2.f;
constexpr int kClubLevels = 13;  // one particle material per gate value
// The badge stands on the club gate's top bar, above the value, facing the player.
constexpr float kClubBadgeHeight = 0.7f;
constexpr glm::vec3 kClubBadgeAt{0.f, 1.75f, -0.12f};  // in the gate's space (road at −0.5)
constexpr float kRankBadgeHeight = 1.5f;               // under the markers' 0.3 scale

const glm::vec4 kMarkerColour{1.f, 0.85f, 0.2f, 1.f};
const glm::vec4 kNeutral{1.f};
// Eight bright keys, one per piece in turn.
const std::vector<glm::vec4> kPieceColours{{1.f, 0.35f, 0.35f, 1.f}, {1.f, 0.6f, 0.2f, 1.f},   {1.f, 0.9f, 0.25f, 1.f},
                                           {0.45f, 0.9f, 0.3f, 1.f}, {0.2f, 0.85f, 0.8f, 1.f}, {0.3f, 0.6f, 1.f, 1.f},
                                           {0.6f, 0.4f, 1.f, 1.f},   {1.f, 0.4f, 0.8f, 1.f}};

// A block's value shrinks to fit the block as it grows longer ("5" fills the face, "99999" still
// fits): beside each other, three labels wider than their blocks ran into one another.
constexpr float kBlockLabelWidth = 0.85f;  // of the block's 0.95
constexpr float kDigitAdvanceEm = 0.7f;    // a bold digit's advance, in ems
// The multiplier "X3" stands as a sign on the track's left side, level with the number: over
// the road it stood among the next rows' values.
constexpr glm::vec3 kMultiplierSignAt{-(kTrackWidth * 0.5f + 0.55f), 0.6f, 0.f};
constexpr float kMultiplierSignSize = 0.07f;

class FitLabel : public engine::Component {
 public:
  engine::TextMesh* label = nullptr;
  float width = 0.f;
  float largest = 0.f;

  void Update() override {
    if (label == nullptr || label->text.size() == fitted_) return;
    fitted_ = label->text.size();
    const float wanted = width / (kDigitAdvanceEm * engine::kTextMeshEm * static_cast<float>(fitted_));
    label->characterSize = std::min(largest, wanted);
  }

 private:
  std::size_t fitted_ = 0;
};

const MeshPtr& UnitBox() {
  static const MeshPtr mesh = Box(glm::vec3(1.f), kNeutral);
  return mesh;
}

engine::TextMesh& Text(engine::Scene& scene, engine::Transform& parent, std::string name, glm::vec3 position,
                       float size = kLabelSize) {
  auto& text = Child(scene, parent, std::move(name), position).AddComponent<engine::TextMesh>("", size);
  text.printedOnFace = true;  // painted on the piece: an opened door takes its label away
  return text;
}

// The pass trigger: scaled 3, so its collider and label are given in thirds.
engine::GameObject& PassTrigger(engine::Scene& scene, engine::Transform& piece, float z) {
  engine::GameObject& trigger = Child(scene, piece, "passTrigger", {0.f, 0.f, z});
  trigger.transform().SetLocalScale(glm::vec3(kPassTriggerScale));
  Trigger(trigger, glm::vec3(kTrackWidth, 2.f, 0.1f) / kPassTriggerScale, {0.f, 1.f / kPassTriggerScale, 0.f});
  trigger.AddComponent<FinishMultiplierTrigger>();
  return trigger;
}

BlockHandler& BuildBlock(engine::Scene& scene, engine::Transform& piece, std::string name, float x) {
  static const MeshPtr body = FinishBlockMesh(kBlockSize);
  engine::GameObject& object = Child(scene, piece, std::move(name), {x, 0.f, 0.f});
  object.SetTag("FinishBlock");
  Trigger(object, kBlockSize, {0.f, kBlockSize.y * 0.5f, 0.f});
  auto& block = object.AddComponent<BlockHandler>();
  block.moneyPrefab = kMoneyPieceTemplate;
  // Children 0 and 1 are what breaking hides: the body and its value.
  Child(scene, object.transform(), "body", {0.f, kBlockSize.y * 0.5f, 0.f}).AddComponent<engine::MeshRenderer>(body);
  block.myText = &Text(scene, object.transform(), "myText", {0.f, kBlockSize.y * 0.5f, -kBlockSize.z * 0.5f - 0.01f});
  auto& fit = block.myText.get()->gameObject().AddComponent<FitLabel>();
  fit.label = block.myText.get();
  fit.width = kBlockLabelWidth;
  fit.largest = kLabelSize;
  block.myMoneyContainer = &Child(scene, object.transform(), "myMoneyContainer", {0.f, kMoneyOnTop, 0.f});
  return block;
}

engine::MeshRenderer& Edge(engine::Scene& scene, engine::Transform& piece, std::string name, float x) {
  engine::GameObject& edge = Child(scene, piece, std::move(name), {x, kEdgeScale.y * 0.5f, 0.f});
  edge.transform().SetLocalScale(kEdgeScale);
  return edge.AddComponent<engine::MeshRenderer>(UnitBox());
}

engine::GameObject& BuildBlockCombo(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateObject(kBlockComboTemplate);
  auto& combo = root.AddComponent<ComboBlockHandler>();
  combo.edgeColorGradient = ColorGradient{kPieceColours};
  engine::Transform& t = root.transform();

  combo.leftBlock = &BuildBlock(scene, t, "leftBlock", -kBlockSpacing);
  combo.middleBlock = &BuildBlock(scene, t, "middleBlock", 0.f);
  combo.rightBlock = &BuildBlock(scene, t, "rightBlock", kBlockSpacing);

  engine::GameObject& clubGate = BuildFinishGateHolder(scene, t, kTrackWidth);
  clubGate.SetName("clubGate");
  combo.multiplierGateController =
      clubGate.transform().GetChild(0)->gameObject().GetComponent<MultiplierGateController>();
  static const MeshPtr badge = ClubBadgeMesh(kClubBadgeHeight);
  Child(scene, combo.multiplierGateController->transform(), "clubBadge", kClubBadgeAt)
      .AddComponent<engine::MeshRenderer>(badge);
  clubGate.SetActive(false);  // child 3: shown on club-gate pieces only

  combo.leftEdgeMR = &Edge(scene, t, "leftEdge", -kEdgeX);
  combo.rightEdgeMR = &Edge(scene, t, "rightEdge", kEdgeX);

  static const MeshPtr flag = [] {
    auto m = std::make_shared<engine::Mesh>();
    engine::AppendBox(*m, {0.f, 1.f, 0.f}, {0.08f, 2.f, 0.08f}, kMarkerColour);
    engine::AppendBox(*m, {0.3f, 1.75f, 0.f}, {0.5f, 0.35f, 0.04f}, kMarkerColour);
    return m;
  }();
  engine::GameObject& marker = Child(scene, t, "highScoreTable", {kEdgeX + 0.2f, 0.f, 0.f});
  marker.SetTag("HighScoreTable");
  marker.AddComponent<engine::MeshRenderer>(flag);
  marker.SetActive(false);
  combo.highScoreTable = &marker;

  engine::GameObject& pass = PassTrigger(scene, t, kPassTriggerZ);
  combo.myMultiplierText = &Text(scene, pass.transform(), "myMultiplierText", kMultiplierSignAt / kPassTriggerScale,
                                 kMultiplierSignSize / kPassTriggerScale);
  return root;
}

// Returns the door's pivot.
engine::GameObject& BuildDoor(engine::Scene& scene, engine::Transform& stage, const char* pivotName, float hingeX,
                              engine::Ref<engine::MeshRenderer>& renderer, engine::Ref<engine::TextMesh>& label) {
  // The door reaches from its hinge across the track: +x from the left hinge, −x from the right.
  const float across = hingeX < 0.f ? 1.f : -1.f;
  const glm::vec3 centre{across * kTrackWidth * 0.5f, kDoorHeight * 0.5f, 0.f};
  engine::GameObject& pivot = Child(scene, stage, pivotName, {hingeX, 0.f, 0.f});
  engine::GameObject& door = Child(scene, pivot.transform(), "door", glm::vec3(0.f));
  door.SetTag("FinishGate");
  Trigger(door, {kTrackWidth, kDoorHeight, kDoorDepth}, centre);
  auto& handler = door.AddComponent<GateHandler>();
  handler.targetYRot = -across * kDoorOpenDegrees;  // swings away from the player
  engine::GameObject& panel = Child(scene, door.transform(), "doorPanel", centre);
  panel.transform().SetLocalScale({kTrackWidth, kDoorHeight, kDoorDepth});
  renderer = &panel.AddComponent<engine::MeshRenderer>(UnitBox());
  label = &Text(scene, door.transform(), "doorText", {centre.x, centre.y, -kDoorDepth});
  pivot.SetActive(false);  // the stage shows the door of its side
  return pivot;
}

engine::GameObject& BuildGateStage(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateObject(kGateStageTemplate);
  auto& stage = root.AddComponent<GateLevelEndHandler>();
  stage.groundColorGradient = ColorGradient{kPieceColours};
  stage.moneyPrefab = kMoneyPieceTemplate;
  engine::Transform& t = root.transform();

  engine::GameObject& area = Child(scene, t, "myAreaSprite", {0.f, 0.01f, 0.f});
  area.transform().SetLocalScale({kTrackWidth, 0.02f, 4.f});
  stage.myAreaSprite = &area.AddComponent<engine::MeshRenderer>(UnitBox());

  const float edge = kTrackWidth * 0.5f;
  stage.gatePivotLeft = &BuildDoor(scene, t, "gatePivotLeft", -edge, stage.gateRenderer, stage.gateText);
  stage.gatePivotRight = &BuildDoor(scene, t, "gatePivotRight", edge, stage.gateRenderer2, stage.gateText2);

  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -kEdgeX : kEdgeX;
    engine::GameObject& post = Child(scene, t, side == 0 ? "gateSide" : "gateSide2", {x, kDoorHeight * 0.5f, 0.f});
    post.transform().SetLocalScale({0.15f, kDoorHeight, 0.2f});
    (side == 0 ? stage.gateSide : stage.gateSide2) = &post.AddComponent<engine::MeshRenderer>(UnitBox());
  }

  std::array<engine::ObjectRef*, 3> containers{&stage.myMoneyContainer1, &stage.myMoneyContainer2,
                                               &stage.myMoneyContainer3};
  for (int i = 0; i < 3; ++i)
    *containers[static_cast<std::size_t>(i)] = &Child(scene, t, "myMoneyContainer" + std::to_string(i + 1),
                                                      {static_cast<float>(i - 1) * kBlockSpacing, 0.f, kStageMoneyZ});

  engine::GameObject& pass = PassTrigger(scene, t, kStagePassZ);
  stage.myMultiplierText =
      &Text(scene, pass.transform(), "myMultiplierText", {0.f, 0.55f, 0.f}, kLabelSize / kPassTriggerScale);
  return root;
}

engine::GameObject& BuildFinish(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateObject(kFinishTemplate);
  auto& finish = root.AddComponent<FinishSystemController>();
  finish.blockComboPrefab = kBlockComboTemplate;
  finish.gateStagePrefab = kGateStageTemplate;
  engine::Transform& t = root.transform();

  static const MeshPtr line = FinishLineMesh({kTrackWidth, 0.02f, 0.6f});
  engine::GameObject& finishLine = Child(scene, t, "finishLine", glm::vec3(0.f));
  finishLine.SetTag("Finish");
  Trigger(finishLine, kFinishLineSize, {0.f, kFinishLineSize.y * 0.5f, 0.f});
  Child(scene, finishLine.transform(), "stripe", {0.f, 0.01f, 0.f}).AddComponent<engine::MeshRenderer>(line);

  // One long floor under the whole runway: pieces are added as the player goes.
  static const MeshPtr floor = RunwayFloorMesh({kTrackWidth, kRunwayDepth, kRunwayLength});
  engine::GameObject& runway = Child(scene, t, "runwayFloor", {0.f, -kRunwayDepth * 0.5f, kRunwayLength * 0.5f});
  runway.AddComponent<engine::BoxCollider>(glm::vec3(kTrackWidth, kRunwayDepth, kRunwayLength));
  runway.AddComponent<engine::MeshRenderer>(floor);

  finish.blockParent = &Child(scene, t, "blockParent", glm::vec3(0.f));

  engine::GameObject& club = Child(scene, t, "clubParentObject", {0.f, 3.f, 2.f});
  finish.clubText = &Text(scene, club.transform(), "clubText", {0.f, 0.5f, 0.f}, 0.2f);
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? -1.f : 1.f;
    (i == 0 ? finish.clubSprite1 : finish.clubSprite2) =
        &Child(scene, club.transform(), i == 0 ? "clubSprite1" : "clubSprite2", {x, 0.5f, 0.f})
             .AddComponent<engine::Image>();
    engine::GameObject& particle = Child(scene, club.transform(), i == 0 ? "particle1" : "particle2", {x, 0.f, 0.f});
    particle.transform().SetLocalScale(glm::vec3(0.3f));
    static const MeshPtr rankBadge = ClubRankBadgeMesh(kRankBadgeHeight);
    (i == 0 ? finish.particle1 : finish.particle2) = &particle.AddComponent<engine::MeshRenderer>(rankBadge);
  }
  club.SetActive(false);  // shown for club members
  finish.clubParentObject = &club;

  for (int k = 1; k <= 6; ++k) finish.clubRankSprites.push_back("club_rank_" + std::to_string(k));
  for (int k = 1; k <= kClubLevels; ++k) {
    const glm::vec4 colour = kPieceColours[static_cast<std::size_t>(k - 1) % kPieceColours.size()];
    finish.clubRankMats.push_back(Material{"ClubRank" + std::to_string(k), colour});
  }
  return root;
}

}  // namespace

void RegisterFinishTemplates(engine::Scene& scene) {
  scene.RegisterTemplate(kFinishTemplate, BuildFinish);
  scene.RegisterTemplate(kBlockComboTemplate, BuildBlockCombo);
  scene.RegisterTemplate(kGateStageTemplate, BuildGateStage);
}

}  // namespace art
