#pragma once

#include <vector>

#include "engine/geometry/vec.h"

namespace SnapshotLib::Algorithm {

// Numbers the points of a shot from 1. A point takes the number of the first one so far that lies
// within the tolerance on both axes; without such a point it gets the next number.
class PointNumbering {
 public:
  explicit PointNumbering(double tolerance);

  int numberOf(Vec2 point);
  const std::vector<Vec2>& points() const { return points_; }

 private:
  int findFirstNear(Vec2 point) const;

  double tolerance_;
  std::vector<Vec2> points_;
  // A grid over the shot's square. The points of a cell are chained, newest first; 0 ends a chain.
  std::vector<int> newestInCell_;
  std::vector<int> olderInCell_;
};

}  // namespace SnapshotLib::Algorithm
