#include "platform/base/advancing_front.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/base/untangling.h"

namespace platform {
namespace {

using Corners = FlatFace::Corners;
using Edge = FlatFace::Edge;

// The boundary of what is not yet covered. Each step sets a triangle on one of its edges.
class Front {
 public:
  explicit Front(const FlatFace& face) : face_(face), edges_(face.boundary) {}

  std::vector<Corners> advance() {
    std::vector<Corners> triangles;
    // No triangulation has more triangles.
    while (!edges_.empty() && triangles.size() < 2 * face_.grid.size()) {
      const Edge base = edges_.back();
      edges_.pop_back();
      if (const std::optional<int> apex = findApex(base)) {
        triangles.push_back({base.from, base.to, *apex});
        add({base.from, *apex});
        add({*apex, base.to});
      }
    }
    return triangles;
  }

 private:
  // Two opposite edges cancel: nothing is left between them.
  void add(Edge edge) {
    const auto opposite = std::ranges::find(edges_, Edge{edge.to, edge.from});
    if (opposite == edges_.end()) {
      edges_.push_back(edge);
    } else {
      edges_.erase(opposite);
    }
  }

  // Of the vertices that give a free triangle, the one with the widest angle, which avoids slivers.
  std::optional<int> findApex(Edge base) const {
    std::vector<std::pair<double, int>> candidates;
    for (const Edge edge : edges_) {
      const FlatFace::Product area = face_.twiceArea(base.from, base.to, edge.from);
      if (area <= 0) continue;
      const double cotangent = face_.dot(edge.from, base.from, base.to) / static_cast<double>(area);
      candidates.emplace_back(cotangent, edge.from);
    }
    while (!candidates.empty()) {
      const auto widest = std::ranges::min_element(candidates);
      if (isFree({base.from, base.to, widest->second})) return widest->second;
      candidates.erase(widest);
    }
    return std::nullopt;
  }

  bool isFree(Corners triangle) const {
    const auto [a, b, apex] = triangle;
    return std::ranges::none_of(edges_, [&](Edge edge) {
      return covers(triangle, edge.from) || face_.cross(edge, {a, apex}) ||
             face_.cross(edge, {b, apex});
    });
  }

  bool covers(Corners triangle, int v) const {
    const auto [a, b, c] = triangle;
    return v != a && v != b && v != c && face_.twiceArea(a, b, v) >= 0 &&
           face_.twiceArea(b, c, v) >= 0 && face_.twiceArea(c, a, v) >= 0;
  }

  const FlatFace& face_;
  std::vector<Edge> edges_;
};

}  // namespace

std::vector<Corners> triangulateByAdvancingFront(FlatFace& face) {
  untangleBoundary(face);
  return Front(face).advance();
}

}  // namespace platform
