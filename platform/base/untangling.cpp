#include "platform/base/untangling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace platform {
namespace {

using Edge = FlatFace::Edge;

// In feet: how far rounding to millimetres and a slight warp carry a corner across an edge.
constexpr double kRoundingDepth = 0.01;

// In grid steps. Infinite for a vertex outside the circle that has the edge for its diameter, so
// that leading an edge through a vertex near it always gives shorter edges.
double distanceFromEdge(const FlatFace& face, Edge edge, int v) {
  if (v == edge.from || v == edge.to || face.dot(v, edge.from, edge.to) > 0) {
    return std::numeric_limits<double>::infinity();
  }
  return std::abs(static_cast<double>(face.twiceArea(edge.from, edge.to, v))) /
         face.distance(edge.from, edge.to);
}

// Makes edges that meet only at their ends, and that wind around each place as the loops do.
class Untangler {
 public:
  explicit Untangler(FlatFace& face) : face_(face), mostVertices_(3 * face.grid.size()) {}

  std::vector<Edge> run() {
    joinTouchingLoops();
    while (!pending_.empty()) {
      const Edge edge = pending_.back();
      pending_.pop_back();
      settle(edge);
    }
    return std::move(settled_);
  }

 private:
  void joinTouchingLoops() {
    const std::vector<int> welded = weldVertices();
    for (const Edge given : face_.boundary) {
      const Edge edge{welded[given.from], welded[given.to]};
      if (edge.from == edge.to) continue;
      leadThrough(edge, verticesOn(edge, face_.touchDistance));
    }
  }

  // For each vertex, the first one at the same place.
  std::vector<int> weldVertices() {
    std::vector<int> welded;
    for (int v = 0; v < std::ssize(face_.grid); ++v) {
      welded.push_back(weld(v, face_.touchDistance));
    }
    return welded;
  }

  // The first vertex in use within reach of v. Without one, v itself comes into use.
  int weld(int v, double reach) {
    const auto twin = std::ranges::find_if(
        vertices_, [&](int earlier) { return face_.distance(earlier, v) < reach; });
    return twin != vertices_.end() ? *twin : vertices_.emplace_back(v);
  }

  // In the order in which the edge passes them.
  std::vector<int> verticesOn(Edge edge, double reach) const {
    std::vector<int> stops;
    std::ranges::copy_if(vertices_, std::back_inserter(stops),
                         [&](int v) { return distanceFromEdge(face_, edge, v) < reach; });
    std::ranges::sort(stops, {}, [&](int v) { return face_.dot(edge.from, edge.to, v); });
    return stops;
  }

  void leadThrough(Edge edge, const std::vector<int>& stops) {
    for (const int stop : stops) pending_.push_back({std::exchange(edge.from, stop), stop});
    pending_.push_back(edge);
  }

  void settle(Edge edge) {
    const std::vector<int> stops = verticesOn(edge, face_.noise);
    if (!stops.empty()) return leadThrough(edge, stops);
    const auto clash = std::ranges::find_if(settled_, [&](Edge other) {
      return other == Edge{edge.to, edge.from} || face_.cross(edge, other);
    });
    if (clash == settled_.end()) return settled_.push_back(edge);
    const Edge other = *clash;
    settled_.erase(clash);
    // Two opposite edges cancel.
    if (other.from != edge.to) uncross(edge, other);
  }

  // Leads both edges through one vertex: the end that has crossed least, or else a new one.
  void uncross(Edge first, Edge second) {
    const auto depthOf = [&](Edge edge, int v) {
      return std::pair(distanceFromEdge(face_, edge, v), v);
    };
    auto [depth, meeting] = std::min({depthOf(first, second.from), depthOf(first, second.to),
                                      depthOf(second, first.from), depthOf(second, first.to)});
    if (depth > kRoundingDepth * face_.stepsPerFoot && face_.grid.size() < mostVertices_) {
      meeting = vertexAtCrossing(first, second);
    }
    for (const Edge edge : {first, second}) {
      if (edge.from != meeting) pending_.push_back({edge.from, meeting});
      if (edge.to != meeting) pending_.push_back({meeting, edge.to});
    }
  }

  int vertexAtCrossing(Edge edge, Edge other) {
    const auto before = static_cast<double>(face_.twiceArea(other.from, other.to, edge.from));
    const auto after = static_cast<double>(face_.twiceArea(other.from, other.to, edge.to));
    const double share = before / (before - after);
    const FlatFace::GridPoint a = face_.grid[edge.from], b = face_.grid[edge.to];
    const FlatFace::SpacePoint p = face_.spacePoints[edge.from], q = face_.spacePoints[edge.to];
    face_.grid.push_back(
        {a.x + std::llround(share * (b.x - a.x)), a.y + std::llround(share * (b.y - a.y))});
    face_.spacePoints.push_back(
        {std::lerp(p[0], q[0], share), std::lerp(p[1], q[1], share), std::lerp(p[2], q[2], share)});
    const int added = static_cast<int>(face_.grid.size()) - 1;
    if (const int twin = weld(added, face_.noise); twin != added) return twin;
    // An edge that is settled may pass through the new vertex too.
    const auto passing = std::ranges::stable_partition(
        settled_, [&](Edge e) { return distanceFromEdge(face_, e, added) >= face_.noise; });
    pending_.insert(pending_.end(), passing.begin(), passing.end());
    settled_.erase(passing.begin(), passing.end());
    return added;
  }

  FlatFace& face_;
  // Bounds the work on loops that are mere scribbles.
  const size_t mostVertices_;
  std::vector<int> vertices_;
  std::vector<Edge> pending_;
  std::vector<Edge> settled_;
};

// How often the edges wind around the place just east of this one's middle; just north, if it runs
// east or west.
int windingBeside(const FlatFace& face, const std::vector<Edge>& edges, Edge edge) {
  const int64_t twiceY = face.grid[edge.from].y + face.grid[edge.to].y;
  int winding = 0;
  for (const auto [from, to] : edges) {
    const bool endsAbove = 2 * face.grid[to].y > twiceY;
    if (endsAbove == (2 * face.grid[from].y > twiceY)) continue;
    const auto side = face.twiceArea(from, to, edge.from) + face.twiceArea(from, to, edge.to);
    if (endsAbove && side > 0) ++winding;
    if (!endsAbove && side < 0) --winding;
  }
  return winding;
}

// The face is where the winding is positive: not where holes overlap or leave the outline.
bool boundsFace(const FlatFace& face, const std::vector<Edge>& edges, Edge edge) {
  const FlatFace::GridPoint a = face.grid[edge.from], b = face.grid[edge.to];
  const bool besideIsLeft = a.y != b.y ? b.y < a.y : b.x > a.x;
  const auto copies = std::ranges::count(edges, edge);
  const auto left = windingBeside(face, edges, edge) + (besideIsLeft ? 0 : copies);
  return left > 0 && left - copies <= 0;
}

}  // namespace

void untangleBoundary(FlatFace& face) {
  const std::vector<Edge> edges = Untangler(face).run();
  face.boundary.clear();
  std::ranges::copy_if(edges, std::back_inserter(face.boundary),
                       [&](Edge edge) { return boundsFace(face, edges, edge); });
  std::ranges::sort(face.boundary);
  face.boundary.erase(std::ranges::unique(face.boundary).begin(), face.boundary.end());
}

}  // namespace platform
