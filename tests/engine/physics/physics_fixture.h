// Shared set-up for the physics tests: a World stepped one fixed step per Frame(0.02), object
// builders for boxes and spheres, and a component that logs every physics report it gets as
// "<object> <Event> <other object>".
#pragma once

#include "engine/physics/physics.h"
#include "engine/world/world.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

using ReportLog = std::vector<std::string>;

class PhysicsRecorder : public Component {
 public:
  explicit PhysicsRecorder(ReportLog& log) : log_(log) {}

  std::function<void(Collider&)> onEnter;  // extra behaviour for a test

  void OnTriggerEnter(Collider& other) override {
    Add("Enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override { Add("Stay", other); }
  void OnTriggerExit(Collider& other) override { Add("Exit", other); }
  void OnCollisionEnter(Collider& other) override { Add("Collision", other); }

 private:
  void Add(const char* what, Collider& other) {
    log_.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
  ReportLog& log_;
};

// Public: the case tables of parameterised tests build their scenes through it.
class PhysicsTest : public ::testing::Test {
 public:
  ReportLog log;  // outlives the world
  World world;

  GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger,
                  Transform* parent = nullptr) {
    GameObject& o = world.scene.CreateObject(name, parent);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>(size).SetTrigger(trigger);
    return o;
  }
  GameObject& Sphere(const std::string& name, glm::vec3 position, float radius, bool trigger,
                     Transform* parent = nullptr) {
    GameObject& o = world.scene.CreateObject(name, parent);
    o.transform().SetPosition(position);
    o.AddComponent<SphereCollider>(radius).SetTrigger(trigger);
    return o;
  }
  // A kinematic sphere trigger: the usual projectile.
  GameObject& Ball(const std::string& name, glm::vec3 position, float radius = 0.5f) {
    GameObject& o = Sphere(name, position, radius, true);
    o.AddComponent<Rigidbody>().isKinematic = true;
    return o;
  }
  PhysicsRecorder& Record(GameObject& o) { return o.AddComponent<PhysicsRecorder>(log); }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Frame(0.02);
  }
  // The reports since the last call.
  ReportLog Take() { return std::exchange(log, {}); }
};

}  // namespace engine::testing
