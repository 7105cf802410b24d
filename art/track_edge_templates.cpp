// Rail and wall templates: object trees with their tags and colliders, drawn from the track's
// own palette so they read as part of the road.
#include "art/track_edge_templates.h"

#include "art/gate_templates.h"
#include "art/mesh_shapes.h"
#include "art/palette.h"
#include "art/template_parts.h"

#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/presentation.h"
#include "engine/scene/scene.h"

#include <memory>
#include <string>

namespace art {
namespace {

// --- rail ---
// The deck's top is the road's (y 0): the body slides onto it from the road without a step to
// be pushed back by, and rests there under gravity. A little wider than the steering reach.
constexpr float kDeckWidth = kTrackWidth + 0.4f;
constexpr float kDeckDepth = 0.4f;
constexpr float kBarWidth = 0.08f;
constexpr float kBarHeight = 0.06f;  // half sunk: the rails stand just proud of the road
constexpr float kSleeperSpacing = 0.8f;
constexpr glm::vec3 kSleeperSize{kRailGauge + 0.3f, 0.03f, 0.16f};
// The ride trigger: the lane's width, tall enough for the root's own trigger box (about the
// root's height) and the hit box (a unit above the road) alike.
constexpr glm::vec3 kRailTriggerSize{kLaneWidth, 2.f, kRailLength};

const glm::vec4 kRailTop = palette::Rgb(0.95f, 0.96f, 1.f);
const glm::vec4 kRailSide = palette::Rgb(0.55f, 0.6f, 0.72f);
const glm::vec4 kSleeper = palette::Rgb(0.86f, 0.62f, 0.42f);

const MeshPtr& RailMesh() {
  static const MeshPtr mesh = [] {
    auto rail = std::make_shared<engine::Mesh>();
    const float midZ = kRailLength * 0.5f;
    for (float z = kSleeperSpacing * 0.5f; z < kRailLength; z += kSleeperSpacing)
      engine::AppendBox(*rail, {0.f, kSleeperSize.y * 0.5f, z}, kSleeperSize, kSleeper);
    for (const float side : {-1.f, 1.f})
      AppendGradientBox(*rail, {side * kRailGauge * 0.5f, kBarHeight * 0.5f, midZ},
                        {kBarWidth, kBarHeight, kRailLength}, kRailTop, kRailSide);
    return rail;
  }();
  return mesh;
}

engine::GameObject& BuildRail(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateObject(kRailTemplateName);
  // Solid and static: only the riding body (the one dynamic solid body) meets it.
  root.AddComponent<engine::BoxCollider>(glm::vec3(kDeckWidth, kDeckDepth, kRailLength),
                                         glm::vec3(0.f, -kDeckDepth * 0.5f, kRailLength * 0.5f));
  engine::GameObject& holder = Child(scene, root.transform(), "railHolder");
  holder.AddComponent<engine::MeshRenderer>(RailMesh());
  engine::GameObject& trigger = Child(scene, holder.transform(), "railTrigger");
  trigger.SetTag("RailTrigger");
  Trigger(trigger, kRailTriggerSize, {0.f, kRailTriggerSize.y * 0.5f, kRailLength * 0.5f});
  return root;
}

// --- wall ---
constexpr float kWallThickness = 0.16f;  // each half; the divider is twice this
constexpr float kWallHeight = 0.7f;
constexpr float kWallCap = 0.06f;
constexpr float kWallTriggerHeight = 1.6f;

const glm::vec4 kWallFoot = palette::Rgb(0.48f, 0.55f, 0.82f);

const MeshPtr& WallHalfMesh(float side) {
  const auto make = [](float s) {
    auto wall = std::make_shared<engine::Mesh>();
    const float x = s * kWallThickness * 0.5f;
    AppendGradientBox(*wall, {x, kWallHeight * 0.5f, kWallLength * 0.5f}, {kWallThickness, kWallHeight, kWallLength},
                      palette::kWall, kWallFoot);
    engine::AppendBox(*wall, {x, kWallHeight + kWallCap * 0.5f, kWallLength * 0.5f},
                      {kWallThickness, kWallCap, kWallLength}, palette::kRoadEdge);
    return MeshPtr(std::move(wall));
  };
  static const MeshPtr left = make(-1.f);
  static const MeshPtr right = make(1.f);
  return side < 0.f ? left : right;
}

void BuildWallHalf(engine::Scene& scene, engine::Transform& root, const char* name, float side) {
  engine::GameObject& half = Child(scene, root, name);
  half.SetTag("Wall");
  Trigger(half, {kWallHalfReach, kWallTriggerHeight, kWallLength},
          {side * kWallHalfReach * 0.5f, kWallTriggerHeight * 0.5f, kWallLength * 0.5f});
  half.AddComponent<engine::MeshRenderer>(WallHalfMesh(side));
}

engine::GameObject& BuildWall(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateObject(kWallTemplateName);
  // The contact tells the halves apart by name and finds the other half by sibling index.
  BuildWallHalf(scene, root.transform(), "Left", -1.f);
  BuildWallHalf(scene, root.transform(), "Right", 1.f);
  return root;
}

}  // namespace

void RegisterTrackEdgeTemplates(engine::Scene& scene) {
  scene.RegisterTemplate(kRailTemplateName, BuildRail);
  scene.RegisterTemplate(kWallTemplateName, BuildWall);
}

}  // namespace art
