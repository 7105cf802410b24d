// Camera projection: between world positions and screen points of a Camera, for game code
// that lines up 3D objects with the interface (coins that fly to the money counter).
//
// A screen point is (x, y) in pixels of the drawing surface, origin top-left (as Input
// reports fingers), and z = the depth in world units along the camera's forward axis. The
// two functions undo each other for any point in front of the camera. They use the same view
// and projection as the renderer (engine/render/mesh.h), so the screen is the one drawn.
// Left out: orthographic cameras, viewport rectangles, clipping (a point behind the camera
// projects to a mirrored spot with a negative depth).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera;

[[nodiscard]] glm::vec3 WorldToScreenPoint(const Camera& camera, glm::vec3 world, glm::vec2 screenPixels);
[[nodiscard]] glm::vec3 ScreenToWorldPoint(const Camera& camera, glm::vec3 screen, glm::vec2 screenPixels);

}  // namespace engine
