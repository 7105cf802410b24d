// Mesh shapes. Winding: (b − a) × (c − a) points outward, as engine::Mesh asks.
#include "art/mesh_shapes.h"

#include <cmath>

namespace art {

void AppendGradientBox(engine::Mesh& mesh, glm::vec3 centre, glm::vec3 size, glm::vec4 top, glm::vec4 bottom) {
  const std::size_t first = mesh.vertices.size();
  engine::AppendBox(mesh, centre, size, glm::vec4(1.f));
  const float low = centre.y - size.y * 0.5f;
  for (std::size_t i = first; i < mesh.vertices.size(); ++i) {
    const float t = size.y > 0.f ? (mesh.vertices[i].position.y - low) / size.y : 1.f;
    mesh.vertices[i].colour = glm::mix(bottom, top, t);
  }
}

void AppendCylinder(engine::Mesh& mesh, glm::vec3 centre, float radius, float height, int sides, glm::vec4 cap,
                    glm::vec4 wall) {
  const float y0 = centre.y - height * 0.5f, y1 = centre.y + height * 0.5f;
  auto at = [&](int k) {
    const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(sides);
    return glm::vec2(std::cos(a), std::sin(a));
  };
  auto add = [&](glm::vec3 p, glm::vec3 n, glm::vec4 c) {
    mesh.vertices.push_back({p, n, c});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
  };
  // Caps: fans round their centres.
  for (const float side : {1.f, -1.f}) {
    const float y = side > 0.f ? y1 : y0;
    const std::uint32_t middle = add({centre.x, y, centre.z}, {0.f, side, 0.f}, cap);
    const std::uint32_t ring = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int k = 0; k < sides; ++k) {
      const glm::vec2 d = at(k);
      add({centre.x + d.x * radius, y, centre.z + d.y * radius}, {0.f, side, 0.f}, cap);
    }
    for (int k = 0; k < sides; ++k) {
      const std::uint32_t a = ring + static_cast<std::uint32_t>(k);
      const std::uint32_t b = ring + static_cast<std::uint32_t>((k + 1) % sides);
      // Counter-clockwise seen from outside: the angle runs x → z, which is clockwise seen from +y.
      if (side > 0.f)
        mesh.indices.insert(mesh.indices.end(), {middle, b, a});
      else
        mesh.indices.insert(mesh.indices.end(), {middle, a, b});
    }
  }
  // Wall.
  const std::uint32_t wallStart = static_cast<std::uint32_t>(mesh.vertices.size());
  for (int k = 0; k <= sides; ++k) {
    const glm::vec2 d = at(k);
    const glm::vec3 n{d.x, 0.f, d.y};
    add({centre.x + d.x * radius, y0, centre.z + d.y * radius}, n, wall);
    add({centre.x + d.x * radius, y1, centre.z + d.y * radius}, n, wall);
  }
  for (int k = 0; k < sides; ++k) {
    const std::uint32_t a = wallStart + static_cast<std::uint32_t>(2 * k);
    mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

}  // namespace art
