// Test scene: built from boxes so it needs no font or asset.
#include "tests/render/test_scene.h"

#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/world/world.h"

#include <algorithm>
#include <cmath>

namespace render_test {

// Shifts the mesh sideways by this frame's finger movement and keeps it spinning about y. A drag
// across the full screen width is worth kUnitsPerScreenWidth, whatever the resolution.
void TestMeshMover::Update() {
  engine::World& w = world();
  const engine::Input& input = w.input;
  float dragPixels = 0.f;
  // All fingers add up: two moving the same way count double, and opposite ones cancel.
  for (const engine::Finger& f : input.fingers()) dragPixels += f.delta.x;
  engine::Transform& t = transform();
  glm::vec3 p = t.localPosition();
  // At least 1, so that a screen size not yet set cannot cause a division by zero.
  const float width = static_cast<float>(std::max(1, input.screenWidth()));
  p.x = std::clamp(p.x + dragPixels / width * kUnitsPerScreenWidth, -kMaxOffset, kMaxOffset);
  t.SetLocalPosition(p);
  // Wrapped at 360 so the angle stays small and keeps its float precision over a long run.
  spinDegrees_ = std::fmod(spinDegrees_ + kSpinDegreesPerSecond * w.time.deltaTime(), 360.f);
  t.SetLocalEulerAngles(glm::vec3(0.f, spinDegrees_, 0.f));
}

// The boxes stack from y = 0: the foot reaches 0.2, the stem goes on to 1.9, and the flag overlaps
// the stem so no gap shows.
std::shared_ptr<const engine::Mesh> MakeDigitOneMesh() {
  const glm::vec4 orange(1.f, 0.55f, 0.1f, 1.f);
  auto mesh = std::make_shared<engine::Mesh>();
  engine::AppendBox(*mesh, {0.f, 1.05f, 0.f}, {0.4f, 1.7f, 0.4f}, orange);   // stem
  engine::AppendBox(*mesh, {-0.3f, 1.7f, 0.f}, {0.4f, 0.3f, 0.4f}, orange);  // flag, to the left
  engine::AppendBox(*mesh, {0.f, 0.1f, 0.f}, {1.1f, 0.2f, 0.4f}, orange);    // foot
  return mesh;
}

void BuildTestScene(engine::Scene& scene) {
  engine::GameObject& camera = scene.CreateObject("camera");
  auto& cam = camera.AddComponent<engine::Camera>();
  cam.clearColour = glm::vec4(0.35f, 0.62f, 0.95f, 1.f);
  camera.transform().SetLocalPosition({0.f, 3.f, -7.f});
  camera.transform().SetLocalEulerAngles({15.f, 0.f, 0.f});  // looking a little down

  engine::GameObject& floor = scene.CreateObject("floor");
  floor.AddComponent<engine::MeshRenderer>(
      std::make_shared<engine::Mesh>(engine::MakeBox({6.f, 0.2f, 24.f}, {0.9f, 0.9f, 0.94f, 1.f})));
  // Half its thickness down, which puts the top face at y = 0, under the digit's foot.
  floor.transform().SetLocalPosition({0.f, -0.1f, 5.f});

  engine::GameObject& one = scene.CreateObject("testMesh");
  one.AddComponent<engine::MeshRenderer>(MakeDigitOneMesh());
  one.AddComponent<TestMeshMover>();
}

}  // namespace render_test
