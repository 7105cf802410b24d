// Ear clipping with hole bridging. Holes are joined to their outer contour one at a time,
// rightmost hole first, by a cut from the hole's rightmost point to a vertex of the outer ring
// it can see (the classic ray-to-the-right construction); the joined ring is then clipped ear
// by ear. Bridges visit their two end points twice, so points that coincide with an ear's
// corners never count as lying inside it.
#include "art/triangulate.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace art {
namespace {

constexpr float kEpsilon = 1e-9f;

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return Cross(a, b, p) >= 0.f && Cross(b, c, p) >= 0.f && Cross(c, a, p) >= 0.f;
}

// Drops repeated points and points on a straight line: they would make zero-area ears.
std::vector<std::uint32_t> CleanRing(const std::vector<glm::vec2>& points, std::vector<std::uint32_t> ring) {
  bool changed = true;
  while (changed && ring.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < ring.size() && ring.size() >= 3; ++i) {
      const glm::vec2 prev = points[ring[(i + ring.size() - 1) % ring.size()]];
      const glm::vec2 here = points[ring[i]];
      const glm::vec2 next = points[ring[(i + 1) % ring.size()]];
      const float scale = glm::length(next - prev) * glm::length(here - prev) + kEpsilon;
      if (here == prev || std::abs(Cross(prev, here, next)) <= 1e-7f * scale) {
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        --i;
      }
    }
  }
  if (ring.size() < 3) ring.clear();
  return ring;
}

float RingArea(const std::vector<glm::vec2>& points, const std::vector<std::uint32_t>& ring) {
  float area = 0.f;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const glm::vec2 a = points[ring[i]];
    const glm::vec2 b = points[ring[(i + 1) % ring.size()]];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

// Whether direction `d` from ring vertex k lies inside the solid wedge at k.
bool InCone(const std::vector<glm::vec2>& points, const std::vector<std::uint32_t>& ring, std::size_t k, glm::vec2 d) {
  const glm::vec2 p = points[ring[k]];
  const glm::vec2 prev = points[ring[(k + ring.size() - 1) % ring.size()]];
  const glm::vec2 next = points[ring[(k + 1) % ring.size()]];
  const glm::vec2 target = p + d;
  if (Cross(prev, p, next) >= 0.f)  // convex corner
    return Cross(p, next, target) > 0.f && Cross(prev, p, target) > 0.f;
  return !(Cross(p, next, target) <= 0.f && Cross(prev, p, target) <= 0.f);
}

// Joins the clockwise `hole` into the counter-clockwise `ring`.
void Bridge(const std::vector<glm::vec2>& points, std::vector<std::uint32_t>& ring,
            const std::vector<std::uint32_t>& hole) {
  std::size_t m = 0;
  for (std::size_t i = 1; i < hole.size(); ++i) {
    const glm::vec2 p = points[hole[i]], best = points[hole[m]];
    if (p.x > best.x || (p.x == best.x && p.y < best.y)) m = i;
  }
  const glm::vec2 M = points[hole[m]];

  // The nearest ring edge that a ray from M to +x meets.
  float nearest = std::numeric_limits<float>::max();
  std::size_t candidate = ring.size();
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const glm::vec2 a = points[ring[i]];
    const glm::vec2 b = points[ring[(i + 1) % ring.size()]];
    if ((a.y > M.y) == (b.y > M.y)) continue;
    if (a.y == b.y) continue;
    const float x = a.x + (M.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (x < M.x || x >= nearest) continue;
    nearest = x;
    candidate = a.x > b.x ? i : (i + 1) % ring.size();
  }
  if (candidate == ring.size()) {
    // No edge to the right: the hole is not inside this ring after all; pick the nearest vertex.
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const float d = glm::length(points[ring[i]] - M);
      if (d < best) best = d, candidate = i;
    }
    nearest = points[ring[candidate]].x;
  }

  // A reflex vertex inside the triangle (M, hit, candidate) would hide the candidate: take the
  // one closest in angle to the ray instead.
  const glm::vec2 hit{nearest, M.y};
  glm::vec2 P = points[ring[candidate]];
  const glm::vec2 a = M, b = P.y < M.y ? P : hit, c = P.y < M.y ? hit : P;  // counter-clockwise
  float bestCos = -2.f, bestDist = std::numeric_limits<float>::max();
  bool replaced = false;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const glm::vec2 r = points[ring[i]];
    if (r == P) continue;
    const glm::vec2 prev = points[ring[(i + ring.size() - 1) % ring.size()]];
    const glm::vec2 next = points[ring[(i + 1) % ring.size()]];
    if (Cross(prev, r, next) > 0.f) continue;  // convex vertices cannot hide it
    if (!InTriangle(r, a, b, c)) continue;
    const glm::vec2 d = r - M;
    const float dist = glm::length(d);
    if (dist <= kEpsilon) continue;
    const float cosine = d.x / dist;
    if (cosine > bestCos || (cosine == bestCos && dist < bestDist)) {
      bestCos = cosine, bestDist = dist, candidate = i, replaced = true;
    }
  }
  if (replaced) P = points[ring[candidate]];

  // Earlier bridges may have left copies of P: use the copy whose corner the cut enters.
  for (std::size_t i = 0; i < ring.size(); ++i)
    if (points[ring[i]] == P && InCone(points, ring, i, M - P)) {
      candidate = i;
      break;
    }

  std::vector<std::uint32_t> joined;
  joined.reserve(ring.size() + hole.size() + 2);
  joined.insert(joined.end(), ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(candidate) + 1);
  for (std::size_t k = 0; k <= hole.size(); ++k) joined.push_back(hole[(m + k) % hole.size()]);
  joined.push_back(ring[candidate]);
  joined.insert(joined.end(), ring.begin() + static_cast<std::ptrdiff_t>(candidate) + 1, ring.end());
  ring = std::move(joined);
}

