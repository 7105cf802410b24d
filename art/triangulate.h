// Triangulation of flat outlines with holes, for the extruded glyphs: ear clipping, with each
// hole joined to its outer contour by a bridge first. Contours come in any orientation; which
// ones are holes is decided by nesting (a contour inside an odd number of others is a hole),
// so "%" with its two rings and its bar, or "8" with two holes, need no hints.
// Left out: self-intersecting contours (font outlines have none), Steiner points, quality
// meshing; degenerate input gives fewer triangles, never a crash.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace art {

using Contour = std::vector<glm::vec2>;  // closed: the last point joins the first

struct Triangulation {
  // Triangles (a, b, c) counter-clockwise in x-right, y-up, as indices into the contours'
  // points taken in input order (contour 0's points first, then contour 1's, …).
  std::vector<std::uint32_t> indices;
  std::vector<bool> isHole;  // per input contour
  int outerCount = 0;        // contours that bound solid area
  int holeCount = 0;         // contours that cut a hole into one
};

[[nodiscard]] Triangulation Triangulate(const std::vector<Contour>& contours);

// Signed area: positive when counter-clockwise (x right, y up).
[[nodiscard]] float SignedArea(const Contour& contour);
[[nodiscard]] bool PointInContour(glm::vec2 point, const Contour& contour);

}  // namespace art
