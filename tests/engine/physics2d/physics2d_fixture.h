// Shared set-up for the 2D physics tests: a World stepped one fixed step per Frame, the wheel
// scene's builders, and a component that logs every 2D report it gets as
// "<object> <Begin|Enter|Exit> <other object>".
#pragma once

#include "engine/physics2d/physics2d.h"
#include "engine/world/world.h"
#include "tests/engine/physics2d/wheel_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

using ReportLog = std::vector<std::string>;

class Recorder2D : public Component {
 public:
  explicit Recorder2D(ReportLog& log) : log_(log) {}

  std::function<void(const Collision2D&)> onBegin;  // extra behaviour for a test
  std::vector<Collision2D> begins;

  void OnCollisionEnter2D(const Collision2D& collision) override {
    begins.push_back(collision);
    Add("Begin", *collision.otherCollider);
    if (onBegin) onBegin(collision);
  }
  void OnTriggerEnter2D(Collider2D& other) override { Add("Enter", other); }
  void OnTriggerExit2D(Collider2D& other) override { Add("Exit", other); }

 private:
  void Add(const char* what, const Collider2D& other) {
    log_.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
  ReportLog& log_;
};

// Public: the case tables of parameterised tests build their scenes through it.
class Physics2DTest : public ::testing::Test {
 public:
  ReportLog log;  // outlives the world
  World world;

  Rigidbody2D& Body(const std::string& name, glm::vec2 position, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    return testing::Body(world, name, position, type);
  }
  // A body with one circle collider.
  Rigidbody2D& Ball(const std::string& name, glm::vec2 position, float radius,
                    RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    Rigidbody2D& b = Body(name, position, type);
    b.gameObject().AddComponent<CircleCollider2D>(radius);
    return b;
  }
  // A bodiless box, fixed in the world.
  GameObject& Wall(const std::string& name, glm::vec2 position, glm::vec2 size) {
    GameObject& o = world.scene.CreateObject(name);
    o.transform().SetLocalPosition({position, 0.f});
    o.AddComponent<BoxCollider2D>(size);
    return o;
  }
  Recorder2D& Record(GameObject& o) { return o.AddComponent<Recorder2D>(log); }
  Recorder2D& Record(Component& c) { return Record(c.gameObject()); }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Frame(kStep);
  }
  // Steps until `done` holds, at most `limit` steps; answers the steps taken.
  int StepUntil(const std::function<bool()>& done, int limit) {
    int steps = 0;
    for (; steps < limit && !done(); ++steps) Step();
    return steps;
  }
  // The reports since the last call.
  ReportLog Take() { return std::exchange(log, {}); }
};

}  // namespace engine::testing
