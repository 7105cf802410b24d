// Mesh shapes. Winding: (b − a) × (c − a) points outward, as engine::Mesh asks. The curved
// shapes set their normals first and wind each triangle to agree with them (Builder), so
// one rule orients every face, whichever way a parametrisation happens to run.
#include "art/mesh_shapes.h"

#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr float kTau = 6.2831853f;
constexpr float kPi = 3.14159265f;

struct Builder {
  engine::Mesh& mesh;

  std::uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec4 c) {
    mesh.vertices.push_back({p, n, c});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
  }
  // Skips triangles with no area (the corners a pole or a tip shares), measured against the
  // triangle's own size so a large and a tiny shape are judged alike.
  void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = mesh.vertices;
    const glm::vec3 ab = v[b].position - v[a].position, ac = v[c].position - v[a].position;
    const glm::vec3 face = glm::cross(ab, ac);
    if (glm::dot(face, face) <= 1e-10f * glm::dot(ab, ab) * glm::dot(ac, ac)) return;
    const glm::vec3 wanted = v[a].normal + v[b].normal + v[c].normal;
    if (glm::dot(face, wanted) >= 0.f)
      mesh.indices.insert(mesh.indices.end(), {a, b, c});
    else
      mesh.indices.insert(mesh.indices.end(), {a, c, b});
  }
  // a b c d round the quad's edge, in either direction.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  // A grid of rows × columns vertices (row-major from `first`), quads between neighbours;
  // columns wrap when `wrap` (the last column joins the first).
  void Grid(std::uint32_t first, int rows, int columns, bool wrap) {
    const int spans = wrap ? columns : columns - 1;
    for (int i = 0; i + 1 < rows; ++i)
      for (int j = 0; j < spans; ++j) {
        const int k = (j + 1) % columns;
        auto at = [&](int r, int c) { return first + static_cast<std::uint32_t>(r * columns + c); };
        Quad(at(i, j), at(i + 1, j), at(i + 1, k), at(i, k));
      }
  }
  // A flat cap over `ring` (in order round it), fanned from its middle, facing `normal`.
  void Cap(const std::vector<glm::vec3>& ring, glm::vec3 normal, glm::vec4 colour) {
    glm::vec3 middle(0.f);
    for (const glm::vec3& p : ring) middle += p;
    middle /= static_cast<float>(ring.size());
    const std::uint32_t centre = Add(middle, normal, colour);
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const glm::vec3& p : ring) Add(p, normal, colour);
    const auto n = static_cast<std::uint32_t>(ring.size());
    for (std::uint32_t k = 0; k < n; ++k) Tri(centre, first + k, first + (k + 1) % n);
  }
};

// A point of the unit sphere; the poles exactly on the axis, so their corners weld.
glm::vec3 OnSphere(float polar, float around, bool pole) {
  if (pole) return {0.f, std::cos(polar) > 0.f ? 1.f : -1.f, 0.f};
  return {std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around)};
}

glm::vec3 AnyPerpendicular(glm::vec3 t) {
  const glm::vec3 helper = std::abs(t.y) < 0.9f ? glm::vec3(0.f, 1.f, 0.f) : glm::vec3(1.f, 0.f, 0.f);
  return glm::normalize(glm::cross(helper, t));
}

}  // namespace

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
    const float a = kTau * static_cast<float>(k) / static_cast<float>(sides);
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

void AppendPlaced(engine::Mesh& mesh, const engine::Mesh& part, const glm::mat4& placement) {
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(placement)));
  const bool mirrored = glm::determinant(glm::mat3(placement)) < 0.f;
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  for (engine::Vertex v : part.vertices) {
    v.position = glm::vec3(placement * glm::vec4(v.position, 1.f));
    const glm::vec3 n = normals * v.normal;
    v.normal = glm::dot(n, n) > 0.f ? glm::normalize(n) : n;
    mesh.vertices.push_back(v);
  }
  for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
    const std::uint32_t a = base + part.indices[t], b = base + part.indices[t + 1], c = base + part.indices[t + 2];
    if (mirrored)
      mesh.indices.insert(mesh.indices.end(), {a, c, b});
    else
      mesh.indices.insert(mesh.indices.end(), {a, b, c});
  }
}

