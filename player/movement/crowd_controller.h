// CrowdController: for crowd-style runners — a group of bodies under `players` that chase a
// centre point steered by the finger, between two walls at ±Clamp. Nothing in this game uses
// it; scene events may (HandleCrowd from a TouchInput, Spawn, DeSpawn).
// Clamp: with autoClampWithCrowd, half the platform width less half the crowd's width (the
// meshes under `players`, in its own space), so the whole crowd stays on the platform.
// Left out: separation between bodies (the physics pushes them apart).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace engine {
struct Finger;
}

namespace Kavrin::Tools::Player {

class CrowdController : public engine::Component {
 public:
  // Drags are scaled to this surface width, so a swipe covers the same share of any screen.
  static constexpr float kReferenceWidth = 540.f;

  std::vector<engine::ObjectRef> playerList;  // spawned bodies, oldest first
  std::string crowdPlayer;                    // template of one body
  float clamp = 0.f;
  float sensitivity = 1.f;
  float solidity = 1.f;  // how hard bodies are pulled to the centre (velocity per unit of distance)
  bool autoClampWithCrowd = false;
  float platformWidth = 7.f;
  engine::Transform* center = nullptr;
  engine::Transform* leftWall = nullptr;
  engine::Transform* rightWall = nullptr;
  engine::Transform* players = nullptr;  // parent of the bodies

  [[nodiscard]] float Clamp() const;
  // Stores `clamp` and moves the walls to ±Clamp().
  void SetClamp(float value);
  void HandleCrowd(const engine::Finger& finger);
  void Spawn();
  // Removes the newest body; with none left logs "GameOver" (CROWD_EMPTY) and does nothing.
  void DeSpawn();

  void Update() override;

 private:
  void MoveWalls();
};

}  // namespace Kavrin::Tools::Player
