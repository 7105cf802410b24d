// The models, built from the shapes of art/mesh_shapes.h and extruded outlines. Each one is a
// list of placed parts; the numbers are the part's size and place in the model's space.
#include "art/model_meshes.h"

#include "art/extrude.h"
#include "art/mesh_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

namespace art {
namespace {

constexpr float kTau = 6.2831853f;
constexpr glm::vec3 kFlat{90.f, 0.f, 0.f};  // an outline's front (−z) turned to face up, its +y to +z

using Colour = glm::vec4;
const Colour kWhite{1.f, 1.f, 1.f, 1.f};
const Colour kInk{0.13f, 0.14f, 0.2f, 1.f};
// Roll ball.
const Colour kBallShell{0.75f, 0.93f, 1.f, 1.f};
const Colour kBallBand{1.f, 0.86f, 0.25f, 1.f};
// Pets: body colour and ears, one per pet.
enum class Ears { Tuft, Round, Pointed, Long };
struct PetLook {
  Colour body;
  Ears ears;
};
const std::array<PetLook, kPetLooks> kPetLookTable{{{{0.98f, 0.6f, 0.2f, 1.f}, Ears::Tuft},
                                                    {{0.5f, 0.85f, 0.35f, 1.f}, Ears::Round},
                                                    {{0.62f, 0.5f, 0.98f, 1.f}, Ears::Pointed},
                                                    {{0.98f, 0.45f, 0.65f, 1.f}, Ears::Long},
                                                    {{0.35f, 0.75f, 1.f, 1.f}, Ears::Round},
                                                    {{1.f, 0.85f, 0.3f, 1.f}, Ears::Pointed}}};
const Colour kPetBelly{1.f, 0.96f, 0.86f, 1.f};
const Colour kBeak{1.f, 0.78f, 0.2f, 1.f};
const Colour kPetFoot{0.98f, 0.62f, 0.25f, 1.f};
// Key.
const Colour kGold{1.f, 0.8f, 0.16f, 1.f};
const Colour kGoldDark{0.92f, 0.6f, 0.1f, 1.f};
// Mortar.
const Colour kIron{0.45f, 0.52f, 0.7f, 1.f};  // a bright slate: dark iron reads as a hole at phone size
const Colour kIronDark{0.24f, 0.27f, 0.38f, 1.f};
const Colour kIronRim{0.85f, 0.88f, 0.95f, 1.f};
// Pipe.
const Colour kPipeGreen{0.3f, 0.78f, 0.42f, 1.f};
const Colour kPipeInside{0.18f, 0.5f, 0.3f, 1.f};
const Colour kPipeBand{0.24f, 0.66f, 0.36f, 1.f};
const Colour kStilt{0.8f, 0.84f, 0.92f, 1.f};
// Pads.
const Colour kSpringPlate{1.f, 0.55f, 0.15f, 1.f};
const Colour kSpringCoil{0.78f, 0.82f, 0.9f, 1.f};
const Colour kTrampolineFrame{0.2f, 0.6f, 1.f, 1.f};
const Colour kTrampolineMat{0.16f, 0.2f, 0.36f, 1.f};
const Colour kLegs{0.85f, 0.88f, 0.95f, 1.f};
const Colour kLandingMat{0.86f, 0.9f, 1.f, 1.f};
const Colour kLandingRing{0.2f, 0.6f, 1.f, 1.f};
// Speed strip and warning.
const Colour kStripPlate{0.25f, 0.3f, 0.55f, 1.f};
const Colour kArrow{1.f, 0.85f, 0.2f, 1.f};
const Colour kWarningYellow{1.f, 0.82f, 0.12f, 1.f};
const Colour kWarningDark{0.16f, 0.16f, 0.2f, 1.f};
// Club badge.
const Colour kBadgeRim{1.f, 0.78f, 0.15f, 1.f};
const Colour kBadgeField{0.25f, 0.45f, 0.95f, 1.f};
const Colour kPaleRim{1.f, 1.f, 1.f, 1.f};
const Colour kPaleField{0.78f, 0.8f, 0.86f, 1.f};

MeshPtr Share(engine::Mesh mesh) { return std::make_shared<const engine::Mesh>(std::move(mesh)); }

// An outline as a slab `depth` thick, facing −z, in one colour with darker sides.
engine::Mesh Slab(const std::vector<Contour>& outline, float depth, Colour colour, float bevel = 0.f) {
  ExtrudeStyle style;
  style.depth = depth;
  style.bevel = bevel;
  style.topColour = colour;
  style.bottomColour = colour;
  style.sideShade = 0.8f;
  return Extrude(outline, style);
}

engine::Mesh Cylinder(float radius, float height, int sides, Colour colour) {
  return MakeCone(radius, radius, height, sides, colour);
}

}  // namespace

// --- outlines ---

Contour RoundedRectOutline(glm::vec2 size, float cornerRadius, int stepsPerCorner) {
  const glm::vec2 half = size * 0.5f;
  const float r = std::clamp(cornerRadius, 0.f, std::min(half.x, half.y));
  const glm::vec2 centres[4] = {
      {half.x - r, half.y - r}, {-half.x + r, half.y - r}, {-half.x + r, -half.y + r}, {half.x - r, -half.y + r}};
  Contour outline;
  const int steps = std::max(stepsPerCorner, 1);
  for (int corner = 0; corner < 4; ++corner)
    for (int s = 0; s <= steps; ++s) {
      const float a = kTau * 0.25f * (static_cast<float>(corner) + static_cast<float>(s) / static_cast<float>(steps));
      const glm::vec2 p = centres[corner] + glm::vec2(std::cos(a), std::sin(a)) * r;
      // A full circle's corners meet: skip a point equal to the one before.
      if (!outline.empty() && glm::length(p - outline.back()) < 1e-5f) continue;
      outline.push_back(p);
    }
  if (outline.size() > 1 && glm::length(outline.front() - outline.back()) < 1e-5f) outline.pop_back();
  return outline;
}

Contour ShieldOutline(float height) {
  // A flat top, straight shoulders, then curved flanks to the point.
  const float w = height * 0.42f, top = height * 0.5f, shoulder = height * 0.12f, tip = -height * 0.5f;
  Contour outline{{-w, top}, {-w, shoulder}};
  constexpr int kFlankSteps = 8;
  // Left flank: a quadratic from the shoulder to the tip, bulging outward.
  for (int s = 1; s < kFlankSteps; ++s) {
    const float t = static_cast<float>(s) / static_cast<float>(kFlankSteps);
    const glm::vec2 a{-w, shoulder}, c{-w * 0.85f, tip * 0.55f}, b{0.f, tip};
    outline.push_back((1.f - t) * (1.f - t) * a + 2.f * (1.f - t) * t * c + t * t * b);
  }
  outline.push_back({0.f, tip});
  for (int s = kFlankSteps - 1; s >= 1; --s) {
    const float t = static_cast<float>(s) / static_cast<float>(kFlankSteps);
    const glm::vec2 a{w, shoulder}, c{w * 0.85f, tip * 0.55f}, b{0.f, tip};
    outline.push_back((1.f - t) * (1.f - t) * a + 2.f * (1.f - t) * t * c + t * t * b);
  }
  outline.insert(outline.end(), {{w, shoulder}, {w, top}});
  return outline;
}

Contour ChevronOutline(float width, float height, float thickness) {
  const float w = width * 0.5f, h = height * 0.5f;
  return {{0.f, h}, {-w, h - height + thickness}, {-w, -h}, {0.f, h - thickness}, {w, -h}, {w, h - height + thickness}};
}

Contour StarOutline(float outerRadius, float innerRadius, int points) {
  Contour outline;
  for (int k = 0; k < 2 * points; ++k) {
    const float a = kTau * 0.25f + kTau * static_cast<float>(k) / static_cast<float>(2 * points);
    const float r = k % 2 == 0 ? outerRadius : innerRadius;
    outline.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  return outline;
}

// --- roll ball ---

const MeshPtr& RollBallMesh() {
  static const MeshPtr mesh = Share(MakeSphere(glm::vec3(kRollBallRadius), 24, 14, kBallShell));
  return mesh;
}

const MeshPtr& RollBallBandsMesh() {
  static const MeshPtr mesh = [] {
    engine::Mesh m;
    const engine::Mesh ring = MakeTorus(kRollBallRadius * 1.01f, 0.035f, 28, 6, kBallBand);
    AppendPlaced(m, ring, Place(glm::vec3(0.f)));
    AppendPlaced(m, ring, Place(glm::vec3(0.f), {0.f, 0.f, 90.f}));
    return Share(std::move(m));
  }();
  return mesh;
}

// --- pets ---

const MeshPtr& PetMesh(int index) {
  static const std::array<MeshPtr, kPetLooks> meshes = [] {
    std::array<MeshPtr, kPetLooks> all;
    for (int i = 0; i < kPetLooks; ++i) {
      const PetLook& look = kPetLookTable[static_cast<std::size_t>(i)];
      engine::Mesh m;
      AppendPlaced(m, MakeSphere({0.17f, 0.15f, 0.16f}, 18, 10, look.body), Place(glm::vec3(0.f)));
      AppendPlaced(m, MakeSphere({0.11f, 0.09f, 0.05f}, 12, 6, kPetBelly), Place({0.f, -0.04f, 0.125f}));
      // Eyes: white balls with dark pupils, looking ahead.
      for (const float x : {-0.065f, 0.065f}) {
        AppendPlaced(m, MakeSphere(glm::vec3(0.05f), 10, 6, kWhite), Place({x, 0.045f, 0.12f}));
        AppendPlaced(m, MakeSphere(glm::vec3(0.026f), 8, 5, kInk), Place({x, 0.05f, 0.162f}));
      }
      AppendPlaced(m, MakeCone(0.03f, 0.f, 0.06f, 8, kBeak), Place({0.f, -0.005f, 0.175f}, {90.f, 0.f, 0.f}));
      // Wings: flat ovals on the flanks, tipped up and back (the camera sees them from behind).
      for (const float side : {-1.f, 1.f}) {
        const std::size_t first = m.vertices.size();
        AppendPlaced(m, MakeSphere({0.025f, 0.09f, 0.07f}, 10, 6, look.body),
                     Place({side * 0.175f, 0.02f, -0.02f}, {-20.f, 0.f, side * -40.f}));
        Shade(m, first, 0.85f);
      }
      // Ears.
      for (const float side : {-1.f, 1.f}) {
        switch (look.ears) {
          case Ears::Tuft:
            if (side > 0.f)
              AppendPlaced(m, MakeCone(0.035f, 0.f, 0.09f, 8, look.body),
                           Place({0.f, 0.17f, 0.02f}, {-15.f, 0.f, 0.f}));
            break;
          case Ears::Round:
            AppendPlaced(m, MakeSphere(glm::vec3(0.045f), 10, 6, look.body), Place({side * 0.09f, 0.13f, 0.f}));
            break;
          case Ears::Pointed:
            AppendPlaced(m, MakeCone(0.045f, 0.f, 0.11f, 8, look.body),
                         Place({side * 0.08f, 0.17f, 0.f}, {0.f, 0.f, side * -20.f}));
            break;
          case Ears::Long:
            AppendPlaced(m, MakeCapsule(0.035f, 0.2f, 8, 3, look.body),
                         Place({side * 0.06f, 0.2f, -0.02f}, {-10.f, 0.f, side * -12.f}));
            break;
        }
      }
      all[static_cast<std::size_t>(i)] = Share(std::move(m));
    }
    return all;
  }();
  const int wrapped = ((index % kPetLooks) + kPetLooks) % kPetLooks;
  return meshes[static_cast<std::size_t>(wrapped)];
}

const MeshPtr& PetFootMesh() {
  static const MeshPtr mesh = Share(MakeSphere({0.045f, 0.035f, 0.065f}, 10, 6, kPetFoot));
  return mesh;
}

const MeshPtr& PetStandMesh() {
  static const MeshPtr mesh = [] {
    constexpr float kRadius = 0.32f, kHeight = 0.05f;
    engine::Mesh m;
    AppendPlaced(m, Cylinder(kRadius, kHeight, 24, kPetBelly), Place({0.f, -kHeight * 0.5f, 0.f}));
    AppendPlaced(m, MakeTorus(kRadius, kHeight * 0.5f, 24, 6, kGold), Place({0.f, -kHeight * 0.5f, 0.f}));
    return Share(std::move(m));
  }();
  return mesh;
}

// --- chest key ---

const MeshPtr& ChestKeyMesh() {
  static const MeshPtr mesh = [] {
    const float h = kChestKeyHeight;
    engine::Mesh m;
    // The bow: a ring facing the player, with a collar where the shank begins.
    AppendPlaced(m, MakeTorus(0.17f * h, 0.055f * h, 24, 8, kGold),
                 Place({0.f, 0.77f * h, 0.f}, {90.f, 0.f, 0.f}));  // top at h
    AppendPlaced(m, MakeTorus(0.06f * h, 0.025f * h, 14, 6, kGoldDark), Place({0.f, 0.6f * h, 0.f}));
    AppendPlaced(m, Cylinder(0.045f * h, 0.5f * h, 12, kGold), Place({0.f, 0.35f * h, 0.f}));
    // A round tip; its facets differ from the shank's, so the two surfaces only cross.
    AppendPlaced(m, MakeSphere(glm::vec3(0.045f * h), 10, 6, kGold), Place({0.f, 0.1f * h, 0.f}));
    // The bit: two teeth off the foot of the shank.
    engine::AppendBox(m, {0.09f * h, 0.14f * h, 0.f}, glm::vec3(0.14f, 0.07f, 0.06f) * h, kGoldDark);
    engine::AppendBox(m, {0.075f * h, 0.26f * h, 0.f}, glm::vec3(0.1f, 0.06f, 0.06f) * h, kGoldDark);
    return Share(std::move(m));
  }();
  return mesh;
}

// --- mortar ---

MeshPtr MortarBaseMesh(glm::vec3 size) {
  const float r = std::min(size.x, size.z) * 0.5f, h = size.y;
  engine::Mesh m;
  AppendPlaced(m, MakeCone(r, r * 0.82f, h, 24, kIron), Place(glm::vec3(0.f)));
  AppendPlaced(m, MakeTorus(r * 0.84f, h * 0.07f, 24, 6, kIronRim), Place({0.f, h * 0.5f, 0.f}));
  // A dark foot ring keeps the base from floating on the pale road.
  AppendPlaced(m, MakeCone(r * 1.03f, r * 1.03f, h * 0.12f, 24, kIronDark), Place({0.f, -h * 0.44f, 0.f}));
  return Share(std::move(m));
}

MeshPtr MortarBarrelMesh(glm::vec3 size) {
  const float r = std::min(size.x, size.z) * 0.5f, h = size.y;
  engine::Mesh barrel;
  TubeStyle style;
  style.radius = r * 0.85f;
  style.innerRadius = r * 0.62f;
  style.sides = 20;
  style.outside = kIron;
  style.inside = kIronDark;
  AppendPlaced(barrel, MakeTube({{0.f, -h * 0.5f, 0.f}, {0.f, h * 0.5f, 0.f}}, style), Place(glm::vec3(0.f)));
  AppendPlaced(barrel, MakeTorus(r * 0.74f, r * 0.13f, 20, 6, kIronRim), Place({0.f, h * 0.5f, 0.f}));
  // The floor deep in the barrel, dark.
  AppendPlaced(barrel, Cylinder(r * 0.63f, h * 0.05f, 16, kIronDark), Place({0.f, -h * 0.2f, 0.f}));
  engine::Mesh m;
  AppendPlaced(m, barrel, Place(glm::vec3(0.f), {kMortarTiltDegrees, 0.f, 0.f}));
  return Share(std::move(m));
}

MeshPtr MortarCollarMesh(glm::vec3 size, glm::vec4 colour, float tiltDegrees) {
  const float r = std::min(size.x, size.z) * 0.5f;
  engine::Mesh m;
  AppendPlaced(m, Cylinder(r, size.y, 24, colour), Place(glm::vec3(0.f), {tiltDegrees, 0.f, 0.f}));
  return Share(std::move(m));
}

// --- pipe ---

MeshPtr PipeMesh(const std::vector<glm::vec3>& path) {
  engine::Mesh m;
  if (path.size() < 2) return Share(std::move(m));
  constexpr float kLead = 1.2f;  // the tube reaches a little past each end of the path
  constexpr float kWall = 0.12f;
  constexpr float kBendRadius = 1.4f;
  constexpr float kRimTube = 0.09f;
  std::vector<glm::vec3> centre;
  const glm::vec3 lift{0.f, kPipeLift, 0.f};
  const glm::vec3 in = glm::normalize(path[1] - path[0]), out = glm::normalize(path.back() - path[path.size() - 2]);
  // The mouths lie level with the road, whatever the path's first and last steps do.
  const glm::vec3 inFlat = glm::normalize(glm::vec3(in.x, 0.f, in.z) + glm::vec3(0.f, 0.f, 1e-4f));
  const glm::vec3 outFlat = glm::normalize(glm::vec3(out.x, 0.f, out.z) + glm::vec3(0.f, 0.f, 1e-4f));
  centre.push_back(path.front() + lift - inFlat * kLead);
  for (const glm::vec3& p : path) centre.push_back(p + lift);
  centre.push_back(path.back() + lift + outFlat * kLead);
  const std::vector<glm::vec3> smooth = RoundCorners(centre, kBendRadius, 6);

  TubeStyle style;
  style.radius = kPipeRadius;
  style.innerRadius = kPipeRadius - kWall;
  style.sides = 20;
  style.outside = kPipeGreen;
  style.inside = kPipeInside;
  AppendPlaced(m, MakeTube(smooth, style), Place(glm::vec3(0.f)));
  // Rims round both mouths, facing along the tube.
  for (const auto& [at, dir] : {std::pair{smooth.front(), inFlat}, std::pair{smooth.back(), outFlat}}) {
    const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
    AppendPlaced(m, MakeTorus(kPipeRadius - kWall * 0.5f, kRimTube, 24, 6, kWhite), Place(at, {90.f, yaw, 0.f}));
  }
  // Bands along the raised part, and stilts under it down to the road.
  for (std::size_t i = 1; i + 1 < centre.size(); ++i) {
    const glm::vec3 a = centre[i], b = centre[i + 1];
    if (std::abs(a.y - b.y) > 1e-3f || a.y - kPipeRadius < 0.5f) continue;  // raised and level only
    const float length = glm::length(b - a);
    const glm::vec3 dir = (b - a) / length;
    const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
    constexpr float kBandEvery = 2.5f;
    for (float s = kBandEvery; s < length - 1.f; s += kBandEvery)
      AppendPlaced(m, MakeTorus(kPipeRadius, 0.04f, 20, 4, kPipeBand), Place(a + dir * s, {90.f, yaw, 0.f}));
    const float bottom = a.y - kPipeRadius;
    for (const float t : {0.3f, 0.7f}) {
      const glm::vec3 foot = a + dir * (length * t);
      AppendPlaced(m, Cylinder(0.1f, bottom, 10, kStilt), Place({foot.x, bottom * 0.5f, foot.z}));
    }
  }
  return Share(std::move(m));
}

// --- jump pads ---

MeshPtr SpringPadMesh(glm::vec3 size) {
  const float r = std::min(size.x, size.z) * 0.5f;
  constexpr float kBase = 0.05f, kCoil = 0.14f, kPlate = 0.06f;
  engine::Mesh m;
  AppendPlaced(m, Cylinder(r, kBase, 24, kSpringCoil), Place({0.f, kBase * 0.5f, 0.f}));
  TubeStyle wire;
  wire.radius = 0.025f;
  wire.sides = 6;
  wire.outside = kSpringCoil;
  AppendPlaced(m, MakeTube(HelixPath(r * 0.55f, kCoil, 3.f, 12), wire), Place({0.f, kBase, 0.f}));
  const float plateY = kBase + kCoil + kPlate * 0.5f;
  AppendPlaced(m, Cylinder(r * 0.92f, kPlate, 24, kSpringPlate), Place({0.f, plateY, 0.f}));
  AppendPlaced(m, MakeTorus(r * 0.92f, kPlate * 0.5f, 24, 6, kWhite), Place({0.f, plateY, 0.f}));
  // Two chevrons pointing ahead, flat on the plate.
  const engine::Mesh chevron = Slab({ChevronOutline(r * 0.8f, r * 0.45f, r * 0.18f)}, 0.02f, kWhite);
  for (const float z : {-r * 0.22f, r * 0.28f})
    AppendPlaced(m, chevron, Place({0.f, plateY + kPlate * 0.5f + 0.01f, z}, kFlat));
  return Share(std::move(m));
}

MeshPtr TrampolineMesh(glm::vec3 size) {
  const glm::vec2 foot{size.x, size.z};
  const float low = -size.y * 0.5f, top = size.y * 0.5f;
  const float frameTube = std::min(0.06f, size.y * 0.3f);
  const float frameY = top - frameTube;
  const float corner = std::min(foot.x, foot.y) * 0.45f;
  engine::Mesh m;
  // The frame: a rounded loop of tube round the mat.
  Contour loop = RoundedRectOutline(foot - glm::vec2(frameTube * 2.f), corner, 6);
  std::vector<glm::vec3> ring;
  for (const glm::vec2 p : loop) ring.push_back({p.x, frameY, p.y});
  TubeStyle style;
  style.radius = frameTube;
  style.sides = 8;
  style.loop = true;
  style.outside = kTrampolineFrame;
  AppendPlaced(m, MakeTube(ring, style), Place(glm::vec3(0.f)));
  // The mat a little below the frame, and a pale ring on it to aim for.
  const Contour matOutline = RoundedRectOutline(foot - glm::vec2(frameTube * 3.f), corner * 0.9f, 6);
  AppendPlaced(m, Slab({matOutline}, 0.03f, kTrampolineMat), Place({0.f, frameY - 0.01f, 0.f}, kFlat));
  const float ringRadius = std::min(foot.x, foot.y) * 0.22f;
  AppendPlaced(m,
               Slab({RoundedRectOutline(glm::vec2(ringRadius * 2.f), ringRadius, 6),
                     RoundedRectOutline(glm::vec2(ringRadius * 1.5f), ringRadius * 0.75f, 6)},
                    0.01f, kWhite),
               Place({0.f, frameY + 0.01f, 0.f}, kFlat));
  // Legs at the four corners.
  const float legHeight = frameY - low;
  const glm::vec2 inset = foot * 0.5f - glm::vec2(corner * 0.45f + frameTube);
  for (const float x : {-inset.x, inset.x})
    for (const float z : {-inset.y, inset.y})
      AppendPlaced(m, Cylinder(frameTube * 0.6f, legHeight, 8, kLegs), Place({x, low + legHeight * 0.5f, z}));
  return Share(std::move(m));
}

MeshPtr LandingMatMesh(glm::vec3 size) {
  const glm::vec2 foot{size.x, size.z};
  engine::Mesh m;
  AppendPlaced(m, Slab({RoundedRectOutline(foot, std::min(foot.x, foot.y) * 0.2f, 4)}, size.y, kLandingMat, 0.01f),
               Place(glm::vec3(0.f), kFlat));
  const float r = std::min(foot.x, foot.y) * 0.32f;
  const float lift = size.y * 0.5f + 0.005f;
  AppendPlaced(
      m,
      Slab({RoundedRectOutline(glm::vec2(r * 2.f), r, 8), RoundedRectOutline(glm::vec2(r * 1.4f), r * 0.7f, 8)}, 0.01f,
           kLandingRing),
      Place({0.f, lift, 0.f}, kFlat));
  AppendPlaced(m, Slab({RoundedRectOutline(glm::vec2(r * 0.6f), r * 0.3f, 6)}, 0.01f, kLandingRing),
               Place({0.f, lift, 0.f}, kFlat));
  return Share(std::move(m));
}

// --- speed strip ---

MeshPtr SpeedStripMesh(glm::vec3 size) {
  engine::Mesh m;
  const float plate = size.y * 0.6f;
  AppendPlaced(m, Slab({RoundedRectOutline({size.x, size.z}, std::min(size.x, size.z) * 0.15f, 4)}, plate, kStripPlate),
               Place({0.f, plate * 0.5f, 0.f}, kFlat));
  // Three chevrons along +x: outline +y turned to +z, then the whole turned to +x.
  constexpr int kArrows = 3;
  const float pitch = size.x / static_cast<float>(kArrows + 1);
  const engine::Mesh chevron =
      Slab({ChevronOutline(size.z * 0.6f, pitch * 0.8f, pitch * 0.3f)}, size.y - plate, kArrow);
  for (int i = 0; i < kArrows; ++i) {
    const float x = (static_cast<float>(i) - static_cast<float>(kArrows - 1) * 0.5f) * pitch;
    AppendPlaced(m, chevron, Place({x, plate + (size.y - plate) * 0.5f, 0.f}, {90.f, 90.f, 0.f}));
  }
  return Share(std::move(m));
}

// --- warning strip ---

MeshPtr WarningStripMesh(float width, float length) {
  engine::Mesh m;
  constexpr float kBase = 0.03f, kStripe = 0.01f;
  constexpr float kPitch = 1.f;  // one yellow and one dark stripe per unit
  engine::AppendBox(m, {0.f, kBase * 0.5f, 0.f}, {width, kBase, length}, kWarningDark);
  // Slanted stripes: boxes sheared along z by x (45 degrees), kept inside the strip's ends.
  glm::mat4 shear(1.f);
  shear[0][2] = 1.f;  // z += x
  const int count = static_cast<int>(std::floor(length / kPitch)) - 1;
  engine::Mesh stripe = engine::MakeBox({width, kStripe, kPitch * 0.5f}, kWarningYellow);
  for (int i = 0; i < count; ++i) {
    const float z = -length * 0.5f + kPitch * (static_cast<float>(i) + 1.f);
    AppendPlaced(m, stripe, glm::translate(glm::mat4(1.f), {0.f, kBase + kStripe * 0.5f, z}) * shear);
  }
  return Share(std::move(m));
}

// --- pit ---

MeshPtr PitMesh(float width, float length) {
  engine::Mesh m;
  constexpr float kLift = 0.008f;        // over the road's lane marks
  constexpr float kFarWallShare = 0.3f;  // of the hole's length: the wall a runner sees ahead
  constexpr float kSideWall = 0.12f;     // the side walls, in shade
  constexpr float kStripe = 0.25f;       // hazard stripes along the rim
  const Colour kHole{0.03f, 0.04f, 0.07f, 1.f};
  const Colour kFarWall{0.42f, 0.36f, 0.32f, 1.f};
  const Colour kFarWallFoot{0.2f, 0.17f, 0.16f, 1.f};
  const Colour kSideShade{0.12f, 0.11f, 0.12f, 1.f};
  const float innerWidth = width - 2.f * kPitRim;
  const float innerLength = length - 2.f * kPitRim;
  engine::AppendBox(m, {0.f, kLift * 0.5f, 0.f}, {innerWidth, kLift, innerLength}, kHole);
  // The far wall: lit at its top edge, dark down to the floor, so the hole reads as deep.
  const float wall = innerLength * kFarWallShare;
  const float wallStart = innerLength * 0.5f - wall;
  engine::AppendBox(m, {0.f, kLift * 1.5f, wallStart + wall * 0.75f}, {innerWidth, kLift, wall * 0.5f}, kFarWall);
  engine::AppendBox(m, {0.f, kLift * 1.5f, wallStart + wall * 0.25f}, {innerWidth, kLift, wall * 0.5f}, kFarWallFoot);
  for (const float side : {-1.f, 1.f})
    engine::AppendBox(m, {side * (innerWidth - kSideWall) * 0.5f, kLift * 2.f, 0.f}, {kSideWall, kLift, innerLength},
                      kSideShade);
  // The rim: yellow and dark stripes all round, a little proud of the road.
  const auto stripes = [&m](glm::vec3 from, glm::vec3 along, float span, glm::vec3 across) {
    const int count = std::max(1, static_cast<int>(std::round(span / kStripe)));
    const float step = span / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
      const glm::vec3 centre = from + along * (step * (static_cast<float>(i) + 0.5f));
      const glm::vec3 size = glm::abs(along) * step + across;
      engine::AppendBox(m, centre, size, i % 2 == 0 ? kWarningYellow : kWarningDark);
    }
  };
  const float y = kLift * 2.f;
  const glm::vec3 thinX{0.f, kLift * 2.f, kPitRim};
  const glm::vec3 thinZ{kPitRim, kLift * 2.f, 0.f};
  for (const float end : {-1.f, 1.f})
    stripes({-width * 0.5f, y, end * (length - kPitRim) * 0.5f}, {1.f, 0.f, 0.f}, width, thinX);
  for (const float side : {-1.f, 1.f})
    stripes({side * (width - kPitRim) * 0.5f, y, -innerLength * 0.5f}, {0.f, 0.f, 1.f}, innerLength, thinZ);
  return Share(std::move(m));
}

// --- club badge ---

namespace {

MeshPtr Badge(float height, Colour rim, Colour field, Colour star) {
  engine::Mesh m;
  const float depth = height * 0.12f;
  AppendPlaced(m, Slab({ShieldOutline(height)}, depth, rim, height * 0.02f), Place(glm::vec3(0.f)));
  // The field stands proud of the rim's front, the star of the field's.
  const float fieldZ = -depth * 0.5f - height * 0.02f;
  AppendPlaced(m, Slab({ShieldOutline(height * 0.78f)}, height * 0.04f, field), Place({0.f, -height * 0.01f, fieldZ}));
  AppendPlaced(m, Slab({StarOutline(height * 0.22f, height * 0.09f, 5)}, height * 0.04f, star),
               Place({0.f, height * 0.04f, fieldZ - height * 0.04f}));
  return Share(std::move(m));
}

}  // namespace

MeshPtr ClubBadgeMesh(float height) { return Badge(height, kBadgeRim, kBadgeField, kWhite); }
MeshPtr ClubRankBadgeMesh(float height) { return Badge(height, kPaleRim, kPaleField, kPaleRim); }

}  // namespace art
