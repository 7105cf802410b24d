// Outline extrusion. Every contour edge becomes its own quads (four vertices each), so a
// vertex normal can be smooth or sharp per corner without a shared-vertex search.
#include "art/extrude.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr float kMaxMiter = 2.5f;  // a needle-sharp corner's inset stays near the corner

// Collects vertices and indices for one Extrude call. It holds references to the caller's mesh and
// style, so both must outlive it. Add hands back an index, not a pointer, which stays valid while
// the vertex array grows.
struct Builder {
  engine::Mesh& mesh;
  float minY, maxY;
  const ExtrudeStyle& style;

  glm::vec4 Colour(float y, float shade) const {
    // An outline with no height would divide by zero here; it takes the top colour throughout.
    // Shade below darkens the colour but leaves its alpha alone.
    const float t = maxY > minY ? (y - minY) / (maxY - minY) : 1.f;
    glm::vec4 c = glm::mix(style.bottomColour, style.topColour, t);
    return {glm::vec3(c) * shade, c.a};
  }
  std::uint32_t Add(glm::vec3 p, glm::vec3 n, float shade) {
    mesh.vertices.push_back({p, n, Colour(p.y, shade)});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
  }
  // Two triangles, wound so that their face normal agrees with the vertices' normals.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    const auto& v = mesh.vertices;
    const glm::vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    const glm::vec3 wanted = v[a].normal + v[b].normal + v[c].normal + v[d].normal;
    // The sum of the corner normals points out of the solid, so a negative dot product means the
    // corners were passed clockwise as seen from outside. Callers therefore need not track contour
    // orientation, only pass the corners in order around the quad.
    if (glm::dot(face, wanted) >= 0.f)
      mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
    else
      mesh.indices.insert(mesh.indices.end(), {a, c, b, a, d, c});
  }
};

glm::vec2 EdgeNormal(glm::vec2 a, glm::vec2 b, float sign) {
  const glm::vec2 d = b - a;
  const float length = glm::length(d);
  // Repeated points give an edge without direction. The zero normal marks it, and the wall loop
  // skips such edges.
  if (length <= 0.f) return {0.f, 0.f};
  return glm::vec2(d.y, -d.x) * (sign / length);
}

}  // namespace

