// The foundation's test scene: a camera, a floor and one spinning "1"-shaped block named
// "testMesh". Dragging a finger moves the block sideways, so a person (or the browser test)
// can see input arrive. Later the game scene replaces it.
// Deliberately absent: anything of the game's rules.
#pragma once

#include "engine/scene/component.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>

namespace engine {
class Scene;
struct Mesh;
}  // namespace engine

namespace art {

struct TestSceneHooks {
  // A finger went down (id, position in drawing-surface pixels).
  std::function<void(int, glm::vec2)> onFingerDown;
};

// Spins its object about y and follows horizontal finger drags.
class TestMeshMover : public engine::Component {
 public:
  static constexpr float kSpinDegreesPerSecond = 90.f;
  static constexpr float kUnitsPerScreenWidth = 6.f;  // a full-width drag moves this far
  static constexpr float kMaxOffset = 2.5f;

  explicit TestMeshMover(TestSceneHooks hooks) : hooks_(std::move(hooks)) {}
  void Update() override;

  [[nodiscard]] int fingerDowns() const { return fingerDowns_; }

 private:
  TestSceneHooks hooks_;
  float spinDegrees_ = 0.f;
  int fingerDowns_ = 0;
};

// A "1" of boxes: stem, flag and foot, standing on y = 0, about 2 units tall.
std::shared_ptr<const engine::Mesh> MakeDigitOneMesh();

void BuildTestScene(engine::Scene& scene, const TestSceneHooks& hooks);

}  // namespace art
