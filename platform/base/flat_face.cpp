/*
 * Turns the loops of a flat face in space into integer grid vertices and directed boundary edges.
 * The constructor drops unusable loops, GridMap projects along the axis that shows the largest
 * area, and appendRing adds each loop's vertices, which are taken back if the ring has no real
 * area. appendBoundary then finds the holes by nesting and directs the edges so that the face lies
 * on their left. An index means the same vertex in grid and spacePoints, so both must grow and
 * shrink together.
 */
#include "platform/base/flat_face.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace platform {
namespace {

using GridPoint = FlatFace::GridPoint;
using Loop = FlatFace::Loop;
using SpacePoint = FlatFace::SpacePoint;
using Vector = std::array<double, 3>;

Vector operator-(const SpacePoint& a, const SpacePoint& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

// Also turns away coordinates whose products would overflow, and NaN.
bool isUsable(const Loop& loop) {
  return loop.size() >= 3 && std::ranges::all_of(loop, [](const SpacePoint& p) {
           return std::abs(p[0]) + std::abs(p[1]) + std::abs(p[2]) < 1e100;
         });
}

// Twice the signed area that the loop shows along an axis.
double twiceAreaAlong(int axis, const Loop& loop) {
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  double sum = 0;
  for (size_t i = 2; i < loop.size(); ++i) {
    const Vector a = loop[i - 1] - loop[0], b = loop[i] - loop[0];
    sum += a[u] * b[v] - a[v] * b[u];
  }
  return sum;
}

// Maps the largest loop counter-clockwise onto the grid.
class GridMap {
 public:
  explicit GridMap(const std::vector<const Loop*>& loops) : origin_(loops.front()->front()) {
    chooseAxes(loops);
    for (const Loop* loop : loops) {
      for (const SpacePoint& point : *loop) {
        for (const double offset : point - origin_) {
          // Twice the largest offset keeps grid coordinates within half of kExtent either way: if
          // the farthest offset is 10, extent_ is 20 and that offset lands at kExtent / 2.
          extent_ = std::max(extent_, 2 * std::abs(offset));
        }
      }
    }
  }

  GridPoint operator()(const SpacePoint& point) const {
    const Vector offset = point - origin_;
    return {std::llround(offset[u_] / extent_ * FlatFace::kExtent),
            std::llround(offset[v_] / extent_ * FlatFace::kExtent)};
  }

  double stepsPerFoot() const { return FlatFace::kExtent / extent_; }

 private:
  void chooseAxes(const std::vector<const Loop*>& loops) {
    double largest = 0;
    for (const Loop* loop : loops) {
      for (int axis = 0; axis < 3; ++axis) {
        const double area = twiceAreaAlong(axis, *loop);
        if (std::abs(area) <= largest) continue;
        largest = std::abs(area);
        // A negative area swaps the two axes, which mirrors the loop to counter-clockwise: for
        // axis 2, u_ and v_ are 0 and 1, or else 1 and 0. The three indices add up to 3.
        u_ = (axis + (area > 0 ? 1 : 2)) % 3;
        v_ = 3 - axis - u_;
      }
    }
  }

  // Refers into the caller's loops, which must outlive the map.
  const SpacePoint& origin_;
  int u_ = 0;
  int v_ = 1;
  double extent_ = 1e-100;
};

// A loop, as a run of the face's vertices.
struct Ring {
  int first;
  int count;
  double twiceArea = 0;
  FlatFace::Edge longest{first, first};

  FlatFace::Edge edge(int i) const { return {first + i, first + (i + 1) % count}; }
};

Ring appendRing(FlatFace& face, const Loop& loop, const GridMap& toGrid) {
  Ring ring{static_cast<int>(face.grid.size()), 0};
  for (size_t i = 0; i < loop.size(); ++i) {
    const GridPoint point = toGrid(loop[i]);
    // Of equal neighbours on the grid only the last stays, and a closing repeat of the first point
    // goes too: five points that close a square leave four.
    if (point == toGrid(loop[(i + 1) % loop.size()])) continue;
    face.grid.push_back(point);
    face.spacePoints.push_back(loop[i]);
    ++ring.count;
  }
  for (int i = 0; i < ring.count; ++i) {
    const auto [from, to] = ring.edge(i);
    ring.twiceArea += static_cast<double>(face.twiceArea(ring.first, from, to));
    if (face.distance(from, to) > face.distance(ring.longest.from, ring.longest.to)) {
      ring.longest = {from, to};
    }
  }
  return ring;
}

bool hasArea(const FlatFace& face, const Ring& ring) {
  // Comes first, since the longest edge of an empty ring names no vertex of its own.
  if (ring.count < 3) return false;
  const double length = face.distance(ring.longest.from, ring.longest.to);
  return std::abs(ring.twiceArea) > face.noise * length;
}

// Halfway across the ring from the middle of its longest edge. A point near an edge would not do as
// a probe: a door's threshold lies on the outline of its wall, or a little outside.
std::array<double, 2> pointWellInside(const FlatFace& face, const Ring& ring) {
  const int from = ring.longest.from, to = ring.longest.to;
  const auto squaredLength = static_cast<double>(face.dot(from, to, to));
  const double inward = ring.twiceArea > 0 ? 1 : -1;
  // Both in lengths of that edge, from its middle.
  const auto along = [&](int v) { return face.dot(from, to, v) / squaredLength - 0.5; };
  const auto across = [&](int v) { return inward * face.twiceArea(from, to, v) / squaredLength; };
  double width = 1;
  for (int i = 0; i < ring.count; ++i) {
    const auto [p, q] = ring.edge(i);
    if ((along(p) > 0) == (along(q) > 0)) continue;
    const double hit = std::lerp(across(p), across(q), along(p) / (along(p) - along(q)));
    // The longest edge itself crosses at 0 and is passed over, so width becomes the distance to
    // the nearest side ahead, at most one edge length.
    if (hit > 0) width = std::min(width, hit);
  }
  const GridPoint a = face.grid[from], b = face.grid[to];
  // In a counter-clockwise 4 by 2 rectangle the far side is 0.5 edge lengths away, so the step is
  // 0.25 and the point lies 1 unit in, at the centre.
  const double step = inward * width / 2;
  return {(a.x + b.x) / 2.0 - (b.y - a.y) * step, (a.y + b.y) / 2.0 + (b.x - a.x) * step};
}

bool encloses(const FlatFace& face, const Ring& ring, std::array<double, 2> point) {
  const auto [x, y] = point;
  bool inside = false;
  for (int i = 0; i < ring.count; ++i) {
    const GridPoint a = face.grid[ring.edge(i).from], b = face.grid[ring.edge(i).to];
    // Using > at both ends puts a vertex at the probe's height on one side for both of its edges,
    // and keeps horizontal edges from dividing by zero.
    if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
  }
  return inside;
}

// A ring inside an odd number of larger ones is a hole.
bool isHole(const FlatFace& face, const Ring& ring, std::span<const Ring> larger) {
  if (larger.empty()) return false;
  const auto probe = pointWellInside(face, ring);
  const auto enclosesProbe = [&](const Ring& other) { return encloses(face, other, probe); };
  return std::ranges::count_if(larger, enclosesProbe) % 2 == 1;
}

// Holes run clockwise.
void appendBoundary(FlatFace& face, std::vector<Ring> rings) {
  // Largest first, so that the rings before one are those that may enclose it.
  std::ranges::stable_sort(rings, std::greater(),
                           [](const Ring& r) { return std::abs(r.twiceArea); });
  for (auto ring = rings.begin(); ring != rings.end(); ++ring) {
    // Turns a counter-clockwise hole or a clockwise outline; the other two cases already run the
    // right way.
    const bool reverse = isHole(face, *ring, {rings.begin(), ring}) == (ring->twiceArea > 0);
    for (int i = 0; i < ring->count; ++i) {
      FlatFace::Edge& edge = face.boundary.emplace_back(ring->edge(i));
      if (reverse) std::swap(edge.from, edge.to);
    }
  }
}

// In grid steps; of a strip, its width.
double meanThickness(const FlatFace& face) {
  double twiceArea = 0, perimeter = 0;
  for (const auto [from, to] : face.boundary) {
    twiceArea += static_cast<double>(face.twiceArea(0, from, to));
    perimeter += face.distance(from, to);
  }
  // Holes have already subtracted, as they run clockwise. A 100 by 2 strip gives 400 / 204, about
  // 1.96.
  return twiceArea / perimeter;
}

}  // namespace

FlatFace::FlatFace(const std::vector<Loop>& loops) {
  std::vector<const Loop*> usable;
  size_t vertexCount = 0;
  for (const Loop& loop : loops) {
    if (isUsable(loop)) usable.push_back(&loop);
    vertexCount += loop.size();
  }
  if (usable.empty()) return;
  spacePoints.reserve(vertexCount);
  grid.reserve(vertexCount);
  boundary.reserve(vertexCount);

  const GridMap toGrid(usable);
  stepsPerFoot = toGrid.stepsPerFoot();
  noise = std::clamp(kTolerance / 100 * stepsPerFoot, 4.0, kSliver);
  std::vector<Ring> rings;
  for (const Loop* loop : usable) {
    const Ring ring = appendRing(*this, *loop, toGrid);
    if (hasArea(*this, ring)) {
      rings.push_back(ring);
    } else {
      // The ring's vertices are the last ones, so cutting back to its first leaves earlier indices
      // valid.
      grid.resize(ring.first);
      spacePoints.resize(ring.first);
    }
  }
  loopCount = static_cast<int>(rings.size());
  appendBoundary(*this, std::move(rings));
  touchDistance = noise;
  if (loopCount > 1) {
    // meanThickness needs the filled boundary. On a thin face a quarter of its thickness caps the
    // distance, but never below noise.
    touchDistance = std::max(noise, std::min(kTolerance * stepsPerFoot, meanThickness(*this) / 4));
  }
}

}  // namespace platform
