#pragma once

#include <vector>

#include "model/base/lists.h"

namespace SnapshotLib::Geometry {

class Point2d : public Base::BaseLibClass {
 public:
  // Two points are the same when each coordinate differs by strictly less than this.
  static double Precision;

  Point2d() = default;
  Point2d(double x, double y) : x_(x), y_(y) {}

  double getX() const { return x_; }
  double getY() const { return y_; }
  void setX(double x) { x_ = x; }
  void setY(double y) { y_ = y; }
  std::vector<double> toVector() const { return {x_, y_}; }

  JsonDoc::Node serialize() const override;
  BaseLibClass* deserialize(JsonDoc::Node node) override;

 private:
  double x_ = 0;
  double y_ = 0;
};

class Point3d : public Base::BaseLibClass {
 public:
  // Two points are the same when each coordinate differs by strictly less than this.
  static double Precision;

  Point3d() = default;
  Point3d(double x, double y, double z) : x_(x), y_(y), z_(z) {}

  double getX() const { return x_; }
  double getY() const { return y_; }
  double getZ() const { return z_; }
  void setX(double x) { x_ = x; }
  void setY(double y) { y_ = y; }
  void setZ(double z) { z_ = z; }
  std::vector<double> toVector() const { return {x_, y_, z_}; }

  JsonDoc::Node serialize() const override;
  BaseLibClass* deserialize(JsonDoc::Node node) override;

 private:
  double x_ = 0;
  double y_ = 0;
  double z_ = 0;
};

class Vector3d : public Point3d {
 public:
  using Point3d::Point3d;
};

// A polygon's vertex. Without `hasEdge`, the edge that starts here is a docking edge: it lies
// inside a face and is not drawn. Documents do not hold the flag.
template <class Point>
class EdgeStart : public Point {
 public:
  using Point::Point;

  bool getHasEdge() const { return hasEdge_; }
  void setHasEdge(bool hasEdge) { hasEdge_ = hasEdge; }

 private:
  bool hasEdge_ = true;
};

class EdgeStartPoint2d : public EdgeStart<Point2d> {
 public:
  using EdgeStart::EdgeStart;
};

class EdgeStartPoint3d : public EdgeStart<Point3d> {
 public:
  using EdgeStart::EdgeStart;
};

class Points2d : public Base::OwningList<Point2d> {
 public:
  OMBRIX_OWNING_LIST_OPERATIONS(Point, Points)

  // The position of the first point that is the same within the precision, or -1.
  int indexOf(const Point2d* point) const;
};

class Points3d : public Base::OwningList<Point3d> {
 public:
  OMBRIX_OWNING_LIST_OPERATIONS(Point, Points)
};

}  // namespace SnapshotLib::Geometry
