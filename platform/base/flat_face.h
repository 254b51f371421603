#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <vector>

namespace platform {

// A face seen along the axis nearest to its normal, on an integer grid that makes every test of
// orientation exact.
struct FlatFace {
  // The face spans this many grid steps, so that a cross product fits 64 bits.
  static constexpr double kExtent = 1 << 30;
  // In grid steps: what is thinner than this is rounding noise.
  static constexpr double kNoise = 256;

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
  int64_t twiceArea(int a, int b, int c) const {
    const GridPoint &p = grid[a], &q = grid[b], &r = grid[c];
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  }
  // Of the vectors from the apex to a and to b.
  int64_t dot(int apex, int a, int b) const {
    const GridPoint &p = grid[apex], &q = grid[a], &r = grid[b];
    return (q.x - p.x) * (r.x - p.x) + (q.y - p.y) * (r.y - p.y);
  }
  double distance(int a, int b) const;

  // Both by vertex, loop after loop.
  std::vector<SpacePoint> spacePoints;
  std::vector<GridPoint> grid;

  std::vector<Edge> boundary;
  int loopCount = 0;
};

}  // namespace platform
