// Prop templates: the small level objects placed on the track, by the names level data uses.
//
//   "Pipe"                 PipeController with an Animator; the entrance trigger tagged "Pipe"
//                          at its start and the path points "pathPoint0" … under the root: up
//                          over a gate's height, along, and down to the road again
//   "InGameJumper"         a pad tagged "InGameJumper" (trigger, InGameJumper, Animator)
//   "JumperPlatform"       a pad tagged "JumperPlatform" (trigger, JumperPlatform, Animator)
//                          and its landing "targetPlatform" further down the track
//   "VelocityChanger"      a speed strip that slides across its lane for a moment, then stays
//   "Deadzone"             a wide trigger below the track that fails a falling player, with a
//                          warning strip on the grass along its edge nearest the road
//   "Pit"                  a dead zone on the road: a hole across one lane (striped rim, dark
//                          floor) whose volume fails the number running into it, which drops in
//   "Ground"               a road piece (unit box, scaled by the placement) with GroundControl
//   "KeyCollectEffect"     the burst where a chest key was taken (the key removes it after 2 s)
//   "FakePlayerNamePlate"  a FakePlayerNameHandler with its "myFlag" and "myName" displays,
//                          to stand above the fight opponent
// The chest key and the collectable shop item are art/level_templates.h's. Values and their
// reasons: docs/tuning.md ("Props"). The models: art/model_meshes.h.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

namespace art {

inline constexpr const char* kPipeTemplateName = "Pipe";
inline constexpr const char* kInGameJumperTemplateName = "InGameJumper";
inline constexpr const char* kJumperPlatformTemplateName = "JumperPlatform";
inline constexpr const char* kVelocityChangerTemplateName = "VelocityChanger";
inline constexpr const char* kDeadzoneTemplateName = "Deadzone";
inline constexpr const char* kPitTemplateName = "Pit";
inline constexpr const char* kGroundTemplateName = "Ground";
inline constexpr const char* kFakePlayerNamePlateTemplateName = "FakePlayerNamePlate";
inline constexpr const char* kKeyCollectEffectTemplateName = "KeyCollectEffect";

// The pipe's path, in the pipe's space (a rider's root follows it; enemies ride 0.5 lower).
inline constexpr glm::vec3 kPipePath[] = {{0.f, 0.5f, 1.f}, {0.f, 2.5f, 4.f}, {0.f, 2.5f, 14.f}, {0.f, 0.5f, 17.f}};
inline constexpr float kInGameJumperPower = 1.5f;   // digits' local y at the top of the jump
inline constexpr float kJumperPlatformPower = 2.f;  // height of the arc onto the target
inline constexpr glm::vec3 kJumperPlatformTarget{0.f, 0.f, 8.f};

void RegisterPropTemplates(engine::Scene& scene);

}  // namespace art
