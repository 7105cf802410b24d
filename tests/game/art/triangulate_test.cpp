// Triangulation of outlines with holes: the triangles must cover exactly the solid area (outer
// minus holes), all wound counter-clockwise, and use only the contours' own points.
#include "art/triangulate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using art::Contour;

// Judges the triangulator by what its output covers, not by which triangles it picks. Triangle
// indices count through the points of all contours joined in order, so AllPoints rebuilds that
// list and Cover adds up signed areas from it. The sum must match the solid area worked out by
// hand for each case. Other tests probe points inside holes and feed in degenerate outlines. Rect
// lists its corners counter-clockwise unless asked to reverse them.
Contour Rect(float x0, float y0, float x1, float y1, bool clockwise = false) {
  Contour c{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  if (clockwise) std::reverse(c.begin(), c.end());
  return c;
}

// Stops one step short of a full turn, so the first point is not repeated. Clockwise counts the
// angle down: four points give 360, 270, 180 and 90 degrees.
Contour Circle(glm::vec2 centre, float radius, int points, bool clockwise) {
  Contour c;
  for (int i = 0; i < points; ++i) {
    const float a = 6.2831853f * static_cast<float>(clockwise ? points - i : i) / static_cast<float>(points);
    c.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  return c;
}

// The order matters: after a square of four points, the second contour's first point has index 4.
std::vector<glm::vec2> AllPoints(const std::vector<Contour>& contours) {
  std::vector<glm::vec2> points;
  for (const Contour& c : contours) points.insert(points.end(), c.begin(), c.end());
  return points;
}

struct Coverage {
  float area = 0.f;
  // Stays true when there are no triangles, so it means something only together with the area.
  bool allCounterClockwise = true;
};

Coverage Cover(const std::vector<Contour>& contours, const art::Triangulation& t) {
  const std::vector<glm::vec2> p = AllPoints(contours);
  Coverage result;
  for (std::size_t i = 0; i + 2 < t.indices.size(); i += 3) {
    // at() throws on an index past the contours' points, which fails the test if a triangle uses a
    // point that was not given.
    const glm::vec2 a = p.at(t.indices[i]), b = p.at(t.indices[i + 1]), c = p.at(t.indices[i + 2]);
    // The cross product is twice the signed area: (0,0), (2,0), (2,2) gives 4, so an area of 2.
    // Zero is rejected below along with clockwise.
    const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (twice <= 0.f) result.allCounterClockwise = false;
    result.area += twice * 0.5f;
  }
  return result;
}

struct Case {
  std::string name;
  std::vector<Contour> contours;
  float solidArea;
  int outers, holes;
};

// Shapes like the glyphs that need holes: "0" (one ring), "8" (two holes), "%" (two rings and
// a bar: three outers, two holes), contours in either orientation.
std::vector<Case> Cases() {
  const float pi = 3.14159265f;
  const int n = 48;
  // The polygon area of a regular n-gon of radius 1.
  const float ringArea = 0.5f * static_cast<float>(n) * std::sin(2.f * pi / static_cast<float>(n));
  return {
      {"square", {Rect(0, 0, 2, 2)}, 4.f, 1, 0},
      {"clockwise square", {Rect(0, 0, 2, 2, true)}, 4.f, 1, 0},
      {"L shape", {{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}}, 5.f, 1, 0},
      {"zero", {Rect(0, 0, 4, 6), Rect(1, 1, 3, 5)}, 24.f - 8.f, 1, 1},
      {"zero, both counter-clockwise", {Rect(0, 0, 4, 6), Rect(1, 1, 3, 5, false)}, 16.f, 1, 1},
      {"eight", {Rect(0, 0, 4, 7), Rect(1, 1, 3, 3, true), Rect(1, 4, 3, 6, true)}, 28.f - 8.f, 1, 2},
      {"round eight",
       {Circle({0, 0}, 3.f, n, false), Circle({0, 1.2f}, 1.f, n, true), Circle({0, -1.2f}, 1.f, n, true)},
       ringArea * 9.f - 2.f * ringArea,
       1,
       2},
      {"percent",
       {Circle({-2, 2}, 1.f, n, false),
        Circle({-2, 2}, 0.5f, n, true),
        Circle({2, -2}, 1.f, n, true),
        Circle({2, -2}, 0.5f, n, false),
        {{2.5f, 3.f}, {3.f, 3.f}, {-2.5f, -3.f}, {-3.f, -3.f}}},
       2.f * (ringArea - 0.25f * ringArea) + 0.5f * 6.f,
       3,
       2},
      {"hole touching a notch",
       {{{0, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 4}, {2, 4}, {2, 6}, {0, 6}}, Rect(1, 1, 5, 3, true)},
       36.f - 4.f - 8.f,
       1,
       1},
  };
}

TEST(Triangulate, CoversTheSolidAreaWithCounterClockwiseTriangles) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const art::Triangulation t = art::Triangulate(c.contours);
    EXPECT_EQ(t.outerCount, c.outers);
    EXPECT_EQ(t.holeCount, c.holes);
    const Coverage coverage = Cover(c.contours, t);
    EXPECT_TRUE(coverage.allCounterClockwise);
    // The tolerance is relative: a solid area of 20 may be off by 0.02.
    EXPECT_NEAR(coverage.area, c.solidArea, 1e-3f * c.solidArea);
  }
}

TEST(Triangulate, TrianglesStayOutOfHoles) {
  // Sample points inside the holes of the "8": no triangle may contain them.
  const std::vector<Contour> eight = {Rect(0, 0, 4, 7), Rect(1, 1, 3, 3), Rect(1, 4, 3, 6)};
  const art::Triangulation t = art::Triangulate(eight);
  const std::vector<glm::vec2> p = AllPoints(eight);
  // The first probe is the middle of the lower hole; the others sit near opposite corners of the
  // upper one.
  for (const glm::vec2 probe : {glm::vec2(2, 2), glm::vec2(1.5f, 5.5f), glm::vec2(2.9f, 4.1f)})
    for (std::size_t i = 0; i + 2 < t.indices.size(); i += 3) {
      const glm::vec2 a = p[t.indices[i]], b = p[t.indices[i + 1]], c = p[t.indices[i + 2]];
      auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 w) {
        return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
      };
      // The probe must lie left of all three edges, which works only for counter-clockwise
      // triangles. A point exactly on an edge does not count as inside.
      const bool inside = side(a, b, probe) > 0 && side(b, c, probe) > 0 && side(c, a, probe) > 0;
      EXPECT_FALSE(inside) << "probe " << probe.x << "," << probe.y;
    }
}

TEST(Triangulate, DegenerateInputGivesNoTrianglesAndNoCrash) {
  EXPECT_TRUE(art::Triangulate({}).indices.empty());
  EXPECT_TRUE(art::Triangulate({{{0, 0}, {1, 1}}}).indices.empty());                  // two points
  EXPECT_TRUE(art::Triangulate({{{0, 0}, {1, 1}, {2, 2}, {3, 3}}}).indices.empty());  // a line
  // Repeated and collinear points are dropped; the square is still covered.
  const std::vector<Contour> square = {{{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}};
  // Cover reads the original seven points, so dropping some must not renumber the ones that stay.
  EXPECT_NEAR(Cover(square, art::Triangulate(square)).area, 4.f, 1e-4f);
}

}  // namespace
