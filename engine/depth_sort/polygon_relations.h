#pragma once

#include <span>

#include "engine/geometry/vec.h"

// How two polygons lie to each other: in the picture, and in the scene. The tests in the picture
// have no tolerance; in the scene, a point lies in a plane when rounding could have put it there.
namespace SnapshotLib::Algorithm {

enum class IntersectionType { None, EdgesCross, SecondInsideFirst, FirstInsideSecond };

// Where a second polygon lies, seen from the eye, in relation to a first.
enum class Location { Undecided, Behind, InFront };

// A polygon of the scene whose own normal points away from the eye.
class SourcePolygon {
 public:
  explicit SourcePolygon(Polygon3 points);

  const Polygon3& points() const { return points_; }
  // How far the point lies behind the plane. Not a number when the first three points span none.
  double depthOf(const Vec3& point) const;
  // The largest size of a coordinate, which bounds the rounding of a depth.
  double reach() const { return reach_; }

 private:
  Polygon3 points_;
  Vec3 towardsEye_;
  double reach_ = 0;
};

// Positive for a counter-clockwise turn, 0 for points on a line.
inline double rotate(Vec2 a, Vec2 b, Vec2 c) {
  return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

// Whether the segments p1-p2 and p3-p4 cross. Segments that touch or lie on one line do not.
bool intersect(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4);
// Whether the segment crosses an edge of the polygon in the same sense.
bool crossesOutline(Vec2 from, Vec2 to, std::span<const Vec2> polygon);

// By the even-odd rule. Of an upright square, the left and the bottom side count as inside.
bool isContainsPointArea(std::span<const Vec2> polygon, Vec2 point);
// Whether the point is inside, or is a corner of the polygon. Outlines that share an edge share
// its points exactly, and so one that lies within another along a common side is found inside.
bool holdsPoint(std::span<const Vec2> polygon, Vec2 point);
bool containsAllPoints(std::span<const Vec2> polygon, std::span<const Vec2> points);

IntersectionType getPolygonsIntersectionType(const Polygon2& first, const Polygon2& second);

// Undecided for polygons in one plane and for those that straddle each other's planes.
Location checkPolygonsLocation(const SourcePolygon& first, const SourcePolygon& second);

// Whether both have as many points, and each point of the first is a point of the second.
bool isPolygonsEquals(const Polygon3& first, const Polygon3& second);

}  // namespace SnapshotLib::Algorithm