glm::mat4 Place(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
  const glm::mat4 turn = glm::mat4_cast(engine::Transform::FromEuler(eulerDegrees));
  return glm::translate(glm::mat4(1.f), position) * turn * glm::scale(glm::mat4(1.f), scale);
}

void Shade(engine::Mesh& mesh, std::size_t first, float factor) {
  for (std::size_t i = first; i < mesh.vertices.size(); ++i) {
    glm::vec4& c = mesh.vertices[i].colour;
    c = {glm::vec3(c) * factor, c.a};
  }
}

engine::Mesh MakeSphere(glm::vec3 radii, int segments, int rings, glm::vec4 colour) {
  engine::Mesh mesh;
  Builder b{mesh};
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  const glm::vec3 inverseSquare = 1.f / (radii * radii);
  for (int i = 0; i <= rings; ++i) {
    const float polar = kPi * static_cast<float>(i) / static_cast<float>(rings);
    for (int j = 0; j < segments; ++j) {
      const float around = kTau * static_cast<float>(j) / static_cast<float>(segments);
      const glm::vec3 unit = OnSphere(polar, around, i == 0 || i == rings);
      const glm::vec3 p = unit * radii;
      // An ellipsoid's normal is the gradient of its equation, p / r².
      b.Add(p, glm::normalize(p * inverseSquare + unit * 1e-6f), colour);
    }
  }
  b.Grid(0, rings + 1, segments, true);
  return mesh;
}

engine::Mesh MakeCapsule(float radius, float height, int segments, int rings, glm::vec4 colour) {
  engine::Mesh mesh;
  Builder b{mesh};
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  const float half = std::max(height * 0.5f - radius, 0.f);
  int rows = 0;
  // Top half-sphere down to its equator, then the bottom one from its equator.
  for (int half_ = 0; half_ < 2; ++half_) {
    for (int i = 0; i <= rings; ++i) {
      const float polar = kPi * 0.5f * static_cast<float>(half_ == 0 ? i : rings + i) / static_cast<float>(rings);
      const float lift = half_ == 0 ? half : -half;
      for (int j = 0; j < segments; ++j) {
        const float around = kTau * static_cast<float>(j) / static_cast<float>(segments);
        const glm::vec3 unit = OnSphere(polar, around, (half_ == 0 && i == 0) || (half_ == 1 && i == rings));
        b.Add(unit * radius + glm::vec3(0.f, lift, 0.f), unit, colour);
      }
      ++rows;
    }
  }
  b.Grid(0, rows, segments, true);
  return mesh;
}

engine::Mesh MakeCone(float bottomRadius, float topRadius, float height, int sides, glm::vec4 colour) {
  engine::Mesh mesh;
  Builder b{mesh};
  sides = std::max(sides, 3);
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  std::vector<glm::vec3> bottom, top;
  const std::uint32_t wall = static_cast<std::uint32_t>(mesh.vertices.size());
  for (int k = 0; k < sides; ++k) {
    // The wall's slope: its normal leans up by how much the radius shrinks over the height.
    const float a = kTau * static_cast<float>(k) / static_cast<float>(sides);
    const glm::vec3 radial{std::cos(a), 0.f, std::sin(a)};
    const glm::vec3 n = glm::normalize(radial * height + glm::vec3(0.f, bottomRadius - topRadius, 0.f));
    bottom.push_back(radial * bottomRadius + glm::vec3(0.f, y0, 0.f));
    top.push_back(radial * topRadius + glm::vec3(0.f, y1, 0.f));
    b.Add(bottom.back(), n, colour);
    b.Add(top.back(), n, colour);
  }
  b.Grid(wall, sides, 2, false);
  // Grid above runs along the ring; close the seam between the last and first side.
  b.Quad(wall + static_cast<std::uint32_t>(2 * (sides - 1)), wall, wall + 1,
         wall + static_cast<std::uint32_t>(2 * (sides - 1) + 1));
  b.Cap(bottom, {0.f, -1.f, 0.f}, colour);
  if (topRadius > 0.f) b.Cap(top, {0.f, 1.f, 0.f}, colour);
  return mesh;
}

