// Track pieces and the grass. Meshes are made once per run and shared by every piece.
#include "art/track_art.h"

#include "art/gate_templates.h"
#include "art/palette.h"

#include "level_objects/finish/finish_system_controller.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr float kDashLength = 1.2f;
constexpr float kDashGap = 1.3f;
constexpr float kDashWidth = 0.07f;
constexpr float kMarkLift = 0.004f;  // above the road, below anything that stands on it
constexpr float kGrassDrop = 0.25f;  // the grass lies under the slab's top: the road reads as raised
constexpr float kSameEnd = 0.01f;    // ends closer than this are the same road

}  // namespace

const MeshPtr& RoadPieceMesh() {
  static const MeshPtr mesh = [] {
    auto road = std::make_shared<engine::Mesh>();
    const float half = kTrackWidth * 0.5f;
    const float z = kRoadPieceLength * 0.5f;
    // Drawn top layer first: the lane bands and the dashes hide the slab's top beneath them
    // from the fragment shader (the depth test runs first), so the road is shaded about once.
    // The dashed centre line between the lanes.
    for (float d = kDashGap * 0.5f; d + kDashLength <= kRoadPieceLength; d += kDashLength + kDashGap)
      engine::AppendBox(*road, {0.f, kMarkLift * 1.5f, d + kDashLength * 0.5f}, {kDashWidth, kMarkLift, kDashLength},
                        palette::kLaneMark);
    // A faint lighter band down the middle of each lane, on the slab.
    for (const float lane : {-kLaneWidth * 0.5f, kLaneWidth * 0.5f})
      engine::AppendBox(*road, {lane, kMarkLift * 0.5f, z}, {kLaneWidth * 0.8f, kMarkLift, kRoadPieceLength},
                        palette::kRoad);
    // Curbs on both edges.
    for (const float side : {-1.f, 1.f})
      engine::AppendBox(*road, {side * (half + kCurbWidth * 0.5f), (kCurbHeight - kRoadSlabDepth) * 0.5f, z},
                        {kCurbWidth, kCurbHeight + kRoadSlabDepth, kRoadPieceLength}, palette::kRoadEdge);
    engine::AppendBox(*road, {0.f, -kRoadSlabDepth * 0.5f, z}, {kTrackWidth, kRoadSlabDepth, kRoadPieceLength},
                      palette::kRoadShade);
    return MeshPtr(road);
  }();
  return mesh;
}

const MeshPtr& GrassMesh() {
  static const MeshPtr mesh = [] {
    const float length = kGrassLength;
    auto grass = std::make_shared<engine::Mesh>();
    // Mown stripes either side of the road, before the plane they lie on (it is then hidden
    // under them from the fragment shader).
    for (const float side : {-1.f, 1.f})
      for (int k = 0; k < 4; ++k)
        engine::AppendBox(*grass,
                          {side * (kTrackWidth * 0.5f + 1.5f + 3.f * static_cast<float>(k)), -kGrassDrop + 0.002f, 0.f},
                          {1.5f, 0.004f, length}, palette::kGrassDark);
    engine::AppendBox(*grass, {0.f, -kGrassDrop - 0.05f, 0.f}, {kGrassWidth, 0.1f, length}, palette::kGrass);
    return MeshPtr(grass);
  }();
  return mesh;
}

glm::vec4 SkyColour() { return palette::kSky; }

void TrackArt::Start() {
  LayRoad(EndZ());
  engine::GameObject& grass = Child(scene(), transform(), "grass", {0.f, 0.f, kRoadStartZ + kGrassLength * 0.4f});
  grass.AddComponent<engine::MeshRenderer>(GrassMesh());
}

void TrackArt::Update() {
  const float endZ = EndZ();
  if (std::abs(endZ - laidEndZ_) > kSameEnd) LayRoad(endZ);
}

float TrackArt::EndZ() const {
  // The road ends where the finish section's own runway floor begins.
  float endZ = kRoadStartZ + kDefaultRoadLength;
  bool found = false;
  if (auto* finish = Kavrin::SCRIPTS::MAIN::FinishSystemController::Instance)
    if (finish->isActiveAndEnabled()) {
      endZ = finish->transform().position().z;
      found = true;
    }
  for (const RoadEnd* end : scene().FindObjectsOfType<RoadEnd>()) {
    const float z = end->transform().position().z;
    if (!found || z < endZ) endZ = z;
    found = true;
  }
  return endZ;
}

void TrackArt::LayRoad(float endZ) {
  engine::Scene& s = scene();
  for (int i = transform().childCount() - 1; i >= 0; --i) {
    engine::GameObject& child = transform().GetChild(i)->gameObject();
    if (child.name() == "roadPiece") s.Destroy(child);  // at the frame's end, out of the pass
  }
  laidEndZ_ = endZ;
  // An end at or behind the road's start lays nothing: that level brings its own ground.
  const int count = std::max(0, static_cast<int>(std::ceil((endZ - kRoadStartZ) / kRoadPieceLength)));
  for (int i = 0; i < count; ++i) {
    // The last piece is shortened so it meets the finish line, not overlaps the runway.
    const float z = kRoadStartZ + kRoadPieceLength * static_cast<float>(i);
    engine::GameObject& piece = Child(s, transform(), "roadPiece", {0.f, 0.f, z});
    const float left = endZ - z;
    if (left < kRoadPieceLength) piece.transform().SetLocalScale({1.f, 1.f, left / kRoadPieceLength});
    piece.AddComponent<engine::MeshRenderer>(RoadPieceMesh());
  }
  pieces_ = count;
}

void BuildTrackArt(engine::Scene& scene) { scene.CreateObject("Track").AddComponent<TrackArt>(); }

}  // namespace art