// Triangulation indices refer to all contours' points laid end to end, so points, before, after
// and inset share that order, and each loop advances base by the contour's size.
engine::Mesh Extrude(const std::vector<Contour>& contours, const ExtrudeStyle& style) {
  engine::Mesh mesh;
  const Triangulation faces = Triangulate(contours);
  if (faces.indices.empty()) return mesh;

  float minY = 1e30f, maxY = -1e30f;
  std::vector<glm::vec2> points;
  for (const Contour& contour : contours)
    for (const glm::vec2 p : contour) {
      points.push_back(p);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  Builder build{mesh, minY, maxY, style};
  const float front = -style.depth * 0.5f;
  const float back = style.depth * 0.5f;
  // With the default style the front lies at z −0.07, the bevel ends at −0.061 and the back is at
  // 0.07. The bevel must stay smaller than the depth, or the walls would have no length left.
  const float bevelZ = front + style.bevel;
  const float smoothCos = std::cos(glm::radians(style.smoothAngleDegrees));

  // Per point: the outward normals of the edge before and after it, and the inset position.
  std::vector<glm::vec2> before(points.size()), after(points.size()), inset(points.size());
  std::size_t base = 0;
  for (std::size_t c = 0; c < contours.size(); ++c) {
    const Contour& contour = contours[c];
    const std::size_t n = contour.size();
    // Outward = away from solid: outers run counter-clockwise, holes clockwise.
    const bool counterClockwise = SignedArea(contour) > 0.f;
    // A counter-clockwise outer and a clockwise hole both give +1; a contour drawn the other way
    // round gives −1, which turns its normals back out of the solid.
    const float sign = counterClockwise != faces.isHole[c] ? 1.f : -1.f;
    for (std::size_t i = 0; i < n; ++i) {
      const glm::vec2 prev = contour[(i + n - 1) % n], here = contour[i], next = contour[(i + 1) % n];
      before[base + i] = EdgeNormal(prev, here, sign);
      after[base + i] = EdgeNormal(here, next, sign);
      const glm::vec2 sum = before[base + i] + after[base + i];
      // Dividing by 1 + dot makes the inset move by the full bevel from both edges: normals (1, 0)
      // and (0, 1) give a miter of (1, 1), a straight run gives the plain normal. Where the
      // outline doubles back the divisor nears zero, so one edge's normal is used instead.
      const float denominator = 1.f + glm::dot(before[base + i], after[base + i]);
      glm::vec2 miter = denominator > 1e-4f ? sum / denominator : after[base + i];
      if (glm::length(miter) > kMaxMiter) miter = glm::normalize(miter) * kMaxMiter;
      inset[base + i] = here - miter * style.bevel;
    }
    base += n;
  }

  // Faces: the front (inset, facing −z) and the back. The inset outline is triangulated on
  // its own: the outline's triangles, moved inward, could fold over in thin strokes.
  std::vector<Contour> insetContours;
  base = 0;
  for (const Contour& contour : contours) {
    insetContours.emplace_back(inset.begin() + static_cast<std::ptrdiff_t>(base),
                               inset.begin() + static_cast<std::ptrdiff_t>(base + contour.size()));
    base += contour.size();
  }
  // The inset keeps the number and order of the points, so these indices fit the front vertices.
  // Without a bevel, inset and outline coincide and one triangulation serves both.
  const Triangulation frontFaces = style.bevel > 0.f ? Triangulate(insetContours) : faces;
  const std::uint32_t frontStart = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const glm::vec2 p : inset) build.Add({p, front}, {0.f, 0.f, -1.f}, 1.f);
  const std::uint32_t backStart = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const glm::vec2 p : points) build.Add({p, back}, {0.f, 0.f, 1.f}, style.sideShade);
  for (std::size_t t = 0; t + 2 < frontFaces.indices.size(); t += 3) {
    const std::uint32_t a = frontFaces.indices[t], b = frontFaces.indices[t + 1], c = frontFaces.indices[t + 2];
    // Two corners are swapped compared with the back, because this face looks the opposite way.
    mesh.indices.insert(mesh.indices.end(), {frontStart + a, frontStart + c, frontStart + b});
  }
  for (std::size_t t = 0; t + 2 < faces.indices.size(); t += 3) {
    const std::uint32_t a = faces.indices[t], b = faces.indices[t + 1], c = faces.indices[t + 2];
    mesh.indices.insert(mesh.indices.end(), {backStart + a, backStart + b, backStart + c});
  }

  // Walls and bevel, edge by edge.
  base = 0;
  for (const Contour& contour : contours) {
    const std::size_t n = contour.size();
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t a = base + i, b = base + (i + 1) % n;
      const glm::vec2 edge = after[a];
      if (edge == glm::vec2(0.f)) continue;
      auto normalAt = [&](glm::vec2 other) {
        // At the default 40 degrees the limit is about 0.77: a 20 degree turn (0.94) blends, a
        // right angle (0) stays sharp. Both edges at a gentle corner compute the same sum, so the
        // shading meets without a seam.
        if (glm::dot(edge, other) >= smoothCos) return glm::normalize(edge + other);
        return edge;
      };
      const glm::vec2 na = normalAt(before[a]);
      const glm::vec2 nb = normalAt(after[b]);
      const glm::vec3 wa{na, 0.f}, wb{nb, 0.f};
      // The Add calls may run in any order, but each returns its own vertex's index, so the quad
      // is right either way.
      build.Quad(build.Add({points[a], bevelZ}, wa, style.sideShade),
                 build.Add({points[b], bevelZ}, wb, style.sideShade), build.Add({points[b], back}, wb, style.sideShade),
                 build.Add({points[a], back}, wa, style.sideShade));
      if (style.bevel > 0.f) {
        // The bevel goes in as far as it goes deep, so its normal leans 45 degrees between the
        // wall and the front.
        const glm::vec3 ba = glm::normalize(glm::vec3(na, -1.f)), bb = glm::normalize(glm::vec3(nb, -1.f));
        build.Quad(build.Add({inset[a], front}, ba, 1.f), build.Add({inset[b], front}, bb, 1.f),
                   build.Add({points[b], bevelZ}, bb, 1.f), build.Add({points[a], bevelZ}, ba, 1.f));
      }
    }
    base += n;
  }
  return mesh;
}

}  // namespace art
