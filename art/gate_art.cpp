// Gate meshes and materials.
#include "art/gate_art.h"

#include "art/mesh_shapes.h"
#include "art/palette.h"

#include "engine/render/material.h"

#include <map>

namespace art {
namespace {

constexpr float kPanelAlpha = 0.75f;  // as the game's gate material table: the track shows through
constexpr float kPostWidth = 0.12f;
constexpr float kPostDepth = 0.16f;
constexpr float kRoadY = -0.5f;     // the gate object stands 0.5 above the road
constexpr float kFrameTop = 1.36f;  // just over the panel's top (0.4 + 0.9)

struct GateLook {
  const char* name;
  glm::vec4 colour;
};
constexpr GateLook kGateLooks[] = {
    {"GateMaterials/Green", {0.1f, 0.68f, 0.3f, kPanelAlpha}},
    {"GateMaterials/Red", {0.9f, 0.16f, 0.2f, kPanelAlpha}},
    {"GateMaterials/Orange", {1.f, 0.5f, 0.08f, kPanelAlpha}},
};

}  // namespace

void RegisterGateMaterials() {
  for (const GateLook& look : kGateLooks) {
    engine::Material material;
    material.name = look.name;
    material.color = look.colour;
    material.transparent = true;
    material.shading = engine::Material::Shading::Unlit;  // a glowing pane, the same from every side
    engine::SharedMaterials().Register(std::move(material));
  }
}

const MeshPtr& GatePanelMesh() {
  static const MeshPtr mesh = [] {
    auto panel = std::make_shared<engine::Mesh>();
    AppendGradientBox(*panel, glm::vec3(0.f), glm::vec3(1.f), {1.f, 1.f, 1.f, 0.7f}, {1.f, 1.f, 1.f, 1.f});
    return MeshPtr(panel);
  }();
  return mesh;
}

MeshPtr GateFrameMesh(float width) {
  // One frame per gate width (lanes, the full track): a handful in a run.
  static std::map<float, MeshPtr> frames;
  MeshPtr& frame = frames[width];
  if (frame) return frame;
  auto mesh = std::make_shared<engine::Mesh>();
  const float height = kFrameTop - kRoadY;
  for (const float side : {-1.f, 1.f})
    AppendGradientBox(*mesh, {side * (width * 0.5f + kPostWidth * 0.5f), kRoadY + height * 0.5f, 0.f},
                      {kPostWidth, height, kPostDepth}, palette::kGateFrame, palette::kGateFrameShade);
  AppendGradientBox(*mesh, {0.f, kFrameTop - kPostWidth * 0.5f, 0.f},
                    {width + 2.f * kPostWidth, kPostWidth, kPostDepth}, palette::kGateFrame, palette::kGateFrameShade);
  // Feet that hold the posts on the road.
  for (const float side : {-1.f, 1.f})
    engine::AppendBox(*mesh, {side * (width * 0.5f + kPostWidth * 0.5f), kRoadY + 0.04f, 0.f}, {0.22f, 0.08f, 0.3f},
                      palette::kGateFrameShade);
  frame = mesh;
  return frame;
}

const MeshPtr& ShieldPieceMesh(float size) {
  static const MeshPtr mesh = [size] {
    auto tile = std::make_shared<engine::Mesh>();
    engine::AppendBox(*tile, glm::vec3(0.f), {size, size, 0.08f}, palette::kShield);
    engine::AppendBox(*tile, {0.f, 0.f, -0.045f}, {size * 0.75f, size * 0.75f, 0.02f},
                      {0.8f, 0.93f, 1.f, palette::kShield.a});
    return MeshPtr(tile);
  }();
  return mesh;
}

}  // namespace art
