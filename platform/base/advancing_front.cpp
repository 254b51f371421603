#include "platform/base/advancing_front.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace platform {
namespace {

using Corners = FlatFace::Corners;
using Edge = FlatFace::Edge;

// The boundary of what is not yet covered. Each step sets a triangle on one of its edges.
class Front {
 public:
  explicit Front(const FlatFace& face) : face_(face) {
    const std::vector<int> welded = weldVertices();
    for (const Edge edge : face.boundary) addSplitAtVertices({welded[edge.from], welded[edge.to]});
  }

  std::vector<Corners> advance() {
    std::vector<Corners> triangles;
    // No triangulation has more triangles; only crossing loops get that far.
    while (!edges_.empty() && triangles.size() < 2 * vertices_.size()) {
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
  // For each vertex, the first one at the same place.
  std::vector<int> weldVertices() {
    std::vector<int> welded;
    for (int v = 0; v < std::ssize(face_.grid); ++v) {
      const auto twin = std::ranges::find_if(
          vertices_, [&](int earlier) { return face_.distance(earlier, v) < FlatFace::kNoise; });
      welded.push_back(twin != vertices_.end() ? *twin : vertices_.emplace_back(v));
    }
    return welded;
  }

  void addSplitAtVertices(Edge edge) {
    const double reach = FlatFace::kNoise * face_.distance(edge.from, edge.to);
    std::vector<int> stops{edge.to};
    std::ranges::copy_if(vertices_, std::back_inserter(stops), [&](int v) {
      return std::abs(face_.twiceArea(edge.from, edge.to, v)) < reach &&
             face_.dot(v, edge.from, edge.to) < 0;
    });
    std::ranges::sort(stops, {}, [&](int v) { return face_.dot(edge.from, edge.to, v); });
    int from = edge.from;
    for (const int to : stops) add({std::exchange(from, to), to});
  }

  // Two opposite edges cancel: nothing is left between them.
  void add(Edge edge) {
    if (edge.from == edge.to) return;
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
      const auto area = static_cast<double>(face_.twiceArea(base.from, base.to, edge.from));
      if (area <= 0) continue;
      const double cotangent = static_cast<double>(face_.dot(edge.from, base.from, base.to)) / area;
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
      return covers(triangle, edge.from) || cross(edge, {a, apex}) || cross(edge, {b, apex});
    });
  }

  bool covers(Corners triangle, int v) const {
    const auto [a, b, c] = triangle;
    return v != a && v != b && v != c && face_.twiceArea(a, b, v) >= 0 &&
           face_.twiceArea(b, c, v) >= 0 && face_.twiceArea(c, a, v) >= 0;
  }

  bool cross(Edge first, Edge second) const {
    return separates(second, first) && separates(first, second);
  }

  bool separates(Edge line, Edge ends) const {
    const int64_t from = face_.twiceArea(line.from, line.to, ends.from);
    const int64_t to = face_.twiceArea(line.from, line.to, ends.to);
    return (from < 0 && to > 0) || (from > 0 && to < 0);
  }

  const FlatFace& face_;
  std::vector<int> vertices_;
  std::vector<Edge> edges_;
};

}  // namespace

std::vector<Corners> triangulateByAdvancingFront(const FlatFace& face) {
  return Front(face).advance();
}

}  // namespace platform
