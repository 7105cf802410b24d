// Track and world art: the road the level runs on (pale slabs with coral curbs and a dashed
// centre line, in pieces that share one mesh), the grass either side and the sky colour.
// TrackArt lays the road on scene start from behind the player to the finish line (or a
// default length when the level has no finish); it runs after the level manager has built
// the level, so create it after the level manager. A special level swapped in later (the
// bonus level before play, the fight level from the UI manager's start) moves the road's end:
// TrackArt lays the road again in the next frame. The special finishes carry a RoadEnd, where
// their own ground takes over (the fight arena brings its own twin road and ends this one
// before it begins).
// Left out: the finish runway (art/finish_art.h), props and walls (their own templates).
#pragma once

#include "art/template_parts.h"

#include "engine/scene/component.h"

#include <glm/vec4.hpp>

namespace engine {
class Scene;
}

namespace art {

inline constexpr float kRoadPieceLength = 10.f;
inline constexpr float kRoadStartZ = -20.f;         // behind the camera's view at the start
inline constexpr float kDefaultRoadLength = 200.f;  // a level without a finish line
inline constexpr float kRoadSlabDepth = 0.4f;       // top at y 0
inline constexpr float kCurbWidth = 0.16f;
inline constexpr float kCurbHeight = 0.1f;
inline constexpr float kGrassWidth = 90.f;
inline constexpr float kGrassLength = 2000.f;  // past any finish runway

// One road piece kRoadPieceLength long, starting at z 0: slab, curbs, centre dashes.
[[nodiscard]] const MeshPtr& RoadPieceMesh();
// The grass plane under everything, centred on x 0, kGrassLength long.
[[nodiscard]] const MeshPtr& GrassMesh();

[[nodiscard]] glm::vec4 SkyColour();

// Where the level's own ground takes over from the road: the road ends at the z of the
// nearest active RoadEnd (or at the finish line's).
class RoadEnd : public engine::Component {};

class TrackArt : public engine::Component {
 public:
  void Start() override;
  void Update() override;
  [[nodiscard]] int pieceCount() const { return pieces_; }
  [[nodiscard]] float roadEndZ() const { return laidEndZ_; }

 private:
  [[nodiscard]] float EndZ() const;
  void LayRoad(float endZ);

  int pieces_ = 0;
  float laidEndZ_ = 0.f;
};

// The world object that lays the track: call after BuildLevelManager.
void BuildTrackArt(engine::Scene& scene);

}  // namespace art
