// CrowdController: the steered centre, the chase and the walls.
#include "player/movement/crowd_controller.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "core/services/helpers.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/world/world.h"
#include "player/movement/look_rotation.h"

namespace Kavrin::Tools::Player {
namespace {

// A uniform point inside the unit sphere (rejection sampling on the seeded generator).
glm::vec3 InsideUnitSphere(engine::Random& random) {
  // Each try lands in the ball with a chance of about 52% (volume 4.19 of the cube's 8), so a call
  // takes about two tries on average and uses a varying number of draws from the shared generator.
  for (;;) {
    const glm::vec3 p(random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

}  // namespace

float CrowdController::Clamp() const {
  // Without a `players` parent there is nothing to measure, so the stored value serves even in
  // automatic mode.
  if (!autoClampWithCrowd || players == nullptr) return clamp;
  const engine::Bounds crowd = Extensions::Helpers::GetLocalBoundsForObject(players->gameObject());
  // Measured afresh on each call, so the limit narrows as the crowd spreads: a platform 7 wide and
  // a crowd 2 wide give 3.5 − 1 = 2.5.
  return platformWidth * 0.5f - crowd.size().x * 0.5f;
}

void CrowdController::SetClamp(float value) {
  clamp = value;
  // The walls take their place from Clamp(), so in automatic mode they follow the crowd's width
  // and not the value just stored.
  MoveWalls();
}

void CrowdController::MoveWalls() {
  const float c = Clamp();
  if (leftWall != nullptr) {
    glm::vec3 p = leftWall->localPosition();
    leftWall->SetLocalPosition({-c, p.y, p.z});
  }
  if (rightWall != nullptr) {
    glm::vec3 p = rightWall->localPosition();
    rightWall->SetLocalPosition({c, p.y, p.z});
  }
}

void CrowdController::HandleCrowd(const engine::Finger& finger) {
  if (center == nullptr) return;
  const int width = world().input.screenWidth();
  // A 54-pixel drag on a 1080-wide surface counts as 27. A width of zero would divide by zero, so
  // the raw drag is used then.
  const float scaled = width > 0 ? finger.delta.x * kReferenceWidth / static_cast<float>(width) : finger.delta.x;
  const float c = Clamp();
  glm::vec3 p = center->localPosition();
  p.x = glm::clamp(p.x + scaled * sensitivity * world().time.deltaTime(), -c, c);
  center->SetLocalPosition(p);
}

void CrowdController::Update() {
  if (players == nullptr || center == nullptr) return;
  const glm::vec3 target = center->position();
  const glm::quat facing = LookRotation(transform().forward());
  for (engine::Rigidbody* body : players->gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
    // Speed falls with the remaining distance: at solidity 2, a body 3 units away gets 6 units per
    // second, and one at the centre stops. The whole vector is replaced, so velocity gained from
    // gravity or contacts does not build up across frames.
    body->velocity = solidity * (target - body->transform().position());
    body->transform().SetRotation(facing);
  }
}

void CrowdController::Spawn() {
  if (players == nullptr) return;
  const engine::Bounds crowd = Extensions::Helpers::GetLocalBoundsForObject(players->gameObject());
  // The bounds are read before the new body exists, so it cannot shift its own spawn point. The
  // random offset keeps successive bodies from starting on one spot.
  glm::vec3 local = crowd.center() + InsideUnitSphere(world().random);
  local.y = 0.f;
  engine::GameObject* body = scene().Instantiate(crowdPlayer, players);
  if (body == nullptr) return;  // unknown template: the scene has said so
  body->transform().SetLocalPosition(local);
  body->transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  playerList.emplace_back(body);
}

void CrowdController::DeSpawn() {
  if (playerList.empty()) {
    engine::LogInfo("CROWD_EMPTY", "GameOver");
    return;
  }
  engine::ObjectRef last = playerList.back();
  playerList.pop_back();
  // The entry is already off the list, so a reference whose object is gone still uses up one call.
  if (engine::GameObject* body = last.get()) scene().Destroy(*body);
}

}  // namespace Kavrin::Tools::Player
