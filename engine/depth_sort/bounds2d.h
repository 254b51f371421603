#pragma once

#include <cfloat>
#include <vector>

#include "engine/geometry/vec.h"

namespace SnapshotLib::Algorithm {

// An axis-aligned box. The default one is empty: it meets no box and adds nothing to a union.
class Bounds2D {
 public:
  Bounds2D() = default;
  Bounds2D(double xMin, double xMax, double yMin, double yMax)
      : xMin_(xMin), xMax_(xMax), yMin_(yMin), yMax_(yMax) {}
  // The union of the boxes.
  explicit Bounds2D(const std::vector<Bounds2D>& boxes);

  // The caller owns the result. Throws std::out_of_range for a point with fewer than 2 coordinates.
  static Bounds2D* getBounds(const std::vector<Coordinates>& polygon);
  static bool isDefaultBounds(const Bounds2D& box) { return box == Bounds2D(); }
  // Boxes that only touch count too.
  static bool isBoundsIntersected(const Bounds2D& a, const Bounds2D& b) {
    return a.xMax_ >= b.xMin_ && b.xMax_ >= a.xMin_ && a.yMax_ >= b.yMin_ && b.yMax_ >= a.yMin_;
  }

  double getXMin() const { return xMin_; }
  double getXMax() const { return xMax_; }
  double getYMin() const { return yMin_; }
  double getYMax() const { return yMax_; }
  void setXMin(double value) { xMin_ = value; }
  void setXMax(double value) { xMax_ = value; }
  void setYMin(double value) { yMin_ = value; }
  void setYMax(double value) { yMax_ = value; }

  // A coordinate that is not a number leaves the box as it is.
  void include(const Bounds2D& box);
  void include(Vec2 point) { include(Bounds2D(point.x, point.x, point.y, point.y)); }

  friend bool operator==(const Bounds2D&, const Bounds2D&) = default;

 private:
  double xMin_ = DBL_MAX;
  double xMax_ = -DBL_MAX;
  double yMin_ = DBL_MAX;
  double yMax_ = -DBL_MAX;
};

}  // namespace SnapshotLib::Algorithm
