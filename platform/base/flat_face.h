#pragma once

#include <array>
#include <cmath>
#include <compare>
#include <cstdint>
#include <vector>

namespace platform {

// A face seen along the axis nearest to its normal, on an integer grid that makes every test of
// orientation exact.
struct FlatFace {
  // The face spans this many grid steps, so that the grid is as fine as a double.
  static constexpr double kExtent = 0x1p52;
  // In grid steps: a triangle thinner than this is a sliver, with no plane to speak of.
  static constexpr double kSliver = kExtent * 0x1p-22;
  // In feet: loops that come this close to each other touch.
  static constexpr double kTolerance = 0.001;

  // Holds a product of two lengths on the grid.
  __extension__ using Product = __int128;
  using SpacePoint = std::array<double, 3>;
  using Loop = std::vector<SpacePoint>;

  struct GridPoint {
    int64_t x;
    int64_t y;
    auto operator<=>(const GridPoint&) const = default;
  };

  // The face lies to the left of each edge.
  struct Edge {
    int from;
    int to;
    auto operator<=>(const Edge&) const = default;
  };

  // Counter-clockwise on the grid.
  using Corners = std::array<int, 3>;

  // Leaves out repeated points and loops without area.
  explicit FlatFace(const std::vector<Loop>& loops);

  // Positive when c lies to the left of the line from a to b.
  Product twiceArea(int a, int b, int c) const {
    const GridPoint &p = grid[a], &q = grid[b], &r = grid[c];
    return Product{q.x - p.x} * (r.y - p.y) - Product{q.y - p.y} * (r.x - p.x);
  }
  // Of the vectors from the apex to a and to b.
  Product dot(int apex, int a, int b) const {
    const GridPoint &p = grid[apex], &q = grid[a], &r = grid[b];
    return Product{q.x - p.x} * (r.x - p.x) + Product{q.y - p.y} * (r.y - p.y);
  }
  double distance(int a, int b) const {
    const double x = grid[b].x - grid[a].x, y = grid[b].y - grid[a].y;
    return std::sqrt(x * x + y * y);
  }
  // Whether they meet in a point that is an end of neither.
  bool cross(Edge first, Edge second) const {
    return separates(second, first) && separates(first, second);
  }

  // Both by vertex, loop after loop.
  std::vector<SpacePoint> spacePoints;
  std::vector<GridPoint> grid;

  std::vector<Edge> boundary;
  int loopCount = 0;

  double stepsPerFoot = 0;
  // In grid steps: what is thinner than this is the noise of computing with doubles.
  double noise = 0;
  // In grid steps: kTolerance, but less for a face so thin that it would not survive that, and
  // mere noise for a lone loop.
  double touchDistance = 0;

 private:
  bool separates(Edge line, Edge ends) const {
    const Product from = twiceArea(line.from, line.to, ends.from);
    const Product to = twiceArea(line.from, line.to, ends.to);
    return (from < 0 && to > 0) || (from > 0 && to < 0);
  }
};

}  // namespace platform
