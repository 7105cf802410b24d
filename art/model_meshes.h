// The small models of the track and the player's extras, each one mesh made once per run and
// shared by every object that shows it (equal meshes draw as one instanced batch): the roll
// ball, the pets and the collectable pet's stand, the chest key, the mortar's parts, the pipe, the jump pads and
// trampolines, the speed strip, the dead zone's warning strip, the pit and the club badge. Sizes are in the objects'
// own space (y up, z forward; the camera looks along +z, so a model's "front" facing the player is −z). Models that
// replace a box keep that box's extent and centre unless stated. Colliders and tags are the templates' business, never
// these meshes'. Left out: animation (the objects' rigs and tweens move these meshes), textures.
#pragma once

#include "art/template_parts.h"
#include "art/triangulate.h"

#include <glm/glm.hpp>

#include <vector>

namespace art {

// --- roll mode: the ball the player rolls in ---
inline constexpr float kRollBallRadius = 0.5f;
inline constexpr float kRollBallOpacity = 0.45f;   // the renderer's tint: a see-through shell
[[nodiscard]] const MeshPtr& RollBallMesh();       // centred sphere
[[nodiscard]] const MeshPtr& RollBallBandsMesh();  // two crossing rings on the shell, opaque, so the spin reads

// --- pets: a round winged body with eyes to the front (+z); colour and ears differ by pet ---
inline constexpr int kPetLooks = 6;
[[nodiscard]] const MeshPtr& PetMesh(int index);  // centred; an index past the looks wraps round
[[nodiscard]] const MeshPtr& PetFootMesh();

// --- the chest key, upright: bow on top, bit at the foot; stands on y 0 ---
inline constexpr float kChestKeyHeight = 1.f;
[[nodiscard]] const MeshPtr& ChestKeyMesh();

// --- the collectable pet's stand: a hovering disc with a rim, its top on y 0 ---
[[nodiscard]] const MeshPtr& PetStandMesh();

// --- mortar: a squat base with a barrel tilted toward the track ahead; charge collars fill
// from the foot up ("_FillRate" reads the mesh's height) ---
[[nodiscard]] MeshPtr MortarBaseMesh(glm::vec3 size);    // centred frustum with a rim
[[nodiscard]] MeshPtr MortarBarrelMesh(glm::vec3 size);  // centred hollow barrel, mouth up
inline constexpr float kMortarTiltDegrees = 12.f;        // the barrel leans toward the track ahead
// A centred band round either; `tiltDegrees` kMortarTiltDegrees for the barrel's.
[[nodiscard]] MeshPtr MortarCollarMesh(glm::vec3 size, glm::vec4 colour, float tiltDegrees = 0.f);

// --- pipe: a green tube with white rims over a rider's path, on stilts ---
// `path` is what the rider's root follows; the tube's floor runs just below it.
[[nodiscard]] MeshPtr PipeMesh(const std::vector<glm::vec3>& path);
inline constexpr float kPipeRadius = 0.8f;
inline constexpr float kPipeLift = 0.2f;  // tube centre above the rider's path: the mouths admit a runner

// --- jump pads ---
[[nodiscard]] MeshPtr SpringPadMesh(glm::vec3 size);   // a plate on a coil with a forward chevron; on y 0
[[nodiscard]] MeshPtr TrampolineMesh(glm::vec3 size);  // frame, mat and legs; centred; round when square
[[nodiscard]] MeshPtr LandingMatMesh(glm::vec3 size);  // flat mat with a target ring; centred

// --- speed strip: a low plate with chevrons pointing along +x; on y 0 ---
[[nodiscard]] MeshPtr SpeedStripMesh(glm::vec3 size);

// --- dead zone: yellow and dark warning stripes lying along z, `length` long, on y 0 ---
[[nodiscard]] MeshPtr WarningStripMesh(float width, float length);

// --- pit: a hole across one lane of the road, `width` × `length`, centred, drawn just over the
// road's top: a dark floor, the far wall lit (the camera looks in from behind), a hazard rim ---
[[nodiscard]] MeshPtr PitMesh(float width, float length);
inline constexpr float kPitRim = 0.14f;  // the striped edge round the hole

// --- club badge: a shield with a star, facing −z, `height` tall, centred ---
[[nodiscard]] MeshPtr ClubBadgeMesh(float height);
// The same badge in pale colours, for renderers that a club rank's colour tints.
[[nodiscard]] MeshPtr ClubRankBadgeMesh(float height);

// Flat outlines (x right, y up) the models are cut from, open to tests.
[[nodiscard]] Contour RoundedRectOutline(glm::vec2 size, float cornerRadius, int stepsPerCorner);
[[nodiscard]] Contour ShieldOutline(float height);
[[nodiscard]] Contour ChevronOutline(float width, float height, float thickness);  // points to +y
[[nodiscard]] Contour StarOutline(float outerRadius, float innerRadius, int points);

}  // namespace art
