/*
 * Stores points as bare coordinate arrays and finds a 2D point by nearness instead of equality.
 */
#include "model/geometry/point.h"

#include <cmath>

#include "model/io/members.h"

namespace SnapshotLib::Geometry {

double Point2d::Precision = 0.001;
double Point3d::Precision = 0.001;

JsonDoc::Node Point2d::serialize() const { return IO::arrayOf(x_, y_); }

Base::BaseLibClass* Point2d::deserialize(JsonDoc::Node node) {
  // A node of another shape leaves the point as it was, with no error.
  if (!IO::isArrayOf(2, node)) return this;
  IO::read(node.get(0), x_);
  IO::read(node.get(1), y_);
  return this;
}

JsonDoc::Node Point3d::serialize() const { return IO::arrayOf(x_, y_, z_); }

Base::BaseLibClass* Point3d::deserialize(JsonDoc::Node node) {
  if (!IO::isArrayOf(3, node)) return this;
  IO::read(node.get(0), x_);
  IO::read(node.get(1), y_);
  IO::read(node.get(2), z_);
  return this;
}

int Points2d::indexOf(const Point2d* point) const {
  if (!point) return -1;
  // Nearness is a box test per axis: at 0.001, (1, 1) matches (1.0005, 1) but not (1.002, 1).
  return findIndex([&](const Point2d& held) {
    return std::abs(held.getX() - point->getX()) < Point2d::Precision &&
           std::abs(held.getY() - point->getY()) < Point2d::Precision;
  });
}

}  // namespace SnapshotLib::Geometry
