// Checks on generated meshes shared by the art tests: whether a surface is closed (every edge
// met by exactly two triangles, once each way, after welding equal positions), whether each
// triangle's winding agrees with its vertices' normals, and the enclosed volume (positive
// when the faces point outward).
#pragma once

#include "engine/render/mesh.h"

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace art::testing {

// Directed edges, after welding, that have no partner running the other way, or that occur
// more than once: 0 for a closed, consistently wound surface.
inline int OpenOrTangledEdges(const engine::Mesh& mesh) {
  using Key = std::tuple<long, long, long>;
  std::map<Key, int> ids;
  std::vector<int> weld(mesh.vertices.size());
  constexpr float kGrid = 1e4f;  // positions equal to 0.1 mm are one point
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const glm::vec3 p = mesh.vertices[i].position * kGrid;
    const Key key{std::lround(p.x), std::lround(p.y), std::lround(p.z)};
    weld[i] = ids.emplace(key, static_cast<int>(ids.size())).first->second;
  }
  std::map<std::pair<int, int>, int> edges;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const int v[3] = {weld[mesh.indices[t]], weld[mesh.indices[t + 1]], weld[mesh.indices[t + 2]]};
    for (int k = 0; k < 3; ++k) ++edges[{v[k], v[(k + 1) % 3]}];
  }
  int bad = 0;
  for (const auto& [edge, count] : edges) {
    const auto back = edges.find({edge.second, edge.first});
    if (count != 1 || back == edges.end() || back->second != 1) ++bad;
  }
  return bad;
}

// Triangles whose (b − a) × (c − a) points against their vertices' mean normal.
inline int WindingAgainstNormals(const engine::Mesh& mesh) {
  int bad = 0;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const engine::Vertex& a = mesh.vertices[mesh.indices[t]];
    const engine::Vertex& b = mesh.vertices[mesh.indices[t + 1]];
    const engine::Vertex& c = mesh.vertices[mesh.indices[t + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.f) ++bad;
  }
  return bad;
}

// Normals that are not of unit length.
inline int BadNormals(const engine::Mesh& mesh) {
  int bad = 0;
  for (const engine::Vertex& v : mesh.vertices)
    if (std::abs(glm::length(v.normal) - 1.f) > 1e-3f) ++bad;
  return bad;
}

// The volume a closed surface encloses: positive when its faces point outward.
inline float SignedVolume(const engine::Mesh& mesh) {
  double volume = 0.0;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const glm::vec3 a = mesh.vertices[mesh.indices[t]].position;
    const glm::vec3 b = mesh.vertices[mesh.indices[t + 1]].position;
    const glm::vec3 c = mesh.vertices[mesh.indices[t + 2]].position;
    volume += static_cast<double>(glm::dot(a, glm::cross(b, c))) / 6.0;
  }
  return static_cast<float>(volume);
}

inline int Triangles(const engine::Mesh& mesh) { return static_cast<int>(mesh.indices.size() / 3); }

}  // namespace art::testing
