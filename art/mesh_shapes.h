// Small mesh shapes the world art is made of, beyond the plain box: boxes with a vertical
// colour gradient, spheres and ellipsoids, capsules, cones and frustums, tori, and tubes swept
// along a path (pipes, springs, frames). Every closed shape is watertight with outward smooth
// normals, so it lights softly and reads at phone size.
//
// Two styles: Append… adds a shape in place to a mesh (one object, one draw); Make… builds a
// shape centred on the origin with its axis along +y, to be put where it belongs with
// AppendPlaced (moved, turned, scaled), so a model is a list of placed parts in one mesh.
// Left out: UVs (meshes here are untextured), levels of detail, boolean operations.
#pragma once

#include "engine/render/mesh.h"

#include <glm/glm.hpp>

#include <vector>

namespace art {

// A box whose vertex colours run from `bottom` to `top`.
void AppendGradientBox(engine::Mesh& mesh, glm::vec3 centre, glm::vec3 size, glm::vec4 top, glm::vec4 bottom);
// A cylinder standing on y (a coin lying flat when short), `sides` facets, smooth walls.
void AppendCylinder(engine::Mesh& mesh, glm::vec3 centre, float radius, float height, int sides, glm::vec4 cap,
                    glm::vec4 wall);

// Adds `part` moved by `placement`: positions by the matrix, normals by its inverse transpose;
// a mirroring placement keeps the triangles facing out.
void AppendPlaced(engine::Mesh& mesh, const engine::Mesh& part, const glm::mat4& placement);
// The placement that scales, then turns by `eulerDegrees` (x, y, z as the engine's
// transforms do), then moves to `position`.
[[nodiscard]] glm::mat4 Place(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.f),
                              glm::vec3 scale = glm::vec3(1.f));
// Multiplies every vertex colour from `first` on by `factor` (rgb only): shading of a part.
void Shade(engine::Mesh& mesh, std::size_t first, float factor);

// An ellipsoid with half-sizes `radii`; a sphere when they are equal. `segments` round y,
// `rings` from pole to pole.
[[nodiscard]] engine::Mesh MakeSphere(glm::vec3 radii, int segments, int rings, glm::vec4 colour);
// A capsule `height` tall in all (two half-spheres of `radius` joined by a cylinder);
// `rings` per half-sphere. A height below 2 × radius gives a sphere.
[[nodiscard]] engine::Mesh MakeCapsule(float radius, float height, int segments, int rings, glm::vec4 colour);
// A frustum from `bottomRadius` at y −height/2 to `topRadius` at +height/2, capped; a top
// radius of 0 makes a cone with its tip at the top.
[[nodiscard]] engine::Mesh MakeCone(float bottomRadius, float topRadius, float height, int sides, glm::vec4 colour);
// A ring lying in the xz plane: `radius` to the middle of the tube, `tubeRadius` of the tube.
[[nodiscard]] engine::Mesh MakeTorus(float radius, float tubeRadius, int segments, int tubeSegments, glm::vec4 colour);

struct TubeStyle {
  float radius = 0.5f;
  float innerRadius = 0.f;  // > 0: a hollow pipe whose wall runs from here to `radius`
  int sides = 16;
  bool loop = false;  // the path closes on itself: a ring with no ends
  glm::vec4 outside{1.f};
  glm::vec4 inside{1.f};  // the hollow's wall
};
// A tube swept along `path` (at least two points, in order). Rod and pipe ends are capped,
// so every tube is a closed surface. Corners are mitred; RoundCorners smooths them first.
[[nodiscard]] engine::Mesh MakeTube(const std::vector<glm::vec3>& path, const TubeStyle& style);
// The path with each inner corner replaced by an arc-like curve of `steps` points that starts
// and ends up to `radius` from the corner (less where the segments are short).
[[nodiscard]] std::vector<glm::vec3> RoundCorners(const std::vector<glm::vec3>& path, float radius, int steps,
                                                  bool loop = false);
// A helix round y from y 0 up to `height`: `turns` turns of `radius`, `stepsPerTurn` points each.
[[nodiscard]] std::vector<glm::vec3> HelixPath(float radius, float height, float turns, int stepsPerTurn);

}  // namespace art
