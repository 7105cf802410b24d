// Finish and money meshes.
#include "art/finish_art.h"

#include "art/mesh_shapes.h"
#include "art/palette.h"

#include <algorithm>

namespace art {
namespace {

constexpr int kCheckerColumns = 10;
constexpr int kCoinSides = 14;
const glm::vec4 kRunwayTop = palette::Rgb(0.93f, 0.93f, 0.99f);
const glm::vec4 kRunwaySide = palette::Rgb(0.62f, 0.62f, 0.8f);
const glm::vec4 kBlockTop = palette::Rgb(1.f, 1.f, 1.f);
const glm::vec4 kBlockFoot = palette::Rgb(0.8f, 0.84f, 0.96f);
const glm::vec4 kBlockCap = palette::Rgb(0.98f, 0.86f, 0.35f);

}  // namespace

MeshPtr FinishLineMesh(glm::vec3 size) {
  auto mesh = std::make_shared<engine::Mesh>();
  const float cell = size.x / kCheckerColumns;
  // Rounds to the row count that keeps squares nearly square, then stretches the rows to fill z
  // exactly. For x 5 and z 0.6 the cell is 0.5, 1.7 truncates to one row, and that row is 0.6
  // deep. The width must not be zero.
  const int rows = std::max(1, static_cast<int>(size.z / cell + 0.5f));
  const float depth = size.z / static_cast<float>(rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kCheckerColumns; ++c)
      engine::AppendBox(*mesh,
                        {-size.x * 0.5f + cell * (static_cast<float>(c) + 0.5f), 0.f,
                         -size.z * 0.5f + depth * (static_cast<float>(r) + 0.5f)},
                        {cell, size.y, depth}, (r + c) % 2 == 0 ? palette::kFinishLight : palette::kFinishDark);
  return mesh;
}

MeshPtr RunwayFloorMesh(glm::vec3 size) {
  auto mesh = std::make_shared<engine::Mesh>();
  AppendGradientBox(*mesh, glm::vec3(0.f), size, kRunwayTop, kRunwaySide);
  return mesh;
}

MeshPtr FinishBlockMesh(glm::vec3 size) {
  auto mesh = std::make_shared<engine::Mesh>();
  // The cap is taken out of the height, not added to it. At height 1 it is 0.1 thick: the body
  // runs from −0.5 to 0.4 and the cap from 0.4 to 0.5.
  const float cap = std::min(0.1f, size.y * 0.12f);
  AppendGradientBox(*mesh, {0.f, -cap * 0.5f, 0.f}, {size.x, size.y - cap, size.z}, kBlockTop, kBlockFoot);
  AppendGradientBox(*mesh, {0.f, size.y * 0.5f - cap * 0.5f, 0.f}, {size.x * 0.96f, cap, size.z * 0.96f}, kBlockCap,
                    palette::kCoinRim);
  return mesh;
}

MeshPtr BanknoteMesh(glm::vec3 size) {
  auto mesh = std::make_shared<engine::Mesh>();
  engine::AppendBox(*mesh, glm::vec3(0.f), size, palette::kBill);
  // A pale band across the note and a gold seal in its middle, just proud of the top.
  const float top = size.y * 0.5f;
  // The band is slightly longer than the note in z, so their end faces don't coincide and flicker.
  // The seal sits higher again, to stay visible over the band.
  engine::AppendBox(*mesh, {0.f, top + 0.003f, 0.f}, {size.x * 0.28f, 0.006f, size.z * 1.01f}, palette::kBillBand);
  AppendCylinder(*mesh, {0.f, top + 0.006f, 0.f}, size.z * 0.22f, 0.008f, 10, palette::kCoin, palette::kCoinRim);
  return mesh;
}

MeshPtr MakeCoinMesh(glm::vec3 size) {
  auto mesh = std::make_shared<engine::Mesh>();
  // The smaller of x and z sets the diameter, so an uneven size still gives a round coin that fits
  // inside it.
  const float radius = std::min(size.x, size.z) * 0.5f;
  AppendCylinder(*mesh, glm::vec3(0.f), radius, size.y, kCoinSides, palette::kCoin, palette::kCoinRim);
  // A raised disc centred on the top face, so half of its 0.01 thickness shows; the underside
  // stays plain.
  AppendCylinder(*mesh, {0.f, size.y * 0.5f, 0.f}, radius * 0.65f, 0.01f, kCoinSides, palette::Rgb(1.f, 0.9f, 0.45f),
                 palette::kCoinRim);
  return mesh;
}

}  // namespace art
