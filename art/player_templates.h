// Player templates: the player's number and the pooled things it makes.
//
//   "Player"        the runner: PlayerController, PlayerMovementController (swipe), a dynamic
//                   rigid body without gravity, TouchInput; the body (first child) with the
//                   trigger box tagged "Player", the digit row with one animated character per
//                   slot, the roll ball, two trail parents, the shot spawn point, the pickup
//                   effects and the best-value badge; the pet, the number stack and the
//                   clean-up volume behind the player
//   "Projectile"    a shot: trigger sphere tagged "Projectile", rigid body without gravity,
//                   the "+N" label
//   "FloatingText"  the "+N" that rises from a gate (TextMesh on the root)
//   "Pet"           the companion: a PetController holding one model per pet ("Pet0" …)
//   "Pet0" …        one pet model (PetBody with its feet, an Animator): GameData.allPets,
//                   the collectables and the shop's show room name these
//   "TrailPreview"  the streak behind the standing player in the shop's trail preview
//   "FakePlayer"    the fight level's opponent: a runner like the player with isFakePlayer set,
//                   its own digit colours, the flag-and-name plate ("FakePlayerNamePlate",
//                   art/prop_templates.h) over its number, the clamp of its half of the arena;
//                   no pet, clean-up volume or finish camera. Only the fight level's file
//                   places it, so no other level has one.
// Tuning values and their reasons: docs/tuning.md ("Player").
// The money effects of the contacts and the level end are art/level_end_templates.h,
// registered here with the player. The name plate's template must be registered before an
// opponent is made. Leaves out the opponent's decisions (PlayerController's steering loop).
#pragma once

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace art {

inline constexpr const char* kPlayerTemplateName = "Player";
inline constexpr const char* kFakePlayerTemplateName = "FakePlayer";
inline constexpr const char* kProjectileTemplateName = "Projectile";
inline constexpr const char* kFloatingTextTemplateName = "FloatingText";
inline constexpr const char* kPetTemplateName = "Pet";
inline constexpr const char* kPetModelTemplatePrefix = "Pet";  // + pet index: "Pet0", "Pet1", …
inline constexpr const char* kTrailPreviewTemplateName = "TrailPreview";
inline constexpr int kPetCount = 6;  // the shop's pets
// A pet model's layout on its root, shared with the shop's pet icons: the body above two feet.
inline constexpr glm::vec3 kPetBodyOffset{0.f, 0.25f, 0.f};
inline constexpr glm::vec3 kPetFeetOffset{0.f, 0.06f, 0.f};
inline constexpr glm::vec3 kPetRightFootOffset{0.08f, 0.f, 0.02f};  // the left one mirrors it in x
inline constexpr int kPlayerDigitSlots = 10;                        // up to 999999999$

// The forward run and steering (PlayerMovementController).
inline constexpr float kPlayerSpeed = 150.f;      // × 0.02 s physics step = 3 units a second
inline constexpr float kSwipeSensitivity = 0.8f;  // 180 px of a 540 px wide screen cross the track
inline constexpr float kSwipeClamp = 1.2f;        // body centre stays 0.3 inside a 3-wide track
// Shooting (PlayerController, ProjectileController, PetController).
inline constexpr float kBaseFireRate = 0.3f;  // seconds between shots before upgrades and gates
inline constexpr float kBaseRange = 1.5f;     // seconds a shot lives
inline constexpr float kBulletSpeed = 500.f;  // × 0.02 s = 10 units a second: 15 units of reach
inline constexpr float kPetFireRate = 0.6f;

void RegisterPlayerTemplates(engine::Scene& scene);

// The body (first child) of the scene's own player, not a fight opponent; nullptr without one.
// Usable while the scene is still being built, before any Awake has run.
[[nodiscard]] engine::GameObject* FindPlayerBody(const engine::Scene& scene);

}  // namespace art
