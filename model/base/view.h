/*
 * Describes how a shot is taken: the kind of camera and its angles, where it stands and looks, and
 * the display style. A view ties these together through plain pointers and deletes neither camera
 * nor orientation, whereas an orientation owns its parts.
 */
#pragma once

#include "model/geometry/point.h"

namespace SnapshotLib::Base {

// A spherical camera is shot onto a disc, a normal one onto a square.
enum class ViewCameraKind { Undefined, Spherical, Normal };

// Filled regions with outlines; outlines only; fills at half alpha.
enum class ViewDisplayStyle { Default, Frame, Translucent };

// Angles are in degrees.
class ViewCamera : public BaseLibClass {
 public:
  ViewCameraKind getKind() const { return kind_; }
  double getHorizontalAngle() const { return horizontalAngle_; }
  double getVerticalAngle() const { return verticalAngle_; }

  JsonDoc::Node serialize() const override;

 protected:
  // One angle fills both fields, so a normal camera starts at 60 by 60 and a spherical one at 180
  // by 180. Being protected, the constructor makes callers choose a derived class, which settles
  // the kind.
  explicit ViewCamera(ViewCameraKind kind = ViewCameraKind::Undefined, double angle = 60.0)
      : kind_(kind), horizontalAngle_(angle), verticalAngle_(angle) {}

  ViewCameraKind kind_;
  double horizontalAngle_;
  double verticalAngle_;
};

// Unlike the normal camera it offers no setters for its angles.
class ViewSphericalCamera : public ViewCamera {
 public:
  ViewSphericalCamera() : ViewCamera(ViewCameraKind::Spherical, 180.0) {}
};

class ViewNormalCamera : public ViewCamera {
 public:
  ViewNormalCamera() : ViewCamera(ViewCameraKind::Normal) {}

  // The two angles are independent and stored as given; changing one does not adjust the other.
  void setHorizontalAngle(double angle) { horizontalAngle_ = angle; }
  void setVerticalAngle(double angle) { verticalAngle_ = angle; }
};

// Owns its point and its two vectors.
class ViewOrientation3D : public BaseLibClass {
 public:
  ViewOrientation3D()
      : ViewOrientation3D(new Geometry::Point3d, new Geometry::Vector3d(1, 0, 0),
                          new Geometry::Vector3d(0, 0, 1)) {}
  // Takes ownership of all three, so they must come from new and belong to nobody else. The
  // default constructor passes fresh objects through here, looking along x with z up.
  ViewOrientation3D(Geometry::Point3d* eye, Geometry::Vector3d* forward, Geometry::Vector3d* up)
      : eyePosition_(eye), forwardDirection_(forward), upDirection_(up) {}

  Geometry::Point3d* getEyePosition() const { return eyePosition_.get(); }
  Geometry::Vector3d* getForwardDirection() const { return forwardDirection_.get(); }
  Geometry::Vector3d* getUpDirection() const { return upDirection_.get(); }

  // The point held before is not deleted. Fetch it with the getter first, or nothing is left to
  // free it by; the two setters below work alike.
  void setEyePosition(Geometry::Point3d* eye) { replaceWithoutFreeing(eyePosition_, eye); }
  void setForwardDirection(Geometry::Vector3d* forward) {
    replaceWithoutFreeing(forwardDirection_, forward);
  }
  void setUpDirection(Geometry::Vector3d* up) { replaceWithoutFreeing(upDirection_, up); }

  JsonDoc::Node serialize() const override;

 private:
  std::unique_ptr<Geometry::Point3d> eyePosition_;
  std::unique_ptr<Geometry::Vector3d> forwardDirection_;
  std::unique_ptr<Geometry::Vector3d> upDirection_;
};

// What a shot is taken with. The camera and the orientation stay the caller's.
class View : public BaseLibClass {
 public:
  ViewCamera* getCamera() const { return camera_; }
  void setCamera(ViewCamera* camera) { camera_ = camera; }
  ViewOrientation3D* getOrientation() const { return orientation_; }
  void setOrientation(ViewOrientation3D* orientation) { orientation_ = orientation; }
  ViewDisplayStyle getDisplayStyle() const { return displayStyle_; }
  void setDisplayStyle(ViewDisplayStyle style) { displayStyle_ = style; }

  JsonDoc::Node serialize() const override;

 private:
  // Both are null until set. They may be shared between views, but must live for as long as this
  // view is serialized or its getters' results are used.
  ViewCamera* camera_ = nullptr;
  ViewOrientation3D* orientation_ = nullptr;
  ViewDisplayStyle displayStyle_ = ViewDisplayStyle::Default;
};

}  // namespace SnapshotLib::Base
