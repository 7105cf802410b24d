// Small mesh shapes the world art is made of, beyond the plain box: boxes with a vertical
// colour gradient, upright and lying cylinders (coins, posts), and a gate frame. Each function
// appends to a mesh so one object can carry a whole model in one draw.
// Left out: UVs, curved surfaces beyond cylinders.
#pragma once

#include "engine/render/mesh.h"

#include <glm/glm.hpp>

namespace art {

// A box whose vertex colours run from `bottom` to `top`.
void AppendGradientBox(engine::Mesh& mesh, glm::vec3 centre, glm::vec3 size, glm::vec4 top, glm::vec4 bottom);
// A cylinder standing on y (a coin lying flat when short), `sides` facets, smooth walls.
void AppendCylinder(engine::Mesh& mesh, glm::vec3 centre, float radius, float height, int sides, glm::vec4 cap,
                    glm::vec4 wall);

}  // namespace art
