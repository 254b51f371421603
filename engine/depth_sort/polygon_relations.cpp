#include "engine/depth_sort/polygon_relations.h"

#include <algorithm>
#include <limits>

namespace SnapshotLib::Algorithm {
namespace {

// A point of a plane comes out at a depth of a few units in the last place of the coordinates, of
// either sign: at a corner that two faces share, each would seem to straddle the other's plane.
// Within this share of the coordinates' size, a depth counts as none.
constexpr double kDepthRounding = 64 * std::numeric_limits<double>::epsilon();

double reachOf(const Vec3& point) {
  return std::max({std::abs(point.x), std::abs(point.y), std::abs(point.z)});
}

// The sides of a plane on which the points of a polygon lie.
struct Sides {
  bool behind = false;
  bool inFront = false;

  Location location() const {
    if (behind == inFront) return Location::Undecided;
    return behind ? Location::Behind : Location::InFront;
  }
};

Sides sidesOf(const SourcePolygon& polygon, const SourcePolygon& plane) {
  Sides sides;
  for (const Vec3& point : polygon.points()) {
    const double depth = plane.depthOf(point);
    const double rounding = kDepthRounding * std::max(plane.reach(), reachOf(point));
    sides.behind |= depth > rounding;
    sides.inFront |= depth < -rounding;
  }
  return sides;
}

// Whether the line through a and b runs between the two points.
bool divides(Vec2 a, Vec2 b, Vec2 p, Vec2 q) { return rotate(a, b, q) * rotate(a, b, p) < 0; }

}  // namespace

SourcePolygon::SourcePolygon(Polygon3 points)
    : points_(std::move(points)), towardsEye_(reversedNormal(points_)) {
  for (const Vec3& point : points_) reach_ = std::max(reach_, reachOf(point));
}

double SourcePolygon::depthOf(const Vec3& point) const {
  if (points_.empty()) return NAN;
  const Vec3 foot = meetPlane(towardsEye_, points_.front(), point, -towardsEye_);
  return dot(towardsEye_, foot - point);
}

bool intersect(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
  return divides(p1, p2, p3, p4) && divides(p3, p4, p1, p2);
}

// Edges cannot be ruled out by their boxes: two distant pieces of one straight line may cross by
// rounding, and the drawing order depends on that.
bool crossesOutline(Vec2 from, Vec2 to, std::span<const Vec2> polygon) {
  if (polygon.empty()) return false;
  Vec2 start = polygon.back();
  double startSide = rotate(from, to, start);
  for (const Vec2 end : polygon) {
    const double endSide = rotate(from, to, end);
    if (startSide * endSide < 0 && divides(start, end, from, to)) return true;
    start = end;
    startSide = endSide;
  }
  return false;
}

bool isContainsPointArea(std::span<const Vec2> polygon, Vec2 point) {
  if (polygon.empty()) return false;
  bool inside = false;
  Vec2 before = polygon.back();
  for (const Vec2 vertex : polygon) {
    if ((vertex.y <= point.y) != (before.y <= point.y)) {
      const Vec2 edge = before - vertex;
      inside ^= point.x >= edge.x * (point.y - vertex.y) / edge.y + vertex.x;
    }
    before = vertex;
  }
  return inside;
}

bool holdsPoint(std::span<const Vec2> polygon, Vec2 point) {
  return std::ranges::find(polygon, point) != polygon.end() || isContainsPointArea(polygon, point);
}

bool containsAllPoints(std::span<const Vec2> polygon, std::span<const Vec2> points) {
  return std::ranges::all_of(points, [&](Vec2 p) { return holdsPoint(polygon, p); });
}

IntersectionType getPolygonsIntersectionType(const Polygon2& first, const Polygon2& second) {
  for (size_t i = 0; i < first.size(); ++i) {
    const Vec2 next = first[(i + 1) % first.size()];
    if (crossesOutline(first[i], next, second)) return IntersectionType::EdgesCross;
  }
  if (containsAllPoints(second, first)) return IntersectionType::FirstInsideSecond;
  if (containsAllPoints(first, second)) return IntersectionType::SecondInsideFirst;
  return IntersectionType::None;
}

Location checkPolygonsLocation(const SourcePolygon& first, const SourcePolygon& second) {
  Sides sides = sidesOf(second, first);
  if (sides.behind && sides.inFront) {
    sides = sidesOf(first, second);
    std::swap(sides.behind, sides.inFront);
  }
  return sides.location();
}

bool isPolygonsEquals(const Polygon3& first, const Polygon3& second) {
  const auto isInSecond = [&second](const Vec3& point) {
    return std::ranges::any_of(
        second, [&point](const Vec3& other) { return isNear(point, other, kPointsPrecision); });
  };
  return first.size() == second.size() && std::ranges::all_of(first, isInSecond);
}

}  // namespace SnapshotLib::Algorithm
