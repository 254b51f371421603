/*
 * Turns scene points into camera space and camera points into one of two flat pictures. A
 * CameraFrame works out its axes once, so toCamera needs only a shift by the eye and a weighted
 * sum for each point. The result goes to toRadialShot or toSquareShot, which keep no state and
 * negate the sideways value, since camera x grows to the left and shot x to the right.
 */
#include "engine/projection/camera_frame.h"

#include <algorithm>

#include "engine/geometry/linear_geometry_utils.h"
#include "engine/geometry/model_points.h"

namespace SnapshotLib::Algorithm {
namespace {

using Utils::LinearGeometryUtils;

double acosInDegrees(double cosine) { return std::acos(cosine) * kDegreesPerRadian; }

double distanceFromEye(const Vec3& p) { return std::sqrt(p.y * p.y + p.x * p.x + p.z * p.z); }

// The angle, in degrees, of a right triangle. It takes the sign of the opposite side.
double signedAngle(double adjacent, double opposite, double hypotenuse) {
  if (hypotenuse == 0) return 0;
  const double angle = acosInDegrees(adjacent / hypotenuse);
  return opposite < 0 ? -angle : angle;
}

}  // namespace

CameraFrame::CameraFrame(const Base::ViewOrientation3D& orientation)
    : eye_(toVec(*orientation.getEyePosition())),
      forward_(normalized(toVec(*orientation.getForwardDirection()))),
      left_(normalized(cross(normalized(toVec(*orientation.getUpDirection())), forward_))) {
  if (length(left_) == 0) return;
  // The transformation is linear, so the images of the three unit vectors are enough to build that
  // of any other vector.
  const auto axes = LinearGeometryUtils::getPolygonTransformedBack3D(
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, toCoordinates(left_), toCoordinates(forward_));
  sceneAxes_ = {toVec3(axes[0]), toVec3(axes[1]), toVec3(axes[2])};
}

Vec3 CameraFrame::toCamera(const Vec3& scenePoint) const {
  const Vec3 v = scenePoint - eye_;
  if (!sceneAxes_) {
    // The general transformation says what is wrong with the frame, and gives no coordinates.
    return toVec3(LinearGeometryUtils::getPointTransformedBack3D(
        toCoordinates(v), toCoordinates(left_), toCoordinates(forward_)));
  }
  const auto& [x, y, z] = *sceneAxes_;
  return v.x * x + v.y * y + v.z * z;
}

Vec2 toRadialShot(const Vec3& cameraPoint) {
  const auto& [x, y, z] = cameraPoint;
  const double offAxis = std::sqrt(y * y + x * x);
  const double distance = distanceFromEye(cameraPoint);
  const double fromLeft = acosInDegrees(offAxis == 0 ? 0 : x / offAxis);
  // acos covers only 0 to 180 degrees from the left axis, so points below that axis take the rest
  // of the circle.
  const double phi = (y >= 0 ? fromLeft : 360 - fromLeft) * kPi / 180;
  const double theta = acosInDegrees(distance == 0 ? 0 : z / distance) * kPi / 180;
  return {-std::cos(phi) * std::sin(theta), std::sin(theta) * std::sin(phi)};
}

Vec2 toSquareShot(const Vec3& cameraPoint) {
  const auto& [x, y, z] = cameraPoint;
  const double level = std::sqrt(z * z + x * x);
  const double bearing = signedAngle(z, x, level);
  const double elevation = signedAngle(level, y, distanceFromEye(cameraPoint));
  // The point (1, 0, 1) has a bearing of 45 degrees and lands at x = -0.5. Bearings beyond 90
  // degrees, behind the eye, stick to the border.
  return {-std::clamp(bearing, -90.0, 90.0) / 90, elevation / 90};
}

}  // namespace SnapshotLib::Algorithm
