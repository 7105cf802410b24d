// The insides of Physics2D: the registries (creation order, so every pass and every tie runs
// the same way in two identical worlds), the step's working set, the pairs carried from step
// to step and the reports waiting for delivery. Vectors are cleared and refilled, so a steady
// wheel steps without allocating.
#pragma once

#include "engine/physics2d/detail/solver.h"
#include "engine/physics2d/physics2d.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine::detail {

// Two colliders, the lower creation serial first. Pointers stay valid while both are
// registered: a collider that leaves takes its pairs along.
struct Pair2D {
  std::uint64_t serialA = 0;
  std::uint64_t serialB = 0;
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;

  friend bool operator<(const Pair2D& x, const Pair2D& y) {
    return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
  }
};

// A solid pair that began touching in one of the step's substeps.
struct Begin2D {
  Pair2D pair;
  int substep = 0;
  glm::vec2 point{0.f};
  glm::vec2 normal{0.f};  // from pair.a towards pair.b
};

enum class Report2D : std::uint8_t { TriggerExit, TriggerEnter, CollisionEnter };

struct Event2D {
  Report2D kind = Report2D::TriggerEnter;
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  glm::vec2 point{0.f};
  glm::vec2 normal{0.f};  // from a towards b
  bool dead = false;      // a collider of it left during delivery
};

struct Physics2DState {
  std::vector<Rigidbody2D*> bodies;  // registered, by creation serial
  std::vector<Collider2D*> colliders;
  std::vector<HingeJoint2D*> joints;

  std::vector<SolverBody> solverBodies;  // [0] is the world
  std::vector<ColliderProxy> proxies;
  std::vector<Contact> contacts;     // this substep's, sorted like their pairs
  std::vector<Pair2D> contactPairs;  // the next `touching`, being filled
  std::vector<Hinge> hinges;
  // Per solver slot: the solid colliders' total area, and their area-weighted second moment
  // per unit mass about the body's position (for computed inertia).
  std::vector<float> solidArea;
  std::vector<float> solidMoment;
  // Per solver slot: a parent link towards its sleep island's root, and per root the shortest
  // time any member has been slow.
  std::vector<int> island;
  std::vector<float> islandRest;

  std::vector<Pair2D> touching;     // solid pairs in contact at the latest substep, sorted
  std::vector<Begin2D> begins;      // this step's, in the order found
  std::vector<Pair2D> overlapping;  // trigger pairs overlapping at the end of the last step, sorted
  std::vector<Pair2D> nextOverlapping;

  std::vector<Event2D> events;  // exits, enters, collision begins
  std::vector<std::pair<Component*, std::uint64_t>> recipients;
  bool delivering = false;
};

}  // namespace engine::detail