engine::Mesh MakeTorus(float radius, float tubeRadius, int segments, int tubeSegments, glm::vec4 colour) {
  engine::Mesh mesh;
  Builder b{mesh};
  segments = std::max(segments, 3);
  tubeSegments = std::max(tubeSegments, 3);
  for (int i = 0; i < segments; ++i) {
    const float u = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 out{std::cos(u), 0.f, std::sin(u)};
    for (int j = 0; j < tubeSegments; ++j) {
      const float v = kTau * static_cast<float>(j) / static_cast<float>(tubeSegments);
      const glm::vec3 n = out * std::cos(v) + glm::vec3(0.f, std::sin(v), 0.f);
      b.Add(out * radius + n * tubeRadius, n, colour);
    }
  }
  // Rows are the stations round the ring, wrapping too: the last row joins the first.
  b.Grid(0, segments, tubeSegments, true);
  const auto last = static_cast<std::uint32_t>((segments - 1) * tubeSegments);
  for (int j = 0; j < tubeSegments; ++j) {
    const auto k = static_cast<std::uint32_t>((j + 1) % tubeSegments);
    b.Quad(last + static_cast<std::uint32_t>(j), static_cast<std::uint32_t>(j), k, last + k);
  }
  return mesh;
}

engine::Mesh MakeTube(const std::vector<glm::vec3>& path, const TubeStyle& style) {
  engine::Mesh mesh;
  Builder b{mesh};
  const std::size_t n = path.size();
  if (n < 2) return mesh;
  const int sides = std::max(style.sides, 3);
  // Directions: along each segment, and at each point the mean of its two (a mitre).
  auto direction = [&](std::size_t i, std::size_t j) {
    const glm::vec3 d = path[j] - path[i];
    return glm::dot(d, d) > 0.f ? glm::normalize(d) : glm::vec3(0.f, 0.f, 1.f);
  };
  std::vector<glm::vec3> tangent(n);
  for (std::size_t i = 0; i < n; ++i) {
    const bool first = i == 0, last = i + 1 == n;
    glm::vec3 t;
    if (style.loop)
      t = direction((i + n - 1) % n, i) + direction(i, (i + 1) % n);
    else
      t = first ? direction(0, 1) : last ? direction(n - 2, n - 1) : direction(i - 1, i) + direction(i, i + 1);
    tangent[i] = glm::dot(t, t) > 1e-12f ? glm::normalize(t) : direction(i == 0 ? 0 : i - 1, i == 0 ? 1 : i);
  }
  // Frames carried along the path without twisting (each normal is the last one, made
  // perpendicular to the new direction).
  std::vector<glm::vec3> normal(n), binormal(n);
  normal[0] = AnyPerpendicular(tangent[0]);
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) {
      glm::vec3 m = normal[i - 1] - tangent[i] * glm::dot(normal[i - 1], tangent[i]);
      normal[i] = glm::dot(m, m) > 1e-12f ? glm::normalize(m) : AnyPerpendicular(tangent[i]);
    }
    binormal[i] = glm::cross(tangent[i], normal[i]);
  }
  // A mitred ring is wider across the bend: 1 / cos(half the turn), kept sane at sharp turns.
  auto ring = [&](std::size_t i, float r) {
    std::vector<glm::vec3> points;
    glm::vec3 along = i > 0 ? direction(i - 1, i) : tangent[i];
    if (style.loop && i == 0) along = direction(n - 1, 0);
    const float stretch = 1.f / std::max(glm::dot(along, tangent[i]), 0.5f);
    for (int k = 0; k < sides; ++k) {
      const float a = kTau * static_cast<float>(k) / static_cast<float>(sides);
      glm::vec3 offset = (normal[i] * std::cos(a) + binormal[i] * std::sin(a)) * r;
      // Stretch only the part along the bend, leaving the ring's plane perpendicular to the mitre.
      const glm::vec3 bend = along - tangent[i] * glm::dot(along, tangent[i]);
      if (glm::dot(bend, bend) > 1e-12f) {
        const glm::vec3 w = glm::normalize(bend);
        offset += w * glm::dot(offset, w) * (stretch - 1.f);
      }
      points.push_back(path[i] + offset);
    }
    return points;
  };
  const std::size_t stations = style.loop ? n + 1 : n;  // a loop repeats its first ring at the end
  auto wall = [&](float r, float outward, glm::vec4 colour) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::size_t s = 0; s < stations; ++s) {
      const std::size_t i = s % n;
      const std::vector<glm::vec3> points = ring(i, r);
      for (int k = 0; k < sides; ++k) {
        const glm::vec3 radial = glm::normalize(points[static_cast<std::size_t>(k)] - path[i]);
        b.Add(points[static_cast<std::size_t>(k)], radial * outward, colour);
      }
    }
    b.Grid(first, static_cast<int>(stations), sides, true);
  };
  wall(style.radius, 1.f, style.outside);
  const bool hollow = style.innerRadius > 0.f && style.innerRadius < style.radius;
  if (hollow) wall(style.innerRadius, -1.f, style.inside);
  if (style.loop) return mesh;
  // Ends: a disc for a rod, a flat ring between the walls for a pipe.
  for (const std::size_t i : {std::size_t{0}, n - 1}) {
    const glm::vec3 face = i == 0 ? -tangent[0] : tangent[n - 1];
    const std::vector<glm::vec3> outer = ring(i, style.radius);
    if (!hollow) {
      b.Cap(outer, face, style.outside);
      continue;
    }
    const std::vector<glm::vec3> inner = ring(i, style.innerRadius);
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int k = 0; k < sides; ++k) {
      b.Add(outer[static_cast<std::size_t>(k)], face, style.outside);
      b.Add(inner[static_cast<std::size_t>(k)], face, style.outside);
    }
    for (int k = 0; k < sides; ++k) {
      const auto a = first + static_cast<std::uint32_t>(2 * k);
      const auto c = first + static_cast<std::uint32_t>(2 * ((k + 1) % sides));
      b.Quad(a, c, c + 1, a + 1);
    }
  }
  return mesh;
}

