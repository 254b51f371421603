/*
 * Checks the faces that `Face::makeFromLoops` cuts into triangles, mostly by total area and
 * outline length, which do not depend on how the triangles are laid out. `moved` places the loops
 * somewhere in space, `measureFaceOf` builds the face in a scene of its own and adds up its
 * regions. The expected numbers are worked out by hand or, for random loops, by `areaWhere`, a
 * separate calculation in the plane. The random generators have fixed seeds, so a failing move can
 * be repeated.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <ranges>

#include "model/scene/scene.h"

namespace SnapshotLib::Geometry {
namespace {

using testing::ElementsAre;
using Loops = std::vector<std::vector<Point3d>>;

// Runs counterclockwise in the plane z = 0, starting at (x, y). A width or height of 0 gives a
// degenerate loop, which some cases want.
std::vector<Point3d> rectangle(double x, double y, double width, double height) {
  return {{x, y, 0}, {x + width, y, 0}, {x + width, y + height, 0}, {x, y + height, 0}};
}

// The wall comes first, then one window of 4 by 5 in each cell of 10 by 10. With 6 columns, window
// 7 is in column 1 and row 1, so it starts at (13, 13).
Loops facade(int columns, int rows) {
  Loops loops{rectangle(0, 0, columns * 10, rows * 10)};
  for (int i = 0; i < columns * rows; ++i) {
    loops.push_back(rectangle(i % columns * 10 + 3, i / columns * 10 + 3, 4, 5));
  }
  return loops;
}

// Tilts and turns the face, carries it far away, and starts its loops anywhere, either way round.
Loops moved(Loops loops, std::mt19937& random) {
  // Tilts are multiples of 45 degrees up to 225, so the face may stand upright or lie upside down.
  // Only rigid movements are used, which leave areas and lengths as they were.
  const double tilt = random() % 6 * std::numbers::pi / 4, turn = random() % 4 * 0.7;
  const double far = random() % 2 * 3e6;
  for (auto& loop : loops) {
    // An empty loop has no starting point to choose, and the remainder by its size would divide by
    // zero.
    if (!loop.empty()) std::ranges::rotate(loop, loop.begin() + random() % loop.size());
    if (random() % 2) std::ranges::reverse(loop);
    for (Point3d& p : loop) {
      // The z of the input is not used: the loops have to lie in the plane z = 0. Both coordinates
      // are read before `p` is overwritten.
      const double x = p.getX(), y = p.getY() * std::cos(tilt);
      p = {far + x * std::cos(turn) - y * std::sin(turn),
           far + x * std::sin(turn) + y * std::cos(turn), p.getY() * std::sin(tilt)};
    }
  }
  return loops;
}

double distance(const Point3d& a, const Point3d& b) {
  return std::hypot(a.getX() - b.getX(), a.getY() - b.getY(), a.getZ() - b.getZ());
}

double areaOf(const Point3d& a, const Point3d& b, const Point3d& c) {
  const double u[] = {b.getX() - a.getX(), b.getY() - a.getY(), b.getZ() - a.getZ()};
  const double v[] = {c.getX() - a.getX(), c.getY() - a.getY(), c.getZ() - a.getZ()};
  // Half the length of the cross product of two sides, which holds for a triangle at any tilt.
  return std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                    u[0] * v[1] - u[1] * v[0]) /
         2;
}

struct Measures {
  double area = 0;
  double outline = 0;
  // Corners of triangles that are no point of a loop.
  int newCorners = 0;
};

// Of one side of the face.
Measures measureFaceOf(const Loops& loops) {
  const auto scene = Scene::Scene3D::makeEmpty();
  Scene::Object* object = scene->addEmptyObject("1", 1);
  Face::makeFromLoops(scene.get(), object, loops, 1);
  Measures measures;
  // Each triangle is there twice, once for either side of the face, so sides and areas are halved
  // as they are added.
  for (const Region* region : *object->getRegions()) {
    const auto corner = [&](int k) {
      // Point numbers in a region count from 1, positions in the scene's list from 0. The
      // remainder makes corner 3 the first corner again, which closes the triangle.
      return *scene->getPoints()->getPoint(region->getPoint(k % 3) - 1);
    };
    for (int k = 0; k < 3; ++k) {
      const double side = distance(corner(k), corner(k + 1));
      // The comparison is exact: even a rounding error in a corner makes it count as new.
      measures.newCorners += std::ranges::none_of(
          loops | std::views::join, [&](const Point3d& p) { return distance(p, corner(k)) == 0; });
      // Docking edges are numbered from 1 and are shared with a neighbouring triangle. What
      // remains is the border of the face, holes included.
      if (!std::ranges::count(*region->getDockingEdges(), k + 1)) measures.outline += side / 2;
    }
    measures.area += areaOf(corner(0), corner(1), corner(2)) / 2;
  }
  return measures;
}

TEST(FaceFromLoops, EachTriangleGivesTwinRegionsWithPointsOfTheirOwn) {
  const auto scene = Scene::Scene3D::makeEmpty();
  Scene::Object* object = scene->addEmptyObject("1", 1);
  // This first triangle uses up regions 1 and 2 and points 1 to 6, so that the numbers below show
  // that counting goes on across faces.
  Face::makeFromLoops(scene.get(), object, {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}}, 1);
  const Face* face = Face::makeFromLoops(scene.get(), object, {rectangle(0, 0, 1, 1)}, 3);

  EXPECT_EQ(face, object->getFaces()->getFace(1));
  // The square gives two triangles and so four regions, each with three new points: region 3 has
  // points 7 to 9 and its twin, region 4, has 10 to 12.
  EXPECT_THAT(*face->getRegions(), ElementsAre(3, 4, 5, 6));
  const Region* twin = object->getRegions()->getRegion(3);
  EXPECT_EQ(twin->getBrushNumber(), 3);
  EXPECT_EQ(twin->getFaceNumber(), 2);
  EXPECT_THAT(*twin->getPoints(), ElementsAre(10, 11, 12));
  const Points3d& points = *scene->getPoints();
  // The twin goes through the same places in reverse order, so that it faces the other way: point
  // 7 lies on point 12, 8 on 11 and 9 on 10.
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(distance(*points.getPoint(6 + k), *points.getPoint(11 - k)), 0);
}

TEST(FaceFromLoops, TrianglesHaveTheAreaAndTheOutlineOfTheFaceWhereverItStands) {
  const double nan = std::nan("");
  // Areas and outlines are those of what is left after cutting. The door on the outline takes 3 *
  // 7 = 21 from 200; its two sides add 14 to the outline of 60, while its top makes up for the gap
  // at the bottom. Cases without an expected outline have strips so thin that only their area is
  // checked.
  const struct {
    const char* name;
    Loops loops;
    double area;
    std::optional<double> outline;
  } cases[] = {
      {"square", {rectangle(0, 0, 10, 10)}, 100, 40},
      {"steps with points in line",
       {{{0, 0, 0},
         {9, 0, 0},
         {9, 1, 0},
         {6, 1, 0},
         {6, 2, 0},
         {3, 2, 0},
         {3, 3, 0},
         {0, 3, 0},
         {0, 1, 0}}},
       18,
       24},
      {"two holes",
       {rectangle(0, 0, 10, 10), rectangle(1, 1, 2, 2), rectangle(4, 4, 5, 2)},
       86,
       62},
      {"windows in rows", facade(6, 4), 24 * 80, 200 + 24 * 18},
      {"holes that touch",
       {rectangle(0, 0, 20, 10), rectangle(5, 2, 3, 3), rectangle(8, 5, 3, 3)},
       182,
       84},
      {"door on the outline", {rectangle(0, 0, 20, 10), rectangle(5, 0, 3, 7)}, 179, 74},
      {"gate across the outline", {rectangle(0, 0, 20, 10), rectangle(5, -1, 9, 4)}, 173, 66},
      {"door in a corner, beside a window",
       {rectangle(0, 0, 20, 10), rectangle(0, 0, 3, 7), rectangle(3, 3, 2, 2)},
       175,
       64},
      {"holes that overlap",
       {rectangle(0, 0, 20, 10), rectangle(2, 2, 4, 4), rectangle(5, 2, 4, 3)},
       175,
       82},
      {"cable", {rectangle(0, 0, 2000, 0.0005)}, 1, {}},
      {"end of a thin duct",
       {rectangle(0, 0, 2, 2), rectangle(0.0005, 0.0005, 1.999, 1.999)},
       0.003999,
       {}},
      {"island, outline last",
       {rectangle(4, 4, 2, 2), rectangle(2, 2, 6, 6), rectangle(0, 0, 10, 10)},
       68,
       72},
      {"two outlines", {rectangle(0, 0, 2, 2), rectangle(5, 0, 3, 3)}, 13, 20},
      {"repeated points", {{{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 0, 0}}}, 6, 12},
      {"degenerate holes",
       {rectangle(0, 0, 10, 10), {}, {{1, 1, 0}}, {{1, 1, 0}, {2, 2, 0}}, rectangle(2, 5, 3, 0)},
       100,
       40},
      {"no loops", {}, 0, 0},
      {"collinear", {{{0, 0, 0}, {1, 1, 0}, {3, 3, 0}, {2, 2, 0}}}, 0, 0},
      {"one place", {rectangle(1, 1, 0, 0)}, 0, 0},
      {"not a number", {rectangle(0, 0, nan, 1)}, 0, 0},
  };
  std::mt19937 random(1);
  for (const auto& [name, loops, area, outline] : cases) {
    for (int move = 0; move < 60; ++move) {
      const Measures measures = measureFaceOf(moved(loops, random));
      ASSERT_NEAR(measures.area, area, 1e-5) << name << ", move " << move;
      // Without an expected outline the measured one is compared with itself, which passes.
      ASSERT_NEAR(measures.outline, outline.value_or(measures.outline), 1e-5) << name;
    }
  }
}

TEST(FaceFromLoops, RoundedAndWarpedLoopsKeepTheirAreaTheirOutlineAndTheirCorners) {
  // The outline ends where it began, but for the error.
  Loops wall{rectangle(0, 0, 20, 10), rectangle(0, 0, 3, 7), rectangle(3, 3, 2, 2),
             rectangle(7, 0, 6, 4), rectangle(15, 3, 3, 3)};
  wall[0].push_back(wall[0].front());
  std::mt19937 random(3);
  // `step` is the grid to which coordinates are rounded and `warp` the largest random error before
  // that, so the points no longer lie quite in one plane.
  for (const auto& [step, warp] :
       {std::pair{1e-4, 0.0}, {1e-4, 2e-4}, {0.00328, 0.0}, {0.00328, 0.002}}) {
    std::uniform_real_distribution error(-warp, warp);
    const auto spoil = [&, step = step](double x) {
      return std::round((x + error(random)) / step) * step;
    };
    for (int move = 0; move < 300; ++move) {
      Loops loops = moved(wall, random);
      for (Point3d& p : loops | std::views::join) {
        p = {spoil(p.getX()), spoil(p.getY()), spoil(p.getZ())};
      }
      const Measures measures = measureFaceOf(loops);
      // The wall of 200 loses 21, 4, 24 and 9 to its holes, which leaves 142. The tolerance grows
      // with the error, from 0.005 to about 0.26.
      ASSERT_NEAR(measures.area, 142, 50 * (step + warp)) << step << ", move " << move;
      ASSERT_EQ(measures.newCorners, 0);
      // The outline is 84: 60 for the wall, 4 for the window beside the door, 8 for the sides of
      // the gate and 12 for the last window.
      ASSERT_GT(measures.outline, 83.9);
      // Millimetres can leave a true strip under a door.
      if (step < 0.001) {
        ASSERT_LT(measures.outline, 84.1);
      }
    }
  }
}

TEST(FaceFromLoops, AVeryLongWallKeepsItsAreaAndItsDoor) {
  // The extreme proportions test precision: the door is 21 out of an area of 4e9, and it adds its
  // two sides of 7 to the outline.
  const Measures measures = measureFaceOf({rectangle(-1e8, 0, 2e8, 20), rectangle(0, 0, 3, 7)});
  EXPECT_NEAR(measures.area, 4e9 - 21, 0.01);
  EXPECT_NEAR(measures.outline, 4e8 + 54, 0.01);
}

// Twice the signed area of a loop in the plane z = 0.
double twiceSignedArea(const std::vector<Point3d>& loop) {
  double area = 0;
  for (size_t i = 0; i < loop.size(); ++i) {
    const Point3d &a = loop[i], &b = loop[(i + 1) % loop.size()];
    // The remainder above joins the last point to the first. A counterclockwise loop gives a
    // positive sum, for example 2 for a unit square.
    area += a.getX() * b.getY() - b.getX() * a.getY();
  }
  return area;
}

// Of the places in the plane z = 0 where the loops' windings around them satisfy `covers`. Found
// by a sweep: between two heights at which edges begin, end or cross, the width covered changes
// linearly, so its value halfway is exact.
double areaWhere(const Loops& loops, const std::function<bool(const std::vector<int>&)>& covers) {
  struct Edge {
    Point3d from, to;
    size_t loop;
  };
  std::vector<Edge> edges;
  std::vector<double> heights;
  for (size_t l = 0; l < loops.size(); ++l) {
    for (size_t i = 0; i < loops[l].size(); ++i) {
      edges.push_back({loops[l][i], loops[l][(i + 1) % loops[l].size()], l});
      heights.push_back(loops[l][i].getY());
    }
  }
  for (const Edge& e : edges) {
    for (const Edge& f : edges) {
      const double ex = e.to.getX() - e.from.getX(), ey = e.to.getY() - e.from.getY();
      const double fx = f.to.getX() - f.from.getX(), fy = f.to.getY() - f.from.getY();
      const double denominator = ex * fy - ey * fx;
      // Parallel edges have no single crossing, and this also skips an edge paired with itself.
      // Where such edges overlap, the overlap ends at corners, whose heights are listed already.
      if (denominator == 0) continue;
      const double gx = f.from.getX() - e.from.getX(), gy = f.from.getY() - e.from.getY();
      const double t = (gx * fy - gy * fx) / denominator, u = (gx * ey - gy * ex) / denominator;
      // `t` and `u` are the positions of the crossing along the two edges. Outside 0 to 1 only
      // their extensions meet.
      if (t >= 0 && t <= 1 && u >= 0 && u <= 1) heights.push_back(e.from.getY() + t * ey);
    }
  }
  std::ranges::sort(heights);
  double area = 0;
  for (size_t k = 1; k < heights.size(); ++k) {
    // Equal heights give a strip of height 0, which adds nothing, so duplicates need not be
    // removed.
    const double y = (heights[k - 1] + heights[k]) / 2;
    std::vector<std::pair<double, const Edge*>> crossings;
    for (const Edge& e : edges) {
      // Edges that stay on one side of `y` are left out. Level edges are among them, so the
      // division below never has a zero divisor.
      if ((e.from.getY() < y) == (e.to.getY() < y)) continue;
      const double x = std::lerp(e.from.getX(), e.to.getX(),
                                 (y - e.from.getY()) / (e.to.getY() - e.from.getY()));
      crossings.emplace_back(x, &e);
    }
    std::ranges::sort(crossings, {}, [](const auto& crossing) { return crossing.first; });
    double width = 0;
    std::vector<int> windings(loops.size());
    for (size_t c = 0; c + 1 < crossings.size(); ++c) {
      const Edge& edge = *crossings[c].second;
      // From left to right, an edge going down raises the winding of its loop and one going up
      // lowers it. A counterclockwise loop thus has +1 inside, in line with the sign of
      // `twiceSignedArea`.
      windings[edge.loop] += edge.to.getY() < y ? 1 : -1;
      if (covers(windings)) width += crossings[c + 1].first - crossings[c].first;
    }
    area += width * (heights[k] - heights[k - 1]);
  }
  return area;
}

TEST(FaceFromLoops, TangledLoopsNeitherCrashNorHang) {
  std::mt19937 random(2);
  for (int i = 0; i < 3000; ++i) {
    Loops loops(1 + random() % 3);
    for (auto& loop : loops) {
      // Up to 8 points on a grid of 5 by 5 make repeated points, points in line and crossing edges
      // frequent.
      for (int n = random() % 9; n > 0; --n) loop.emplace_back(random() % 5, random() % 5, 0);
    }
    // Loops of all kinds are measured, if only to see that the call returns; the area is compared
    // just for a lone loop with a clear direction.
    const double area = measureFaceOf(moved(loops, random)).area;

    // A lone loop covers where it winds as it does around most of its area.
    if (loops.size() == 1 && twiceSignedArea(loops[0]) != 0) {
      // Multiplying by the signed area makes the test independent of direction: a clockwise loop
      // has negative windings where it counts as covered.
      const double sign = twiceSignedArea(loops[0]);
      ASSERT_NEAR(area, areaWhere(loops, [&](const auto& w) { return w[0] * sign > 0; }), 1e-5)
          << "loop " << i;
    }
  }
}

}  // namespace
}  // namespace SnapshotLib::Geometry
