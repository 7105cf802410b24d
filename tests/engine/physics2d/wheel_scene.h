// The reward wheel's parts as the 2D physics tests and the benchmark build them: a disc on a
// centre hinge with pegs and segment sensors on its rim, and a sprung ticker flap hinged above
// it, in metre-sized units like the game's.
#pragma once

#include "engine/physics2d/physics2d.h"
#include "engine/world/world.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace engine::testing {

constexpr float kStep = 0.02f;  // World's default fixed step; tests call Frame(kStep)

inline Rigidbody2D& Body(World& world, const std::string& name, glm::vec2 position,
                         RigidbodyType2D type = RigidbodyType2D::Dynamic, Transform* parent = nullptr) {
  GameObject& o = world.scene.CreateObject(name, parent);
  o.transform().SetLocalPosition({position, 0.f});
  Rigidbody2D& b = o.AddComponent<Rigidbody2D>();
  b.bodyType = type;
  return b;
}

inline GameObject& Child(World& world, const std::string& name, GameObject& parent, glm::vec2 local,
                         float degrees = 0.f) {
  GameObject& o = world.scene.CreateObject(name, &parent.transform());
  o.transform().SetLocalPosition({local, 0.f});
  o.transform().SetLocalEulerAngles({0.f, 0.f, degrees});
  return o;
}

struct WheelDesc {
  int pegs = 0;
  int segments = 0;          // trigger sensors, segment i centred at (i + 0.5) * 360 / segments degrees
  float startDegrees = 0.f;  // the wheel's rotation before the first step
  float radius = 1.8f;       // the disc
  float pegRing = 1.9f;      // peg centres, peg i at i * 360 / pegs degrees
  float pegRadius = 0.08f;
  float mass = 5.f;
};

struct Wheel {
  GameObject* object = nullptr;
  Rigidbody2D* body = nullptr;
  std::vector<GameObject*> pegs;
  std::vector<GameObject*> segments;
};

// The disc is pinned to the world at its centre, the origin.
inline Wheel MakeWheel(World& world, const WheelDesc& desc) {
  Wheel w;
  w.body = &Body(world, "wheel", {0.f, 0.f});
  w.object = &w.body->gameObject();
  w.body->mass = desc.mass;
  w.body->rotation = desc.startDegrees;
  w.object->AddComponent<CircleCollider2D>(desc.radius);
  w.object->AddComponent<HingeJoint2D>();
  for (int i = 0; i < desc.pegs; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(desc.pegs);
    GameObject& peg =
        Child(world, "peg" + std::to_string(i), *w.object, desc.pegRing * glm::vec2(std::cos(a), std::sin(a)));
    peg.AddComponent<CircleCollider2D>(desc.pegRadius);
    w.pegs.push_back(&peg);
  }
  // Wide boxes (0.3 along the radius, 0.6 across) with small gaps between them, inside the disc.
  for (int i = 0; i < desc.segments; ++i) {
    const float degrees = 360.f * (static_cast<float>(i) + 0.5f) / static_cast<float>(desc.segments);
    const float a = glm::radians(degrees);
    GameObject& segment =
        Child(world, "segment" + std::to_string(i), *w.object, 1.45f * glm::vec2(std::cos(a), std::sin(a)), degrees);
    segment.AddComponent<BoxCollider2D>(glm::vec2(0.3f, 0.6f)).isTrigger = true;
    w.segments.push_back(&segment);
  }
  return w;
}

constexpr glm::vec2 kHingePoint{0.f, 2.4f};  // the flap hangs from here, above the wheel's top
constexpr float kFlapLength = 0.5f;          // its tip reaches y = 1.9, into the pegs' ring

struct FlapDesc {
  float springPerDegree = 0.1f;
  float damping = 0.004f;
  float restAngle = 0.f;
  bool ticker = false;  // a small trigger child down in the segments' ring, at y = 1.55
};

struct Flap {
  GameObject* object = nullptr;
  Rigidbody2D* body = nullptr;
  HingeJoint2D* hinge = nullptr;
  GameObject* ticker = nullptr;
};

// A thin box hanging from kHingePoint, sprung back to restAngle.
inline Flap MakeFlap(World& world, const FlapDesc& desc = {}) {
  Flap f;
  f.body = &Body(world, "flap", kHingePoint - glm::vec2(0.f, kFlapLength * 0.5f));
  f.object = &f.body->gameObject();
  f.body->mass = 0.1f;
  f.object->AddComponent<BoxCollider2D>(glm::vec2(0.06f, kFlapLength));
  f.hinge = &f.object->AddComponent<HingeJoint2D>();
  f.hinge->anchor = {0.f, kFlapLength * 0.5f};
  f.hinge->connectedAnchor = kHingePoint;
  f.hinge->useSpring = true;
  f.hinge->springTorquePerDegree = desc.springPerDegree;
  f.hinge->springDamping = desc.damping;
  f.hinge->restAngle = desc.restAngle;
  if (desc.ticker) {
    f.ticker = &Child(world, "ticker", *f.object, {0.f, 1.55f - f.body->position.y});
    f.ticker->AddComponent<CircleCollider2D>(0.03f).isTrigger = true;
  }
  return f;
}

// Where the flap's top is, which the hinge holds at kHingePoint.
inline glm::vec2 FlapTop(const Rigidbody2D& flap) {
  const float a = glm::radians(flap.rotation);
  return flap.position + glm::vec2(-std::sin(a), std::cos(a)) * (kFlapLength * 0.5f);
}

// Turns the flap about its hinge to `degrees`, at rest.
inline void PoseFlap(Flap& flap, float degrees) {
  const float a = glm::radians(degrees);
  flap.body->rotation = degrees;
  flap.body->position = kHingePoint - glm::vec2(-std::sin(a), std::cos(a)) * (kFlapLength * 0.5f);
}

// The torque that sets `body` turning at `degreesPerSecond` in one step (after a first step
// has worked out its inertia).
inline float SpinTorque(const Rigidbody2D& body, float degreesPerSecond) {
  return glm::radians(degreesPerSecond) * body.usedInertia() / kStep;
}

}  // namespace engine::testing
