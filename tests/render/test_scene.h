// A scene for checking the renderer without the game: a camera, a floor and one spinning
// "1"-shaped block named "testMesh" that follows sideways finger drags. The render tests draw
// it; the game never builds it.
// Deliberately absent: anything of the game's rules, fonts and assets.
#pragma once

#include "engine/scene/component.h"

#include <memory>

namespace engine {
class Scene;
struct Mesh;
}  // namespace engine

namespace render_test {

// Spins its object about y and follows horizontal finger drags.
class TestMeshMover : public engine::Component {
 public:
  static constexpr float kSpinDegreesPerSecond = 90.f;
  static constexpr float kUnitsPerScreenWidth = 6.f;  // a full-width drag moves this far
  static constexpr float kMaxOffset = 2.5f;

  void Update() override;

 private:
  float spinDegrees_ = 0.f;
};

// A "1" of boxes: stem, flag and foot, standing on y = 0, about 2 units tall.
std::shared_ptr<const engine::Mesh> MakeDigitOneMesh();

void BuildTestScene(engine::Scene& scene);

}  // namespace render_test
