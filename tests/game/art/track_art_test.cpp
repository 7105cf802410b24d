// Track art: the road is laid in shared pieces along the whole level, its surface is flush
// with the road height the game plays on, and the curbs stay outside the 3-wide track.
#include "art/track_art.h"

#include "art/gate_templates.h"

#include "engine/scene/game_object.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TrackArt, RoadMeshTopIsTheRoadAndCurbsLieOutsideTheTrack) {
  const engine::Mesh& road = *art::RoadPieceMesh();
  ASSERT_FALSE(road.indices.empty());
  EXPECT_NEAR(road.boundsMin().z, 0.f, 1e-5f);
  EXPECT_NEAR(road.boundsMax().z, art::kRoadPieceLength, 1e-5f);
  EXPECT_NEAR(road.boundsMax().y, art::kCurbHeight, 1e-5f) << "only the curbs stand above the road";
  // Everything above the surface (marks aside) lies outside the track's width.
  for (const engine::Vertex& v : road.vertices) {
    if (v.position.y > 0.02f) {
      EXPECT_GE(std::abs(v.position.x), art::kTrackWidth * 0.5f - 1e-4f);
    }
  }
}

TEST(TrackArt, WithoutAFinishTheRoadRunsTheDefaultLengthInSharedPieces) {
  engine::World world;
  art::BuildTrackArt(world.scene);
  world.Frame(1.0 / 60.0);
  engine::GameObject* track = world.scene.Find("Track");
  ASSERT_NE(track, nullptr);
  const auto* trackArt = track->GetComponent<art::TrackArt>();
  EXPECT_EQ(trackArt->pieceCount(), static_cast<int>(art::kDefaultRoadLength / art::kRoadPieceLength));
  int pieces = 0;
  for (int i = 0; i < track->transform().childCount(); ++i) {
    engine::GameObject& child = track->transform().GetChild(i)->gameObject();
    if (child.name() != "roadPiece") continue;
    ++pieces;
    EXPECT_EQ(child.GetComponent<engine::MeshRenderer>()->mesh, art::RoadPieceMesh()) << "one mesh for all";
  }
  EXPECT_EQ(pieces, trackArt->pieceCount());
}

}  // namespace