void ClipEars(const std::vector<glm::vec2>& points, std::vector<std::uint32_t> ring, std::vector<std::uint32_t>& out) {
  std::vector<std::size_t> prev(ring.size()), next(ring.size());
  for (std::size_t i = 0; i < ring.size(); ++i) {
    prev[i] = (i + ring.size() - 1) % ring.size();
    next[i] = (i + 1) % ring.size();
  }
  auto at = [&](std::size_t i) { return points[ring[i]]; };
  auto isEar = [&](std::size_t i) {
    const glm::vec2 a = at(prev[i]), b = at(i), c = at(next[i]);
    if (Cross(a, b, c) <= kEpsilon) return false;
    for (std::size_t k = next[next[i]]; k != prev[i]; k = next[k]) {
      const glm::vec2 p = at(k);
      if (p == a || p == b || p == c) continue;
      if (Cross(at(prev[k]), p, at(next[k])) > 0.f) continue;  // only reflex points can intrude
      if (InTriangle(p, a, b, c)) return false;
    }
    return true;
  };

  std::size_t remaining = ring.size();
  std::size_t i = 0;
  std::size_t sinceLastEar = 0;
  while (remaining > 3) {
    if (isEar(i) || sinceLastEar > remaining) {
      // A full lap without an ear means rounding trouble: clip anyway so the loop ends.
      const glm::vec2 a = at(prev[i]), b = at(i), c = at(next[i]);
      if (Cross(a, b, c) > 0.f) out.insert(out.end(), {ring[prev[i]], ring[i], ring[next[i]]});
      next[prev[i]] = next[i];
      prev[next[i]] = prev[i];
      --remaining;
      sinceLastEar = 0;
      i = next[i];
      continue;
    }
    i = next[i];
    ++sinceLastEar;
  }
  const std::size_t b = next[i], c = next[b];
  if (Cross(at(i), at(b), at(c)) > 0.f) out.insert(out.end(), {ring[i], ring[b], ring[c]});
}

}  // namespace

float SignedArea(const Contour& contour) {
  float area = 0.f;
  for (std::size_t i = 0; i < contour.size(); ++i) {
    const glm::vec2 a = contour[i];
    const glm::vec2 b = contour[(i + 1) % contour.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

bool PointInContour(glm::vec2 point, const Contour& contour) {
  bool inside = false;
  for (std::size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
    const glm::vec2 a = contour[i], b = contour[j];
    if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

Triangulation Triangulate(const std::vector<Contour>& contours) {
  Triangulation result;
  std::vector<glm::vec2> points;
  std::vector<std::vector<std::uint32_t>> rings;
  for (const Contour& contour : contours) {
    std::vector<std::uint32_t> ring;
    for (const glm::vec2 p : contour) {
      ring.push_back(static_cast<std::uint32_t>(points.size()));
      points.push_back(p);
    }
    rings.push_back(CleanRing(points, std::move(ring)));
  }

  // Nesting decides: inside an odd number of contours is a hole of the smallest outer around it.
  const std::size_t n = contours.size();
  std::vector<int> parent(n, -1);
  std::vector<bool> hole(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    if (rings[i].empty()) continue;
    int depth = 0;
    float smallest = std::numeric_limits<float>::max();
    for (std::size_t k = 0; k < n; ++k) {
      if (k == i || rings[k].empty() || !PointInContour(points[rings[i][0]], contours[k])) continue;
      ++depth;
      const float area = std::abs(SignedArea(contours[k]));
      if (area < smallest) smallest = area, parent[i] = static_cast<int>(k);
    }
    hole[i] = depth % 2 == 1;
  }
  result.isHole = hole;
  for (std::size_t i = 0; i < n; ++i) {
    if (rings[i].empty()) continue;
    const float area = RingArea(points, rings[i]);
    if ((area < 0.f) != hole[i]) std::reverse(rings[i].begin(), rings[i].end());
  }

  for (std::size_t o = 0; o < n; ++o) {
    if (rings[o].empty() || hole[o]) continue;
    ++result.outerCount;
    std::vector<std::size_t> holes;
    for (std::size_t h = 0; h < n; ++h)
      if (hole[h] && !rings[h].empty() && parent[h] == static_cast<int>(o)) holes.push_back(h);
    auto maxX = [&](std::size_t h) {
      float x = -std::numeric_limits<float>::max();
      for (const std::uint32_t i : rings[h]) x = std::max(x, points[i].x);
      return x;
    };
    std::sort(holes.begin(), holes.end(), [&](std::size_t a, std::size_t b) { return maxX(a) > maxX(b); });
    std::vector<std::uint32_t> ring = rings[o];
    for (const std::size_t h : holes) {
      Bridge(points, ring, rings[h]);
      ++result.holeCount;
    }
    ClipEars(points, std::move(ring), result.indices);
  }
  return result;
}

}  // namespace art
