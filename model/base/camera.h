/*
 * Holds a position, two vectors, a colour and two numbers, with a default for each. The getters
 * lend raw pointers to parts that the camera goes on owning.
 */
#pragma once

#include "model/base/color.h"
#include "model/geometry/point.h"

namespace SnapshotLib::Base {

// A stand-alone record of a camera; shots are taken with a View. It owns what it points to.
class Camera : public BaseLibClass {
 public:
  Geometry::Point3d* getPosition() const { return position_.get(); }
  Geometry::Vector3d* getDirection() const { return direction_.get(); }
  Geometry::Vector3d* getViewUp() const { return viewUp_.get(); }
  Color* getInteriorColor() const { return interiorColor_.get(); }
  double getD1() const { return d1_; }
  double getD2() const { return d2_; }

  // The camera becomes the owner, so the pointer must come from new and have no other owner. The
  // part held before is not deleted; a caller that wants to free it must fetch it with the getter
  // before this call.
  void setPosition(Geometry::Point3d* position) { replaceWithoutFreeing(position_, position); }
  void setDirection(Geometry::Vector3d* direction) { replaceWithoutFreeing(direction_, direction); }
  void setViewUp(Geometry::Vector3d* viewUp) { replaceWithoutFreeing(viewUp_, viewUp); }
  void setInteriorColor(Color* color) { replaceWithoutFreeing(interiorColor_, color); }
  void setD1(double d1) { d1_ = d1; }
  void setD2(double d2) { d2_ = d2; }

  JsonDoc::Node serialize() const override;
  BaseLibClass* deserialize(JsonDoc::Node node) override;

 private:
  // Until told otherwise the camera looks along x, with z up and an opaque dark grey inside.
  std::unique_ptr<Geometry::Point3d> position_ = std::make_unique<Geometry::Point3d>();
  std::unique_ptr<Geometry::Vector3d> direction_ = std::make_unique<Geometry::Vector3d>(1, 0, 0);
  std::unique_ptr<Geometry::Vector3d> viewUp_ = std::make_unique<Geometry::Vector3d>(0, 0, 1);
  std::unique_ptr<Color> interiorColor_ = std::make_unique<Color>(64, 64, 64, 255);
  double d1_ = 0.01;
  double d2_ = 1.0;
};

}  // namespace SnapshotLib::Base
