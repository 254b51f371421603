#include "platform/base/flat_face.h"

#include <algorithm>
#include <cmath>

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

 private:
  void chooseAxes(const std::vector<const Loop*>& loops) {
    double largest = 0;
    for (const Loop* loop : loops) {
      for (int axis = 0; axis < 3; ++axis) {
        const double area = twiceAreaAlong(axis, *loop);
        if (std::abs(area) <= largest) continue;
        largest = std::abs(area);
        u_ = (axis + (area > 0 ? 1 : 2)) % 3;
        v_ = 3 - axis - u_;
      }
    }
  }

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
  if (ring.count < 3) return false;
  const double length = face.distance(ring.longest.from, ring.longest.to);
  return std::abs(ring.twiceArea) > FlatFace::kNoise * length;
}

// A vertex would not do as a probe: a door's corners lie on the outline of its wall.
std::array<double, 2> pointJustInside(const FlatFace& face, const Ring& ring) {
  const GridPoint a = face.grid[ring.longest.from], b = face.grid[ring.longest.to];
  const double step = std::copysign(2 * FlatFace::kNoise, ring.twiceArea) /
                      face.distance(ring.longest.from, ring.longest.to);
  return {(a.x + b.x) / 2.0 - (b.y - a.y) * step, (a.y + b.y) / 2.0 + (b.x - a.x) * step};
}

bool encloses(const FlatFace& face, const Ring& ring, std::array<double, 2> point) {
  const auto [x, y] = point;
  bool inside = false;
  for (int i = 0; i < ring.count; ++i) {
    const GridPoint a = face.grid[ring.edge(i).from], b = face.grid[ring.edge(i).to];
    if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
  }
  return inside;
}

// A ring inside an odd number of larger ones is a hole, and has to run clockwise.
void appendBoundary(FlatFace& face, std::vector<Ring> rings) {
  std::ranges::stable_sort(rings, std::greater(),
                           [](const Ring& r) { return std::abs(r.twiceArea); });
  for (auto ring = rings.begin(); ring != rings.end(); ++ring) {
    const auto probe = pointJustInside(face, *ring);
    const auto depth = std::count_if(
        rings.begin(), ring, [&](const Ring& larger) { return encloses(face, larger, probe); });
    const bool reverse = (depth % 2 == 1) == (ring->twiceArea > 0);
    for (int i = 0; i < ring->count; ++i) {
      FlatFace::Edge& edge = face.boundary.emplace_back(ring->edge(i));
      if (reverse) std::swap(edge.from, edge.to);
    }
  }
}

}  // namespace

FlatFace::FlatFace(const std::vector<Loop>& loops) {
  std::vector<const Loop*> usable;
  for (const Loop& loop : loops) {
    if (isUsable(loop)) usable.push_back(&loop);
  }
  if (usable.empty()) return;

  const GridMap toGrid(usable);
  std::vector<Ring> rings;
  for (const Loop* loop : usable) {
    const Ring ring = appendRing(*this, *loop, toGrid);
    if (hasArea(*this, ring)) {
      rings.push_back(ring);
    } else {
      grid.resize(ring.first);
      spacePoints.resize(ring.first);
    }
  }
  loopCount = static_cast<int>(rings.size());
  appendBoundary(*this, std::move(rings));
}

double FlatFace::distance(int a, int b) const {
  return std::sqrt(static_cast<double>(dot(a, b, b)));
}

}  // namespace platform