std::vector<glm::vec3> RoundCorners(const std::vector<glm::vec3>& path, float radius, int steps, bool loop) {
  const std::size_t n = path.size();
  if (n < 3 || steps < 1 || radius <= 0.f) return path;
  std::vector<glm::vec3> out;
  for (std::size_t i = 0; i < n; ++i) {
    const bool end = !loop && (i == 0 || i + 1 == n);
    if (end) {
      out.push_back(path[i]);
      continue;
    }
    const glm::vec3 before = path[(i + n - 1) % n], corner = path[i], after = path[(i + 1) % n];
    // Up to half of each neighbouring segment, so two rounded corners never overlap.
    const float inLength = glm::length(corner - before), outLength = glm::length(after - corner);
    const float reach = std::min({radius, inLength * 0.5f, outLength * 0.5f});
    if (reach <= 0.f) {
      out.push_back(corner);
      continue;
    }
    const glm::vec3 start = corner + (before - corner) / inLength * reach;
    const glm::vec3 stop = corner + (after - corner) / outLength * reach;
    // A quadratic curve from start to stop pulled toward the corner.
    for (int s = 0; s <= steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(steps);
      out.push_back((1.f - t) * (1.f - t) * start + 2.f * (1.f - t) * t * corner + t * t * stop);
    }
  }
  return out;
}

std::vector<glm::vec3> HelixPath(float radius, float height, float turns, int stepsPerTurn) {
  std::vector<glm::vec3> path;
  const int steps = std::max(1, static_cast<int>(std::ceil(turns * static_cast<float>(stepsPerTurn))));
  for (int s = 0; s <= steps; ++s) {
    const float t = static_cast<float>(s) / static_cast<float>(steps);
    const float a = kTau * turns * t;
    path.push_back({std::cos(a) * radius, height * t, std::sin(a) * radius});
  }
  return path;
}

}  // namespace art
