#pragma once

#include <climits>

#include "engine/geometry/vec.h"
#include "model/geometry/point.h"
#include "model/geometry/region.h"

// The model's points and regions as the engine's values.
namespace SnapshotLib {

inline Vec2 toVec(const Geometry::Point2d& point) { return {point.getX(), point.getY()}; }

inline Vec3 toVec(const Geometry::Point3d& point) {
  return {point.getX(), point.getY(), point.getZ()};
}

// The 0-based position of a 1-based number. What is no such number stays out of range.
inline int positionOf(int number) { return number == INT_MIN ? number : number - 1; }

// Throws std::out_of_range for a number outside the list; a missing list counts as empty.
template <typename Points>
auto outlineOf(const Geometry::RegionBase& region, const Points* points) {
  std::vector<decltype(toVec(*points->getPoint(0)))> outline;
  outline.reserve(region.getPoints()->size());
  for (const int number : *region.getPoints()) {
    if (!points) Base::throwBadIndex(positionOf(number));
    outline.push_back(toVec(*points->getPoint(positionOf(number))));
  }
  return outline;
}

}  // namespace SnapshotLib
