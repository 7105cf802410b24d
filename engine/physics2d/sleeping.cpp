// Sleeping: waking what a moving body touches or holds, the islands of bodies that touched or
// shared a hinge during the step, and putting a whole island to sleep at once.
#include "engine/physics2d/detail/bodies.h"
#include "engine/physics2d/detail/state.h"
#include "engine/physics2d/physics2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::Contact;
using detail::Hinge;
using detail::Movable;
using detail::Moving;
using detail::SolverBody;
using detail::UsedMass;

namespace {

// The root of `slot`'s island in the union-find links `up`.
int IslandOf(std::vector<int>& up, int slot) {
  auto parent = [&up](int i) -> int& { return up[static_cast<size_t>(i)]; };
  while (parent(slot) != slot) {
    parent(slot) = parent(parent(slot));  // halves the path as it goes
    slot = parent(slot);
  }
  return slot;
}

}  // namespace

// A sleeping body touched or held by a moving one wakes. It starts from rest, so waking does
// not spread further within the step.
void Physics2D::WakeTouched() {
  auto& s = *state_;
  auto wake = [&s](int slot) {
    SolverBody& sb = s.solverBodies[static_cast<size_t>(slot)];
    if (sb.body == nullptr || !sb.body->sleeping_) return;
    sb.body->WakeUp();
    sb.invMass = 1.f / UsedMass(*sb.body);
    sb.invInertia = 1.f / sb.body->usedInertia_;
  };
  auto meet = [&](int x, int y) {
    const bool xMoving = Moving(s.solverBodies[static_cast<size_t>(x)]);
    const bool yMoving = Moving(s.solverBodies[static_cast<size_t>(y)]);
    if (xMoving) wake(y);
    if (yMoving) wake(x);
  };
  for (const Contact& c : s.contacts) meet(c.bodyA, c.bodyB);
  for (const Hinge& h : s.hinges) meet(h.bodyA, h.bodyB);
}

// Bodies that touched or shared a hinge during the step form a sleep island.
void Physics2D::LinkIslands() {
  auto& s = *state_;
  auto dynamic = [&s](int i) {
    return i != 0 && s.solverBodies[static_cast<size_t>(i)].body->bodyType == RigidbodyType2D::Dynamic;
  };
  auto link = [&](int a, int b) {
    if (dynamic(a) && dynamic(b)) s.island[static_cast<size_t>(IslandOf(s.island, a))] = IslandOf(s.island, b);
  };
  for (const Contact& c : s.contacts) link(c.bodyA, c.bodyB);
  for (const Hinge& h : s.hinges) link(h.bodyA, h.bodyB);
}

// An island falls asleep once every member has been slow for kTimeToSleep: a wheel must not
// stop while the flap pressing on it still swings. A sleeping body's time stays at
// kTimeToSleep or more, so it never holds its island awake.
void Physics2D::UpdateSleep(float dt) {
  auto& s = *state_;
  const size_t n = s.solverBodies.size();
  s.islandRest.assign(n, INFINITY);
  for (size_t i = 1; i < n; ++i) {
    SolverBody& sb = s.solverBodies[i];
    Rigidbody2D& b = *sb.body;
    if (b.bodyType != RigidbodyType2D::Dynamic) continue;
    if (Movable(sb)) b.sleepTime_ = Moving(sb) ? 0.f : b.sleepTime_ + dt;
    float& rest = s.islandRest[static_cast<size_t>(IslandOf(s.island, static_cast<int>(i)))];
    rest = std::min(rest, b.sleepTime_);
  }
  for (size_t i = 1; i < n; ++i) {
    SolverBody& sb = s.solverBodies[i];
    if (!Movable(sb) || s.islandRest[static_cast<size_t>(IslandOf(s.island, static_cast<int>(i)))] < kTimeToSleep)
      continue;
    sb.body->sleeping_ = true;
    sb.velocity = glm::vec2(0.f);
    sb.angularVelocity = 0.f;
  }
}

}  // namespace engine
