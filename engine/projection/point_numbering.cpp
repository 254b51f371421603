/*
 * Merges nearly coinciding points under one number, looking them up in a grid instead of the whole
 * list. numberOf asks findFirstNear, and only when that returns 0 does it add the point, at the
 * head of its cell's chain.
 */
#include "engine/projection/point_numbering.h"

#include <algorithm>

namespace SnapshotLib::Algorithm {
namespace {

constexpr int kCellsPerSide = 1024;

// Never falls as the coordinate grows. What lies outside the square joins its border cells.
int cellOf(double coordinate) {
  const double cell = (coordinate + 1) * (kCellsPerSide / 2);
  // -1 falls in cell 0, 0 in cell 512 and 1 in cell 1023. Limiting before the cast keeps huge
  // values within int.
  return cell > 0 ? static_cast<int>(std::min(cell, kCellsPerSide - 1.0)) : 0;
}

}  // namespace

PointNumbering::PointNumbering(double tolerance)
    : tolerance_(tolerance), newestInCell_(kCellsPerSide * kCellsPerSide) {}

int PointNumbering::numberOf(Vec2 point) {
  if (const int number = findFirstNear(point)) return number;
  int& newest = newestInCell_[cellOf(point.y) * kCellsPerSide + cellOf(point.x)];
  points_.push_back(point);
  olderInCell_.push_back(newest);
  newest = static_cast<int>(points_.size());
  return newest;
}

int PointNumbering::findFirstNear(Vec2 point) const {
  int first = 0;
  for (int row = cellOf(point.y - tolerance_); row <= cellOf(point.y + tolerance_); ++row) {
    for (int col = cellOf(point.x - tolerance_); col <= cellOf(point.x + tolerance_); ++col) {
      for (int n = newestInCell_[row * kCellsPerSide + col]; n > 0; n = olderInCell_[n - 1]) {
        // Chains run from new to old and several cells may be visited, so the lowest number has to
        // be picked out.
        if ((first == 0 || n < first) && isNear(points_[n - 1], point, tolerance_)) first = n;
      }
    }
  }
  return first;
}

}  // namespace SnapshotLib::Algorithm
